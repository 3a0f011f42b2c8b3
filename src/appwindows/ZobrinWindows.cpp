/*
 * Creates the application's windows and turns each modal dialog into a plain result for the
 * caller. The dialogs made here follow one path: create the window, fill it, run it modally, then
 * read the answer from the window object, which still exists. Splash, about and update windows are
 * passed on to AboutWindows. The constructor installs a panel factory and a help hook that the
 * destructor removes, so this object has to outlive the windows that rely on them.
 */
#include "appwindows/ZobrinWindows.h"

#include "about/AboutWindows.h"
#include "app/App.h"
#include "dialogs/DialogHooks.h"
#include "dialogs/win_CloneBuiltinTemplate.h"
#include "dialogs/win_ConfirmChangeDatabase.h"
#include "dialogs/win_CreateOrLocate.h"
#include "dialogs/win_Preferences.h"
#include "dialogs/win_TemplateProblems.h"
#include "dialogs/win_TextViewer.h"
#include "filterpanel/FilterPanelFactory.h"
#include "mainwindow/win_Main.h"
#include "panels/SourceDocSetPanelFactory.h"
#include "toolkit/CreateWindow.h"
#include "toolkit/ModalRunner.h"

ZobrinWindows::ZobrinWindows() {
  PanelFactory::Install(std::make_shared<FilterPanelFactory>(std::make_shared<SourceDocSetPanelFactory>()));
  DialogHooks::SetShowHelp([] {
    // The App is looked up at each call instead of being captured, so a request for help without
    // one does nothing.
    if (App* app = App::Instance()) app->ShowHelp();
  });
}

ZobrinWindows::~ZobrinWindows() {
  DialogHooks::SetShowHelp(nullptr);
  PanelFactory::Install(nullptr);
}

// No pointer is kept here: each call makes another window and leaves it to the caller.
DatabaseWindow* ZobrinWindows::NewDatabaseWindow() { return new win_Main(); }

QWidget* ZobrinWindows::ShowSplash() { return AboutWindows::ShowSplash(); }

bool ZobrinWindows::IsSplash(const QWidget* window) const { return AboutWindows::IsSplash(window); }

void ZobrinWindows::ShowAbout() { AboutWindows::ShowAbout(); }

void ZobrinWindows::ShowCredits() { AboutWindows::ShowCredits(); }

bool ZobrinWindows::AskCreateOrLocate(int& choice) {
  auto window = CreateWindow<win_CreateOrLocate>();
  ModalRunner::Run(*window);
  // When the dialog ends without Continue, `choice` keeps the value the caller gave it.
  if (!window->WasContinue()) return false;
  choice = window->Choice();
  return true;
}

AppWindows::ChangeAnswer ZobrinWindows::ConfirmChangeDatabase(const QString& nativePath) {
  auto window = CreateWindow<win_ConfirmChangeDatabase>();
  // This call both fills and shows the window, so there is no ModalRunner here. A path that was
  // not taken is reported apart from No, and the answer is not read then.
  if (!window->SetupAndShowModal(nativePath)) return ChangeAnswer::PathNotTaken;
  return window->WasYes() ? ChangeAnswer::Yes : ChangeAnswer::No;
}

// Both references are input and output: they seed the dialog, and are overwritten together only
// after Save.
bool ZobrinWindows::EditPreferences(FileLocation& folder, QString& referenceURL) {
  auto window = CreateWindow<win_Preferences>();
  window->SetTemplatesFolder(folder);
  window->SetLanguageReferenceURL(referenceURL);
  ModalRunner::Run(*window);
  if (!window->WasSave()) return false;
  folder = window->GetTemplatesFolder();
  referenceURL = window->GetLanguageReferenceURL();
  return true;
}

bool ZobrinWindows::AskCloneBuiltInTemplate(const QStringList& existingNames, CloneChoice& choice) {
  // The window gets its own copy of the names, so it does not depend on the caller's list.
  auto window = CreateWindow<win_CloneBuiltinTemplate>(std::make_shared<QStringList>(existingNames));
  ModalRunner::Run(*window);
  if (!window->WasOK()) return false;
  choice.originalName = window->OriginalTemplateName();
  choice.newName = window->NewTemplateName();
  return true;
}

void ZobrinWindows::ShowTemplateProblems(const QList<TemplateProblem>& problems) {
  auto window = CreateWindow<win_TemplateProblems>();
  // The rows go in before Run, since the dialog is modal from there on. An empty list still opens
  // the window, with no rows added.
  for (const TemplateProblem& row : problems) {
    if (row.builtIn)
      window->AddBuiltInTemplateProblem(row.name, row.problem);
    else
      window->AddCustomTemplateProblem(row.name, row.problem);
  }
  ModalRunner::Run(*window);
}

void ZobrinWindows::ShowText(const QString& title, const QString& text) {
  auto window = CreateWindow<win_TextViewer>();
  window->SetupAndShowModal(title, text);
}

QWidget* ZobrinWindows::FindUpdateCheckWindow() { return AboutWindows::FindUpdateCheckWindow(); }

bool ZobrinWindows::UpdateCheckIsInProgress(QWidget* window) { return AboutWindows::UpdateCheckIsInProgress(window); }

void ZobrinWindows::BringUpdateCheckWindowToFront(QWidget* window) {
  AboutWindows::BringUpdateCheckWindowToFront(window);
}

void ZobrinWindows::CloseUpdateCheckWindow(QWidget* window) { AboutWindows::CloseUpdateCheckWindow(window); }

void ZobrinWindows::StartUpdateCheckWindow(std::shared_ptr<QPixmap> icon, const QString& displayName,
                                           const QString& url, bool notify) {
  // The shared pointer arrives by value and is moved on, so `icon` is empty after this call.
  AboutWindows::StartUpdateCheckWindow(std::move(icon), displayName, url, notify);
}

bool ZobrinWindows::AskCheckForAppUpdatesFrequency(const QString& displayName, bool prerelease, QString& tag) {
  return AboutWindows::AskCheckForAppUpdatesFrequency(displayName, prerelease, tag);
}

void ZobrinWindows::ReplaceAvailableUpdateWindow(std::shared_ptr<kova_AppVersionInfo> version, bool critical,
                                                 const QString& downloadURL, std::shared_ptr<QPixmap> icon,
                                                 const QString& displayName) {
  // `version` and `icon` are given up here in the same way and must not be used below.
  AboutWindows::ReplaceAvailableUpdateWindow(std::move(version), critical, downloadURL, std::move(icon),
                                             displayName);
}
