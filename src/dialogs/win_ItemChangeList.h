#pragma once

#include "toolkit/kova_VazorOvaruWindow.h"

#include <memory>

class ListBox;
class QPushButton;
class zob_DB_Change;

// Lists the changed fields of one modified item: name, original and new
// value; a double-click shows a row's two values in full.
class win_ItemChangeList : public kova_VazorOvaruWindow {
  Q_OBJECT

 public:
  win_ItemChangeList();

  // Without a change record nothing is set or shown.
  void SetupAndShowModal(const QString& title, const std::shared_ptr<zob_DB_Change>& change);

  ListBox* lb_Changes;
  QPushButton* b_Done;

 private:
  void lb_Changes_DoubleClick();
  void b_Done_Action();
};
