#pragma once

#include "toolkit/kova_VazorOvaruWindow.h"

class DuplicatesListBox;
class QLabel;
class QPushButton;

// Lists the duplicate members that a rescan found when it found no other
// change; the caller fills the list, then shows the window. OK closes it.
class win_DuplicateSubElements : public kova_VazorOvaruWindow {
  Q_OBJECT

 public:
  win_DuplicateSubElements();

  QLabel* Label1;
  DuplicatesListBox* lb_Duplicates;
  QPushButton* b_OK;

 private:
  void b_OK_Action();
};
