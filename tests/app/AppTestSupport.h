#pragma once

#include "app/App.h"
#include "app/AppWindows.h"
#include "app/MenuBar1.h"
#include "platform/BundleResources.h"
#include "platform/RuntimeException.h"
#include "platform/UserFolders.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScriptedFileDialogs.h"
#include "support/StandInDatabaseWindow.h"
#include "support/StandInSplash.h"
#include "toolkit/WindowRegistry.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>
#include <optional>

// The application's windows as a test answers them: the real stand-in main
// window and splash, the questions answered from fields, every call noted.
struct RecordingWindows : AppWindows {
  QStringList events;
  bool continueCreateOrLocate = true;
  int choice = 0;
  AppWindows::ChangeAnswer confirm = AppWindows::ChangeAnswer::Yes;
  bool splashOpenAtQuestion = false;  // whether a splash was still open at the create-or-locate question

  DatabaseWindow* NewDatabaseWindow() override {
    events << QStringLiteral("new window");
    return new StandInDatabaseWindow();
  }
  QWidget* ShowSplash() override {
    events << QStringLiteral("splash");
    auto* splash = new StandInSplash();
    splash->show();
    return splash;
  }
  bool IsSplash(const QWidget* window) const override { return qobject_cast<const StandInSplash*>(window); }
  void ShowAbout() override { events << QStringLiteral("about"); }
  bool AskCreateOrLocate(int& answer) override {
    events << QStringLiteral("create or locate");
    splashOpenAtQuestion = false;
    // A splash screen is no counted window: every top-level widget is looked at.
    for (QWidget* window : QApplication::topLevelWidgets())
      splashOpenAtQuestion = splashOpenAtQuestion || (IsSplash(window) && window->isVisible());
    answer = choice;
    return continueCreateOrLocate;
  }
  ChangeAnswer ConfirmChangeDatabase(const QString& nativePath) override {
    events << QStringLiteral("confirm ") + nativePath;
    return confirm;
  }

  // The preferences window: handed the folder and the reference address,
  // left with Save or not.
  FileLocation preferencesShown;
  QString preferencesReferenceShown;
  std::optional<FileLocation> preferencesSave;  // none: Cancel
  std::optional<QString> preferencesReferenceSave;  // none: the address as shown
  bool EditPreferences(FileLocation& folder, QString& referenceURL) override {
    events << QStringLiteral("preferences");
    preferencesShown = folder;
    preferencesReferenceShown = referenceURL;
    if (!preferencesSave) return false;
    if (!preferencesSave->isNone()) folder = *preferencesSave;
    if (preferencesReferenceSave) referenceURL = *preferencesReferenceSave;
    return true;
  }

  QStringList cloneExisting;
  std::optional<CloneChoice> cloneAnswer;  // none: Cancel
  bool AskCloneBuiltInTemplate(const QStringList& existingNames, CloneChoice& answer) override {
    events << QStringLiteral("clone");
    cloneExisting = existingNames;
    if (!cloneAnswer) return false;
    answer = *cloneAnswer;
    return true;
  }

  QList<TemplateProblem> problems;
  void ShowTemplateProblems(const QList<TemplateProblem>& rows) override {
    events << QStringLiteral("template problems");
    problems = rows;
  }
  void ShowText(const QString& title, const QString& text) override {
    events << QStringLiteral("text ") + title + QStringLiteral(": ") + text;
  }
  void ShowCredits() override { events << QStringLiteral("credits"); }
};

// A temporary home for one test: user folders, the runtime folder of the
// instance lock, recording services and the window registry, all undone
// when it ends.
class AppEnvironment {
 public:
  QTemporaryDir home;
  RecordingMessageBoxes boxes;
  ScriptedFileDialogs dialogs;
  RecordingWindows windows;
  WindowRegistry registry;
  MenuBar1 menuBar;  // a fresh designed bar for each test
  int autoQuits = 0;

  AppEnvironment() {
    QDir(home.path()).mkpath(QStringLiteral("config"));
    QDir(home.path()).mkpath(QStringLiteral("data"));
    QDir(home.path()).mkpath(QStringLiteral("run"));
    UserFolders folders;
    folders.userPreferences = FileLocation(home.filePath(QStringLiteral("config")));
    folders.userData = FileLocation(home.filePath(QStringLiteral("data")));
    UserFolders::setCurrent(folders);
    MessageBoxes::setCurrent(&boxes);
    FileDialogs::setCurrent(&dialogs);
    AppWindows::setCurrent(&windows);
    BundleResources::setResourcesFolderForTesting(QStringLiteral(ZOBRIN_RESOURCES_DIR));
    registry.SetQuitActionForTesting([this] { ++autoQuits; });
    kova_MenuBar::SetApplication(&menuBar);
  }
  ~AppEnvironment() {
    for (QWidget* window : registry.Windows()) delete window;
    kova_MenuBar::SetApplication(nullptr);
    AppWindows::setCurrent(nullptr);
    FileDialogs::setCurrent(nullptr);
    MessageBoxes::setCurrent(nullptr);
    UserFolders::setCurrent(UserFolders());
    BundleResources::resetResourcesFolder();
  }

  QString RuntimeFolder() const { return home.filePath(QStringLiteral("run")); }
  QString Path(const QString& name) const { return home.filePath(name); }
  QList<QWidget*> VisibleWindows() const {
    QList<QWidget*> shown;
    for (QWidget* window : registry.Windows())
      if (window->isVisible()) shown << window;
    return shown;
  }
};

// Zobrin's application object with its instance lock in the test's runtime
// folder.
class TestApp : public App {
 public:
  explicit TestApp(const AppEnvironment& environment) : runtime(environment.RuntimeFolder()) {}
  QString InstanceFolder() const override { return runtime; }
  using App::pCustomTemplatesFolder;

 private:
  QString runtime;
};

// Runs a function that may end the program; the exit code when it did.
template <typename F>
std::optional<int> EndCodeOf(F&& call) {
  try {
    call();
  } catch (const EndException& end) {
    return end.ExitCode();
  }
  return std::nullopt;
}

// The open event, then at once the final set-up (its timer is dropped with
// the object); the exit code when either ended the program.
inline std::optional<int> RunStartUp(kova_Application& app) {
  if (auto code = EndCodeOf([&] { app.Event_Open(); })) return code;
  return EndCodeOf([&] { app.FinalSetup(); });
}
