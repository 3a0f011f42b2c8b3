// The application's menu commands, the help page and the credits.

#include "app/App.h"

#include "app/ApplicationAddMenuHandlers.h"
#include "app/AppWindows.h"
#include "app/MenuBar1.h"
#include "database/DB_Routines.h"
#include "docbuild/BuiltInXojoTypeTable.h"
#include "platform/BundleResources.h"
#include "platform/DesktopActions.h"
#include "platform/DesktopOpen.h"
#include "platform/MessageBoxes.h"
#include "templates/TemplateNode.h"
#include "templates/zobTemplates.h"
#include "toolkit/CreateWindow.h"
#include "toolkit/win_ShowPath.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

namespace {

void Tell(const QString& text) { MessageBoxes::current().ShowMessage(text); }

}  // namespace

// Gathers one callback per menu command and registers them in a single call. Each lambda captures
// this, so the App object has to live as long as the handlers can fire. AppStartup::Start runs it
// after the shared menu bar is set and before the application's own Start, so the commands are in
// place when the first documents open.
void App::AddMenuHandlers() {
  ApplicationMenuActions actions;
  actions.DiagnosticsIncludeZOBStructureCommentsInOutput_Action = [this] {
    return DiagnosticsIncludeZOBStructureCommentsInOutput_Action();
  };
  actions.DiagnosticsVerifyDatabaseFileMatchesCurrentStructure_Action = [this] {
    return DiagnosticsVerifyDatabaseFileMatchesCurrentStructure_Action();
  };
  actions.EditPreferences_Action = [this](int index) { return EditPreferences_Action(index); };
  actions.FileCloneBuiltInTemplate_Action = [this] { return FileCloneBuiltInTemplate_Action(); };
  actions.FileCreateNewDatabase_Action = [this] { return FileCreateNewDatabase_Action(); };
  actions.FileLocateDatabase_Action = [this] { return FileLocateDatabase_Action(); };
  actions.FileOpenCustomTemplatesFolder_Action = [this](int index) {
    return FileOpenCustomTemplatesFolder_Action(index);
  };
  actions.FileReloadTemplates_Action = [this] { return FileReloadTemplates_Action(); };
  actions.FileShowDatabaseLocation_Action = [this] { return FileShowDatabaseLocation_Action(); };
  actions.FileShowTemplateProblems_Action = [this] { return FileShowTemplateProblems_Action(); };
  actions.HelpHelp_Action = [this] { return HelpHelp_Action(); };
  actions.TestTestWalk_Action = [this] { return TestTestWalk_Action(); };
  actions.UtilitiesTemplateAssembler_Action = [this] { return UtilitiesTemplateAssembler_Action(); };
  actions.UtilitiesTypeExtractor_Action = [this] { return UtilitiesTypeExtractor_Action(); };
  actions.AppleAbout_Action = [this] { return AppleAbout_Action(); };
  actions.AppleCheckForUpdates_Action = [this] { return AppleCheckForUpdates_Action(); };
  actions.FileNew_Action = [this] { return FileNew_Action(); };
  actions.FileOpen_Action = [this] { return FileOpen_Action(); };
  ApplicationAddMenuHandlers(Handlers(), actions);
}

// The flag flips even when there is no menu item to mark; the item only mirrors it.
bool App::DiagnosticsIncludeZOBStructureCommentsInOutput_Action() {
  pIncludeZOBCommentsInOutput = !pIncludeZOBCommentsInOutput;
  QAction* item = DiagnosticsIncludeZOBStructureCommentsInOutput();
  if (item) {
    // Made checkable first, because an action that is not checkable shows no check mark.
    item->setCheckable(true);
    item->setChecked(pIncludeZOBCommentsInOutput);
  }
  // Only switching on warns: the first choice from the off state shows the message, the next one
  // clears the flag silently.
  if (pIncludeZOBCommentsInOutput)
    Tell(QStringLiteral("WARNING: Including structure comments is for template diagnostics only, as the added "
                        "comments can break links, css classes, as well as other things."));
  return true;
}

bool App::DiagnosticsVerifyDatabaseFileMatchesCurrentStructure_Action() {
  Tell(DB_Routines::VerifyDatabaseFileMatchesCurrentStructure() ? QStringLiteral("Match")
                                                                 : QStringLiteral("DOESN'T MATCH!"));
  return true;
}

