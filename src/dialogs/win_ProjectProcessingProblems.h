#pragma once

#include "toolkit/kova_VazorOvaruWindow.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// Shows the problems the project reader reported and asks whether the
// rescan goes on.
class win_ProjectProcessingProblems : public kova_VazorOvaruWindow {
  Q_OBJECT

 public:
  win_ProjectProcessingProblems();

  void SetupAndShowModal(const QString& problems);
  bool WasContinue() const { return pWasContinue; }

  QPlainTextEdit* ta_Problems;
  QLabel* Label1;
  QPushButton* b_Continue;
  QPushButton* b_Cancel;

 private:
  void b_Continue_Action();
  void b_Cancel_Action();

  bool pWasContinue = false;
};
