#pragma once

#include "model/ItemTypeCodes.h"
#include "model/rbSubElement.h"
#include "model/zoItemForType.h"

class rbDelegate : public rbSubElement, public zoItemForType {
 public:
  qint64 GetTypeID() const override { return MemberType::Delegate; }
  QString GetFullName() const override { return rbSubElement::GetFullName(); }
};
