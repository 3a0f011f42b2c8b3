#pragma once

#include "templates/zobTemplates.h"

#include <vector>

namespace zobTemplates::Detail {

// A snapshot of the registered sets of one kind, in the registry's order
// (the order they were first registered in); empty for an unknown kind.
std::vector<zobTemplateSetRef> RegisteredSets(eTemplateSetType kind);

}  // namespace zobTemplates::Detail
