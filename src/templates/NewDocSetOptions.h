#pragma once

#include <memory>

class zobDocSetOptions;

// The options a new documentation set is stored with once its panel has
// shown them unchanged: the first built-in template set and its first style
// (zobTemplates::FirstBuiltInChoice), empty texts, Markdown on as the set is
// made (ItemAdditions::MadeDocSetOptions) and every other flag off. The
// names in the order the panel adds them, so the stored rows come in the
// same order. The earlier output is replaced in place, as a set is made,
// unless `replaceEarlierOutput` is false.
std::shared_ptr<zobDocSetOptions> NewDocSetOptions(bool replaceEarlierOutput = true);
