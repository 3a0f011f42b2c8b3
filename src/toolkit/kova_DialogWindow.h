#pragma once

#include "toolkit/kova_VazorOvaruWindow.h"

// A modal OK/Cancel dialog: the accepting button sets the flag the caller
// reads after the run; any other end of the run leaves it False.
class kova_DialogWindow : public kova_VazorOvaruWindow {
  Q_OBJECT

 public:
  explicit kova_DialogWindow(QWidget* parent = nullptr);

  void Process_Cancel_Button_Clicked();
  void Process_OK_Button_Clicked();
  bool WasOK() const;

 protected:
  bool pWasOK = false;
};
