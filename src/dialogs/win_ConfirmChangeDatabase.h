#pragma once

#include "toolkit/kova_VazorOvaruWindow.h"

class QLabel;
class QPushButton;
class QString;
class kova_PathBar;

// Asked when a database file other than the default one is opened: shows
// the file's path and whether it becomes the default (and is opened).
class win_ConfirmChangeDatabase : public kova_VazorOvaruWindow {
  Q_OBJECT

 public:
  win_ConfirmChangeDatabase();

  // Shows the path and the window modally; false, without showing, only
  // when the path bar refuses the path.
  bool SetupAndShowModal(const QString& path);
  bool WasYes() const { return pWasYes; }

  QPushButton* b_Yes;
  QPushButton* b_No;
  QLabel* Label1;
  kova_PathBar* kova_PathBar1;

 private:
  void b_Yes_Action();
  void b_No_Action();

  bool pWasYes = false;
};
