#pragma once

#include "model/ItemKind.h"

class rbSubElement;

using MemberKind = ItemKind<rbSubElement>;

// The row of a member type code (1 to 15); none outside the table. Every
// row has a maker, the note's (7) included.
const MemberKind* MemberKindOf(qint64 typeCode);
