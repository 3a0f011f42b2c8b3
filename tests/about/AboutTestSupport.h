/*
 * Lets tests drive the real about and update-check windows inside a replaced environment.
 * AboutEnvironment installs the folders, message boxes, desktop and window interface as the
 * current ones, and AboutTestWindows passes calls on to AboutWindows while keeping a log of some
 * of them. UpdateApp supplies the application side, with its answers open to the test. The
 * environment has to exist before UpdateApp::Prepare makes its preferences, so that the temporary
 * folders are already in place, and it has to outlive whatever uses the installed objects.
 */
#pragma once

#include "about/AboutWindows.h"
#include "app/kova_Application.h"
#include "platform/AppIdentity.h"
#include "platform/BundleResources.h"
#include "platform/DesktopActions.h"
#include "platform/UserFolders.h"
#include "settings/kova_Preferences.h"
#include "support/RecordingDesktopActions.h"
#include "support/RecordingMessageBoxes.h"
#include "support/StandInWindows.h"
#include "toolkit/ModalRunner.h"
#include "toolkit/WindowRegistry.h"

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <functional>

// The application windows of this folder behind the window interface, each
// call noted; the rest stays the shell's stand-ins.
struct AboutTestWindows : StandInWindows {
  // Holds, in call order, the front, close, start and ask calls on the update-check side; the
  // splash, the about window, the lookups and the available-update window leave no entry.
  QStringList events;
  int checksStarted = 0;

  QWidget* ShowSplash() override { return AboutWindows::ShowSplash(); }
  bool IsSplash(const QWidget* window) const override { return AboutWindows::IsSplash(window); }
  void ShowAbout() override { AboutWindows::ShowAbout(); }
  QWidget* FindUpdateCheckWindow() override { return AboutWindows::FindUpdateCheckWindow(); }
  bool UpdateCheckIsInProgress(QWidget* window) override { return AboutWindows::UpdateCheckIsInProgress(window); }
  void BringUpdateCheckWindowToFront(QWidget* window) override {
    // Entered before the call is passed on, as in the other logged methods, so anything logged
    // from within that call comes after this entry.
    events << QStringLiteral("bring to front");
    AboutWindows::BringUpdateCheckWindowToFront(window);
  }
  void CloseUpdateCheckWindow(QWidget* window) override {
    events << QStringLiteral("close check window");
    AboutWindows::CloseUpdateCheckWindow(window);
  }
  void StartUpdateCheckWindow(std::shared_ptr<QPixmap> icon, const QString& name, const QString& url,
                              bool notify) override {
    ++checksStarted;
    // With the address "u" and `notify` false the entry reads "check u silent"; tests that compare
    // the log depend on this exact form.
    events << QStringLiteral("check %1 %2").arg(url, notify ? "notify" : "silent");
    AboutWindows::StartUpdateCheckWindow(std::move(icon), name, url, notify);
  }
  bool AskCheckForAppUpdatesFrequency(const QString& name, bool prerelease, QString& tag) override {
    events << QStringLiteral("ask");
    return AboutWindows::AskCheckForAppUpdatesFrequency(name, prerelease, tag);
  }
  void ReplaceAvailableUpdateWindow(std::shared_ptr<kova_AppVersionInfo> version, bool critical,
                                    const QString& url, std::shared_ptr<QPixmap> icon,
                                    const QString& name) override {
    AboutWindows::ReplaceAvailableUpdateWindow(std::move(version), critical, url, std::move(icon), name);
  }
};

// An application base with Zobrin's identity made ready without the start-up
// sequence, its update address and its preferences as the test sets them.
class UpdateApp : public kova_Application {
 public:
  QString url;               // the answer to ProvideCheckForUpdatesURL
  bool wantsCredits = true;  // the answer to WantsCreditsInAboutBox
  int creditsShown = 0;
  // Loaded when the object is constructed, and a QPixmap needs a running QGuiApplication, so the
  // test must have one before it creates an UpdateApp.
  std::shared_ptr<QPixmap> icon = std::make_shared<QPixmap>(QStringLiteral(ZOBRIN_RESOURCES_DIR "/Zobrin-App-Icon-121x128.png"));
  QStringList opened;        // the start-up steps after the update check's arming

  // Writes the base's fields directly instead of going through the open event. It overwrites the
  // company address and the years, so SetCompanyURL and SetYears have an effect only when called
  // afterwards.
  void Prepare(bool withPrefs = true) {
    pAppIdentifier = QStringLiteral("com.zobrin.UpdateTest");
    pAppDisplayName = QStringLiteral("Zobrin");
    pCompanyName = AppIdentity::companyName();
    pCompanyURL = AppIdentity::companyURL();
    pCopyrightYearStart = AppIdentity::copyrightYearStart();
    pCopyrightYearEnd = AppIdentity::copyrightYearEnd();
    // The same file name and identifier as in InitializePrefs, so both ways of starting work with
    // the same preferences. Without `withPrefs` the field is left as it was.
    if (withPrefs) pPrefs = kova_Preferences::Make(QStringLiteral("UpdateTest.prefs.plist"), pAppIdentifier);
  }
  void SetYears(qint64 start, qint64 end) {
    pCopyrightYearStart = start;
    pCopyrightYearEnd = end;
  }
  void SetCompanyURL(const QString& address) { pCompanyURL = address; }
  void SetQuitting(bool on) { pQuitting = on; }

