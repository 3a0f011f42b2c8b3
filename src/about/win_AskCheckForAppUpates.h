#pragma once

#include "toolkit/kova_DialogWindow.h"

class CheckForUpdatesContainer;
class QLabel;
class kova_OK_Cancel_Container;

// The first-run question how often the application looks for a newer
// version. Opens with "Daily"; a pre-release build cannot change it, sees a
// warning and gets "Quit" in place of Cancel, a release build "Never".
class win_AskCheckForAppUpates : public kova_DialogWindow {
  Q_OBJECT

 public:
  win_AskCheckForAppUpates();

  // The constructor's steps after the window has opened: the name in the
  // explanation and the pre-release or release state.
  void SetupAfterOpen(const QString& displayName, bool prerelease);
  QString GetCheckForAppUpdatesFrequencyTag() const;

  QLabel* l_Info;
  CheckForUpdatesContainer* cc_CheckForUpdates;
  QLabel* l_PrereleaseWarning;
  kova_OK_Cancel_Container* cc_OK_Cancel;

 protected:
  void Event_Open() override;

 private:
  void cc_OK_Cancel_Cancel_Button_Clicked();
  void cc_OK_Cancel_OK_Button_Clicked();
};
