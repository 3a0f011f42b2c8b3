#pragma once

#include "toolkit/kova_VazorOvaruWindow.h"

#include <functional>

class QPushButton;
class cc_AppInfo;

// The About box: the application-info panel over Done, an optional Credits
// button and an optional Other button whose caption and action the caller
// installs. Modal, without a close box; Done ends it, by Return and Escape
// too. Used through its
// shared instance; closing it ends that instance.
class win_About : public kova_VazorOvaruWindow {
  Q_OBJECT

 public:
  using OtherButtonDelegate = std::function<void()>;

  // The open About box, or a new hidden one, opened and ready to show.
  static win_About& Instance();
  static win_About* Existing();

  void SetOtherText(const QString& text);
  // An empty action hides and disables the Other button and drops any
  // stored action; the caption is set either way.
  void SetupOtherButton(const QString& caption, OtherButtonDelegate action);
  // Shows the box modally; returns once Done has closed it.
  void ShowModal();

  cc_AppInfo* cc_AppInfo1;
  QPushButton* b_Other;
  QPushButton* b_Credits;
  QPushButton* b_done;

 protected:
  void Event_Open() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  win_About();

  void b_done_Action();
  void b_Other_Action();
  void b_Credits_Action();

  OtherButtonDelegate pOtherButtonDelegate;
  bool closed = false;
};