// The window edits local copies of the folder and the address, so leaving it without Save changes
// neither the members nor the stored preferences.
bool App::EditPreferences_Action(int /*index*/) {
  AppWindows* windows = AppWindows::current();
  FileLocation folder = pCustomTemplatesFolder;
  QString referenceURL = LanguageReferenceURL();
  // An empty stored address means the build's own, so the window is given that one to show.
  // SetLanguageReferenceURLPref turns it back into the empty text if it returns unchanged.
  if (referenceURL.isEmpty()) referenceURL = BuiltInXojoTypeTable::LanguageReferenceBaseURL.toString();
  if (windows && windows->EditPreferences(folder, referenceURL)) {
    pCustomTemplatesFolder = folder;
    // Has to come before the save below, which writes the preferences for both the address and the
    // folder.
    SetLanguageReferenceURLPref(referenceURL);
    SaveCustomTemplatesFolderPref();  // writes the file
    // Last, since the rebuild reads the folder member assigned above.
    ReloadTemplates();
  }
  return true;
}

bool App::FileCloneBuiltInTemplate_Action() {
  CloneBuiltInTemplate();
  return true;
}

bool App::FileCreateNewDatabase_Action() {
  // CreateNewDatabase clears the stored cause at its start, so the message built here cannot carry
  // the cause of an earlier attempt.
  if (!CreateNewDatabase()) Tell(DatabaseNotCreatedMessage());
  return true;
}

bool App::FileLocateDatabase_Action() {
  if (!LocateDatabase()) Tell(QStringLiteral("Database could not be located."));
  return true;
}

bool App::FileOpenCustomTemplatesFolder_Action(int /*index*/) {
  // Tested here to give an explanation; ShowCustomTemplatesFolder tests again by itself and would
  // only beep.
  if (CustomTemplatesFolderExists())
    ShowCustomTemplatesFolder();
  else
    Tell(QStringLiteral("Please set up a custom templates folder location in preferences."));
  return true;
}

bool App::FileReloadTemplates_Action() {
  ReloadTemplates();
  return true;
}

bool App::FileShowDatabaseLocation_Action() {
  // This is the remembered location read back from its file, not a question to an open window. The
  // database may have been moved or deleted since, hence the checks on the next line.
  const FileLocation file = GetSavedDatabaseFile();
  if (!file.isNone() && file.exists() && !file.isFolder()) {
    CreateWindow<win_ShowPath>()->SetupAndShowModal(QStringLiteral("Database Path"), file.nativePath());
  } else {
    Tell(QStringLiteral("There was a problem locating the database file."));
  }
  return true;
}

bool App::FileShowTemplateProblems_Action() {
  ShowTemplateProblems();
  return true;
}

bool App::HelpHelp_Action() {
  ShowHelp();
  return true;
}

// Parses the main page of one fixed built-in set and shows the resulting walk as text. A set that
// cannot be had gives a beep instead of a message.
bool App::TestTestWalk_Action() {
  const zobTemplateSetRef set = zobTemplates::GetTemplateSet(zobTemplates::BuiltIn, QStringLiteral("Multipage_Template"));
  if (!set) {
    DesktopActions::current().Beep();
    return true;
  }
  // The walk of the set's main page, parsed as a build would parse it.
  PageStack pages;
  // The node gets a bare pointer to the set, so the local reference must stay in scope until the
  // walk is done. The page stack is declared before the node and therefore outlives it.
  TemplateNode root(QString::fromUtf8(set->MainTemplateContents()), set.get(), QString(), pages);
  // With no windows installed the walk is not run at all, as its text would have nowhere to go.
  if (AppWindows* windows = AppWindows::current()) windows->ShowText(QStringLiteral("TestWalk"), root.TestWalk());
  return true;
}

// Only beeps, and returns false where the commands that do work return true.
bool App::UtilitiesTemplateAssembler_Action() {
  DesktopActions::current().Beep();
  return false;
}

bool App::UtilitiesTypeExtractor_Action() {
  DesktopActions::current().Beep();
  return false;
}

// Checks the folder and then the page before anything is handed to the desktop. The number in each
// message tells which step failed: 4 for the resources folder, 2 for the page itself.
void App::ShowHelp() {
  const QString resources = BundleResources::resourcesFolder();
  if (resources.isEmpty() || !QFileInfo(resources).isDir()) {
    Tell(QStringLiteral("There was a problem with the help files (4)."));
    return;
  }
  // With resources in /opt/demo/Resources the page is /opt/demo/Resources/html_Help/index.html.
  const QFileInfo page(QDir(resources).filePath(QStringLiteral("html_Help/index.html")));
  if (!page.exists() || page.isDir()) {
    Tell(QStringLiteral("There was a problem with the help files (2)."));
    return;
  }
  DesktopOpen::Page(page.absoluteFilePath());
}

void App::ShowCredits() {
  if (AppWindows* windows = AppWindows::current()) windows->ShowCredits();
}
