#pragma once

#include <memory>

class zobDocSetOptions;

// The options a documentation set that has none is stored with once its
// panel has shown them unchanged: the first built-in template set and its
// first style (zobTemplates::FirstBuiltInChoice), empty texts and every flag
// off, Markdown too. The names in the order the panel adds them, so the
// stored rows come in the same order.
std::shared_ptr<zobDocSetOptions> NewDocSetOptions();
