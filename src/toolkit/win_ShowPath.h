#pragma once

#include "toolkit/kova_VazorOvaruWindow.h"

class kova_PathBar;
class QPushButton;

// A modal window that shows one path in a path bar and can open the folder
// it names, or the folder holding the file it names, in the file manager.
// "Done" is its only way out.
class win_ShowPath : public kova_VazorOvaruWindow {
  Q_OBJECT

 public:
  explicit win_ShowPath(QWidget* parent = nullptr);

  // Titles the window, shows the path and runs the window modally until
  // "Done" closes it. Always true.
  bool SetupAndShowModal(const QString& title, const QString& path);

  void b_Done_Action();
  void b_Reveal_Action();

  kova_PathBar* pb_Path;
  QPushButton* b_Done;
  QPushButton* b_Reveal;

 private:
  QString pPath;  // as it was handed over, blanks included
};
