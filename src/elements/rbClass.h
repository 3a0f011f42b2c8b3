/*
 * The element kind for classes: it reports the class type code, can inherit, and answers with
 * rbElement's full name.
 */
#pragma once

#include "elements/rbElement.h"
#include "model/ItemTypeCodes.h"
#include "model/zoItemForType.h"

class rbClass : public rbElement, public zoItemForType {
 public:
  qint64 GetTypeID() const override { return ElementType::Class; }
  bool CanInherit() const override { return true; }
  QString GetFullName() const override { return rbElement::GetFullName(); }
};
