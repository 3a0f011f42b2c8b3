#pragma once

#include "pages/zobMergedSubelementSet.h"
#include "model/zoItemForType.h"

// A merged set of delegates: it declares a type, so its page is a link
// target for its full name.
class zobMergedDelegateSet : public zobMergedSubelementSet, public zoItemForType {
 public:
  using zobMergedSubelementSet::zobMergedSubelementSet;

  QString GetFullName() const override { return zobMergedSubelementSet::GetFullName(); }
};
