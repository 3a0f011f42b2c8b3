#pragma once

#include "grammars/AttributeList.h"

class rbCore;

// What the pages make of the attributes an author put on an element or a
// member: each becomes a label, and "Deprecated" says that the item is kept
// for old code, its value naming what to use instead.
namespace AttributeLabels {

bool IsDeprecation(const rbElementGrammars::ItemAttribute& attribute);

// Whether the item carries a "Deprecated" attribute.
bool IsDeprecated(const rbCore& item);

// Whether the item carries a "Hidden" attribute: its author keeps it out
// of the IDE's lists of what a user of the code may call.
bool IsHidden(const rbCore& item);

}  // namespace AttributeLabels
