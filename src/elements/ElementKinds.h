#pragma once

#include "model/ItemKind.h"

class rbElementCore;

using ElementKind = ItemKind<rbElementCore>;

// The row of an element type code (1 to 10); none outside the table. The
// menu's row (5) has names and a tag but no maker: menus are not read as
// elements, so no element answers 5.
const ElementKind* ElementKindOf(qint64 typeCode);
