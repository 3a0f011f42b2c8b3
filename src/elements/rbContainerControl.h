#pragma once

#include "elements/rbWindowCore.h"
#include "model/ItemTypeCodes.h"

// A container control: a window kind that is placed inside other windows.
class rbContainerControl : public rbWindowCore {
 public:
  qint64 GetTypeID() const override { return ElementType::ContainerControl; }
};
