#pragma once

#include "toolkit/kova_VazorOvaruWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Edits the path stored for one referenced documentation set. The caller
// writes the set's name and the path into the controls and reads the path
// back after Save; nothing is checked.
class win_EditOtherReferencedDocSet : public kova_VazorOvaruWindow {
  Q_OBJECT

 public:
  win_EditOtherReferencedDocSet();

  bool WasSave() const { return pWasSave; }

  QPushButton* b_Save;
  QPushButton* b_Cancel;
  QLineEdit* tf_Path;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* l_OtherDocSetName;

 private:
  void b_Save_Action();
  void b_Cancel_Action();

  bool pWasSave = false;
};
