#pragma once

#include "toolkit/PopupMenu.h"

#include <QtGlobal>

// The popup that edits one filter component: once open it holds the rows
// "All", "Documented", "Undocumented" and "None", whose positions are the
// filter values 0 to 3.
class FilterPopupMenu : public toolkit::PopupMenu {
  Q_OBJECT

 public:
  explicit FilterPopupMenu(QWidget* parent = nullptr);

  // The opening event, once: appends the four rows to whatever the popup
  // holds and selects "All". A second call does nothing.
  void Open();

  // The filter value of the selected row; 0 ("All") for no selection or any
  // row past the four.
  qint64 FIlterValue() const;
  // Selects the row of the value; "All" for a value outside 0 to 3.
  void SetFilterValue(qint64 value);

 private:
  bool wasOpened = false;
};
