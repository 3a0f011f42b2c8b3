#pragma once

#include "toolkit/kova_VazorOvaruWindow.h"

class QButtonGroup;
class QLabel;
class QPushButton;

// Asked at start-up when the last database cannot be reopened: create a new
// database or locate an existing one; Cancel ends the application.
class win_CreateOrLocate : public kova_VazorOvaruWindow {
  Q_OBJECT

 public:
  enum Option { CreateNew = 0, LocateExisting = 1 };

  win_CreateOrLocate();

  bool WasContinue() const { return pWasContinue; }
  // Read from the buttons each time, so it answers after Cancel too.
  int Choice() const;

  QPushButton* b_ShowDocumentation;
  QPushButton* b_Continue;
  QPushButton* b_Cancel;
  QLabel* Label2;
  QLabel* Label1;
  QButtonGroup* rb_Option;  // ids 0 create, 1 locate

 private:
  void b_ShowDocumentation_Action();
  void b_Continue_Action();
  void b_Cancel_Action();

  bool pWasContinue = false;
};
