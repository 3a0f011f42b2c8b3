#pragma once

#include "toolkit/kova_VazorOvaruWindow.h"

class QPlainTextEdit;
class QPushButton;

// Shows a changed item's original and changed text side by side; the two
// areas share the window's width. Done is its only exit.
class win_ItemChangeDetails : public kova_VazorOvaruWindow {
  Q_OBJECT

 public:
  win_ItemChangeDetails();

  // Lays the two text areas out across the current width.
  void DoResize();

  QPushButton* PushButton1;
  QPlainTextEdit* ta_Original;
  QPlainTextEdit* ta_Changed;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PushButton1_Action();
};
