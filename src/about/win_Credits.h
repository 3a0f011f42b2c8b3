#pragma once

#include "toolkit/kova_VazorOvaruWindow.h"

class ClickableLabel;
class QLabel;
class QPushButton;

// Where the icons and the Markdown converter come from, with their
// addresses and the converter's licence. Modal over the About box; OK or
// the close box ends it. Used through its shared instance.
class win_Credits : public kova_VazorOvaruWindow {
  Q_OBJECT

 public:
  static win_Credits& Instance();
  static win_Credits* Existing();

  // Shows the window modally; returns once it has closed.
  void ShowModal();

  // The converter's home page, as its package states it.
  static inline const QString kConverterAddress = QStringLiteral("https://metacpan.org/release/Text-MultiMarkdown");

  QLabel* Label1;
  ClickableLabel* Label2;
  QLabel* Label3;
  ClickableLabel* Label5;
  ClickableLabel* Label4;
  QPushButton* b_OK;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  win_Credits();

  bool Label2_MouseDown(int x, int y);
  void b_OK_Action();
  bool Label4_MouseDown(int x, int y);
  bool Label5_MouseDown(int x, int y);

  bool closed = false;
};
