// Interim forms of the document opening and of the menu set-up, until the
// document windows are built: requests are queued, handed over or opened as
// the start-up needs, the type is judged by the extension alone, and a file
// in the trash is opened only when the user insists. The
// Window and Help menus are appended to the application's menu bar; the
// File menu's items and the Open Recent menu are not set up yet.

#include "app/kova_Application.h"

#include "app/kova_HelpMenu.h"
#include "app/kova_MenuBar.h"
#include "app/kova_WindowMenu.h"
#include "platform/MessageBoxes.h"
#include "platform/UserTrash.h"
#include "toolkit/kova_Dialog.h"

void kova_Application::Event_NewDocument() {
  if (pOtherInstanceIsRunning && !HandOverNewDocumentRequest()) RefuseAfterFailedHandOver();
}

void kova_Application::Event_OpenDocument(const FileLocation& file) {
  if (pOtherInstanceIsRunning) {
    if (!HandOverFileToRunningInstance(file)) RefuseAfterFailedHandOver();
    return;
  }
  if (pReadyForNewAndOpenDocument) {
    if (!HandleSpecialFile(file)) DoOpenDocument(file);
    return;
  }
  if (!ProcessFileNowRatherThanQueueingForFinalSetup(file)) pFilesToOpenDuringFinalSetup.prepend(file);
}

bool kova_Application::DoOpenDocument(const FileLocation& file) {
  return DocumentMayOpen(file) && OpenAcceptedDocument(file);
}

bool kova_Application::DocumentMayOpen(const FileLocation& file) {
  if (!pIsDocumentBased || !pReadyForNewAndOpenDocument) return false;
  if (!file.name().endsWith(pSaveExtension, Qt::CaseInsensitive)) {
    MessageBoxes::current().ShowMessage(QStringLiteral("Cannot recognize file format."));
    return false;
  }
  if (UserTrash::IsInTrash(file.path())) {
    kova_Dialog question(2,
                         QStringLiteral("It appears that this item is in the trash / recycle bin. Are you sure "
                                        "you want to open it?"),
                         QStringLiteral("You risk losing any work you do."));
    question.SetButtons(QStringLiteral("Open Anyway"), QStringLiteral("Cancel"), QString());
    if (question.ShowModalWithAnswer().compare(QStringLiteral("Open Anyway"), Qt::CaseInsensitive) != 0)
      return false;
  }
  return true;
}

bool kova_Application::OpenAcceptedDocument(const FileLocation& /*file*/) { return false; }

void kova_Application::BuildWindowMenu() {
  kova_MenuBar* bar = kova_MenuBar::Application();
  if (!bar) return;
  pWindowMenu = new kova_WindowMenu();
  bar->Append(pWindowMenu);
}

void kova_Application::SetupOpenRecentMenu() {}

void kova_Application::SetupFileMenus() {}

void kova_Application::BuildHelpMenu() {
  ::BuildHelpMenu(kova_MenuBar::Application(), pAppDisplayName, ProvideCheckForUpdatesURL(),
                  [this](kova_HelpMenu& menu) { AddToHelpMenu(&menu); });
}
