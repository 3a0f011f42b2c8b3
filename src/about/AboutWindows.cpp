/*
 * Gives the rest of the application plain functions over the splash, About, Credits and update
 * windows. The first three are reached through their shared instances, while the update-check and
 * update-offer windows are created here and left to delete themselves. Callers hold update-check
 * windows as plain QWidget pointers, and the functions here cast them back before using anything
 * specific to that class.
 */
#include "about/AboutWindows.h"

#include "about/win_About.h"
#include "about/win_AskCheckForAppUpates.h"
#include "about/win_AvailableAppUpdateDetails.h"
#include "about/win_CheckingForUpdates.h"
#include "about/win_Credits.h"
#include "about/win_Splash.h"
#include "toolkit/CreateWindow.h"
#include "toolkit/ModalRunner.h"
#include "toolkit/WindowRegistry.h"

#include <QApplication>

namespace AboutWindows {

QWidget* ShowSplash() {
  win_Splash& splash = win_Splash::Instance();
  splash.ShowCentred();
  return &splash;
}

// A null pointer or a window of another class gives false, since qobject_cast yields null for
// both.
bool IsSplash(const QWidget* window) { return qobject_cast<const win_Splash*>(window) != nullptr; }

void ShowAbout() {
  win_About& about = win_About::Instance();
  // The box is a shared instance, so an Other button installed by an earlier caller is cleared
  // before it is shown.
  about.SetupOtherButton(QString(), {});
  about.ShowModal();
}

void ShowCredits() { win_Credits::Instance().ShowModal(); }

QWidget* FindUpdateCheckWindow() { return win_CheckingForUpdates::FindOpen(); }

// Null and foreign windows count as no check in progress.
bool UpdateCheckIsInProgress(QWidget* window) {
  auto* check = qobject_cast<win_CheckingForUpdates*>(window);
  return check && check->CheckIsInProgress();
}

void BringUpdateCheckWindowToFront(QWidget* window) {
  if (auto* check = qobject_cast<win_CheckingForUpdates*>(window)) check->BringToFront();
}

void CloseUpdateCheckWindow(QWidget* window) {
  if (window) window->close();
}

void StartUpdateCheckWindow(std::shared_ptr<QPixmap> icon, const QString& displayName, const QString& url,
                            bool notify) {
  // Owned by the window system: it deletes itself when closed.
  new win_CheckingForUpdates(std::move(icon), displayName, url, notify);
}

// Writes tag only when the question ends with OK; otherwise the caller's value stays as it was.
bool AskCheckForAppUpdatesFrequency(const QString& displayName, bool prerelease, QString& tag) {
  auto question = CreateWindow<win_AskCheckForAppUpates>();
  question->SetupAfterOpen(displayName, prerelease);
  ModalRunner::Run(*question);
  if (!question->WasOK()) return false;
  tag = question->GetCheckForAppUpdatesFrequencyTag();
  return true;
}

void ReplaceAvailableUpdateWindow(std::shared_ptr<kova_AppVersionInfo> version, bool critical,
                                  const QString& downloadURL, std::shared_ptr<QPixmap> icon,
                                  const QString& displayName) {
  // The registry's list is used when there is a registry, else Qt's own top-level windows. The
  // list is a local copy, so closing windows in the loop does not disturb the iteration.
  const QList<QWidget*> windows =
      WindowRegistry::Current() ? WindowRegistry::Current()->Windows() : QApplication::topLevelWidgets();
  for (QWidget* window : windows)
    if (auto* earlier = qobject_cast<win_AvailableAppUpdateDetails*>(window); earlier && earlier->isVisible())
      earlier->CloseWithNoWarning();
  // Made with new and not kept: the window sets WA_DeleteOnClose on itself, so closing it frees
  // it.
  auto* offer = new win_AvailableAppUpdateDetails(std::move(version), critical, downloadURL, std::move(icon),
                                                  displayName);
  offer->Open();
  offer->show();
}

}  // namespace AboutWindows
