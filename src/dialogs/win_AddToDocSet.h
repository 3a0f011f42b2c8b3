#pragma once

#include "toolkit/kova_VazorOvaruWindow.h"

class ListBox;
class QPushButton;

// Picks one or more items from a list the caller fills (a name per row, the
// item's row id in the row tag) and titles. Add, or a double click anywhere
// in the list, accepts; only the two buttons end it.
class win_AddToDocSet : public kova_VazorOvaruWindow {
  Q_OBJECT

 public:
  win_AddToDocSet();

  bool WasAdd() const { return pWasAdd; }

  QPushButton* b_Add;
  QPushButton* b_Cancel;
  ListBox* lb_Items;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void b_Add_Action();
  void b_Cancel_Action();
  void lb_Items_DoubleClick();
  void lb_Items_Change();
  void DoAdd();

  bool pWasAdd = false;
};
