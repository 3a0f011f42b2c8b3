#pragma once

#include "platform/PopupMenu.h"

// A popup menu whose rows can be counted and removed, for code that fills a
// menu from scratch and must tell an empty menu from one already filled. The
// toolkit's combo-box adapter implements it; tests use a recording stand-in.
class PopupMenuRows : public PopupMenu {
 public:
  // The number of rows, separators included.
  virtual int RowCount() const = 0;
  // Removes every row; afterwards no row is selected.
  virtual void RemoveAllRows() = 0;
};
