#pragma once

#include "elements/rbElement.h"
#include "model/ItemTypeCodes.h"

// A module's full name is no type, so it does not declare one.
class rbModule : public rbElement {
 public:
  qint64 GetTypeID() const override { return ElementType::Module; }
};
