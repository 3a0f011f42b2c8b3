#pragma once

#include "platform/FileLocation.h"
#include "toolkit/kova_VazorOvaruWindow.h"

class QLabel;
class QPushButton;
class kova_PathBar;

// The preferences window: shows the custom templates folder, lets the user
// choose another or open it in the file manager, and ends with Save or
// Cancel. It reads and writes no preference itself: the caller hands the
// folder in and reads back the folder and whether Save was pressed.
class win_Preferences : public kova_VazorOvaruWindow {
  Q_OBJECT

 public:
  explicit win_Preferences(QWidget* parent = nullptr);

  void b_Cancel_Action();
  void b_Save_Action();
  void b_SelectNewTemplatesFolder_Action();
  void b_Reveal_Action();
  FileLocation GetTemplatesFolder() const { return pTemplatesFolder; }
  void SetTemplatesFolder(const FileLocation& folder);
  // Shows the folder in the path bar; with none the bar keeps what it shows.
  void UpdatePathBar();
  bool WasSave() const { return pWasSave; }

  QPushButton* b_Cancel;
  QPushButton* b_Save;
  kova_PathBar* pb_TemplatesFolder;
  QLabel* Label1;
  QPushButton* b_SelectNewTemplatesFolder;
  QPushButton* b_Reveal;

 private:
  FileLocation pTemplatesFolder;
  bool pWasSave = false;
};
