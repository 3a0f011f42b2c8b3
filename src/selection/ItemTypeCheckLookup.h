#pragma once

#include "platform/CIDictionary.h"

#include <QString>

// The type names a source defines, as keys without regard to case (spelled
// as first added), each with the link target of the type's page: empty when
// the lookup is made, filled in by the page output that keeps it.
using ItemTypeCheckLookup = CIDictionary<QString>;
