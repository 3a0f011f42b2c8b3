#pragma once

#include "toolkit/kova_VazorOvaruWindow.h"

class QButtonGroup;
class QGroupBox;
class QPushButton;

// Asks which pending status of a documentation set to clear: its new
// additions, its need of an output rebuild, or both. Continue waits for a
// choice.
class win_ClearDocSetStatus : public kova_VazorOvaruWindow {
  Q_OBJECT

 public:
  enum eChoice { NoChoice = 0, NewAdditions = 1, RebuildNeeded = 2, Both = 3 };

  win_ClearDocSetStatus();

  eChoice Choice() const;
  bool WasContinue() const { return pWasContinue; }

  QPushButton* b_Cancel;
  QPushButton* b_Continue;
  QGroupBox* GroupBox1;
  QButtonGroup* rb_StatusType;  // ids 0 new additions, 1 rebuild, 2 both

 private:
  void b_Cancel_Action();
  void b_Continue_Action();
  void rb_StatusType_Action();
  bool IsChosen(int index) const;

  bool pWasContinue = false;
};
