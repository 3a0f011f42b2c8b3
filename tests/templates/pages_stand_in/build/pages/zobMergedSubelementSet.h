#pragma once

#include "elements/rbElement.h"

// Stand-in for the merged member set of the page output library, with only
// what the conditions ask, until that library is in the tree.
class zobMergedSubelementSet : public rbElement {
 public:
  virtual QString SharedNote() const { return pSharedNoteForTests; }

  QString pSharedNoteForTests;
};
