#pragma once

#include "platform/FileLocation.h"
#include "toolkit/kova_VazorOvaruWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;
class kova_PathBar;

// The preferences window: shows the custom templates folder, lets the user
// choose another or open it in the file manager, shows the address the
// built-in types link to for editing, and ends with Save or Cancel. Save
// with an address that is neither empty nor an http or https address says
// so and keeps the window open. It reads and writes no preference itself:
// the caller hands the folder and the address in and reads back both and
// whether Save was pressed.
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
  // The field's text, trimmed.
  QString GetLanguageReferenceURL() const;
  void SetLanguageReferenceURL(const QString& address);

  QPushButton* b_Cancel;
  QPushButton* b_Save;
  kova_PathBar* pb_TemplatesFolder;
  QLabel* Label1;
  QPushButton* b_SelectNewTemplatesFolder;
  QPushButton* b_Reveal;
  QLabel* Label2;
  QLineEdit* tf_LanguageReferenceURL;
  QLabel* l_LanguageReferenceNote;

  // The message shown when Save meets an address that cannot be stored.
  static inline const QString kNotWebAddress =
      QStringLiteral("The language reference address must start with http:// or https://.");

 private:
  // The path bar shows two to eight rows of path; the window is as tall as
  // its rows need.
  static constexpr int kLeastPathRows = 2;
  static constexpr int kMostPathRows = 8;
  static constexpr int kPathRowGap = 3;  // the bar's gap between rows
  static int PathRowHeight();
  // Places every control from the top, row under row, and fixes the window
  // to their height.
  void LayOut();
  // The rows that hold a path of that height, within the bounds above.
  void FitPathBar(int needed);

  // The note under the field: how a page's address is made, shown with the
  // address as it stands.
  void UpdateLanguageReferenceNote();

  FileLocation pTemplatesFolder;
  bool pWasSave = false;
  int pathRows = kLeastPathRows;
};
