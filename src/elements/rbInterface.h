/*
 * Gives interfaces their type code and takes GetFullName from the rbElement side of two bases.
 */
#pragma once

#include "elements/rbElement.h"
#include "model/ItemTypeCodes.h"
#include "model/zoItemForType.h"

class rbInterface : public rbElement, public zoItemForType {
 public:
  qint64 GetTypeID() const override { return ElementType::Interface; }
  QString GetFullName() const override { return rbElement::GetFullName(); }
};