  using kova_Application::CheckForAppUpdates;
  using kova_Application::CreateOrLoadAppUpdatesStatusFile;
  using kova_Application::GetAppUpdatesStatusFileFolderItem;

  // Hands out the shared `icon`, so a test can replace or clear that field to change what the
  // application offers.
  std::shared_ptr<QPixmap> Get128x128IconImage() override { return icon; }
  bool WantsCreditsInAboutBox() override { return wantsCredits; }
  void ShowCredits() override {
    // Counted as well as shown: the real credits window opens too.
    ++creditsShown;
    AboutWindows::ShowCredits();
  }

 protected:
  QString ProvideCheckForUpdatesURL() override { return url; }
  // The answers the open event asks for, so a test can run it whole.
  QString ProvideAppIdentifier() override { return QStringLiteral("com.zobrin.UpdateTest"); }
  // This and the other Provide answers repeat what Prepare assigns, so an application started by
  // its open event has the same identity as a prepared one.
  QString ProvideAppDisplayName() override { return QStringLiteral("Zobrin"); }
  int ProvideMultipleInstanceAction() override { return 3; }
  QString ProvideCompanyName() override { return AppIdentity::companyName(); }
  QString ProvideCompanyURL() override { return AppIdentity::companyURL(); }
  qint64 ProvideCopyrightYearStart() override { return AppIdentity::copyrightYearStart(); }
  qint64 ProvideCopyrightYearEnd() override { return AppIdentity::copyrightYearEnd(); }
  std::unique_ptr<kova_Preferences> InitializePrefs() override {
    return kova_Preferences::Make(QStringLiteral("UpdateTest.prefs.plist"), QStringLiteral("com.zobrin.UpdateTest"));
  }
  void Open() override { opened << QStringLiteral("Open"); }
};

// One test's world: a temporary home, the build's bundle resources,
// recording message boxes and desktop,
// the window registry and this folder's windows behind the interface, a
// release build of 2.0.0 unless the test says otherwise; all undone at the end.
class AboutEnvironment {
 public:
  // Declared first and so destroyed last: the temporary folder is removed only after the registry,
  // windows and recorders are gone.
  QTemporaryDir home;
  RecordingMessageBoxes boxes;
  RecordingDesktopActions desktop;
  AboutTestWindows windows;
  WindowRegistry registry;

  AboutEnvironment() {
    QDir(home.path()).mkpath(QStringLiteral("data"));
    QDir(home.path()).mkpath(QStringLiteral("config"));
    UserFolders folders;
    folders.userPreferences = FileLocation(home.filePath(QStringLiteral("config")));
    folders.userData = FileLocation(home.filePath(QStringLiteral("data")));
    UserFolders::setCurrent(folders);
    // The interfaces receive the addresses of members here, which is why the destructor has to
    // clear them before those members are destroyed.
    MessageBoxes::setCurrent(&boxes);
    DesktopActions::setCurrent(&desktop);
    AppWindows::setCurrent(&windows);
    BundleResources::setResourcesFolderForTesting(QStringLiteral(ZOBRIN_RESOURCES_DIR));
    // An empty action, so that a quit asked of the registry does not end the test program.
    registry.SetQuitActionForTesting([] {});
    SetRunningVersion(2, 0, 0, 3, 0);
  }
  ~AboutEnvironment() {
    // The teardown starts with the scripting and the windows, while the recorders and folders are
    // still installed for any code that runs as a window is deleted; only then are the interfaces
    // cleared.
    ModalRunner::EndScripting();
    for (QWidget* window : registry.Windows()) delete window;
    AppWindows::setCurrent(nullptr);
    BundleResources::resetResourcesFolder();
    DesktopActions::setCurrent(nullptr);
    MessageBoxes::setCurrent(nullptr);
    // Puts back default folders, not the ones that were current before the environment was made.
    UserFolders::setCurrent(UserFolders());
    AppIdentity::resetVersion();
  }

  static void SetRunningVersion(qint64 major, qint64 minor, qint64 bug, qint64 stage, qint64 nonrelease) {
    AppIdentity::setVersionForTesting({major, minor, bug, stage, nonrelease});
  }
  // Where the status file of UpdateApp lives.
  QString StatusFilePath() const {
    // The folder name is the identifier UpdateApp sets; changing one without the other makes
    // StatusFile read nothing.
    return home.filePath(QStringLiteral("data/com.zobrin.UpdateTest/CheckForAppUpdatesStatus.txt"));
  }
  QByteArray StatusFile() const {
    QFile file(StatusFilePath());
    // A missing file and an empty one both give an empty array, so a test that must tell them
    // apart has to check the path.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // Registered but hidden windows are left out.
  QList<QWidget*> VisibleWindows() const {
    QList<QWidget*> shown;
    for (QWidget* window : registry.Windows())
      if (window->isVisible()) shown << window;
    return shown;
  }
  // Finds visible windows of type `Window` or derived from it. The cast goes by Qt's meta-object,
  // so `Window` must declare Q_OBJECT.
  template <typename Window>
  QList<Window*> Open() const {
    QList<Window*> found;
    for (QWidget* window : registry.Windows())
      if (auto* typed = qobject_cast<Window*>(window); typed && typed->isVisible()) found << typed;
    return found;
  }
};
