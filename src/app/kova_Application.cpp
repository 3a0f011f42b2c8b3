/*
 * Runs the application from launch to quit. Start queues Event_Open, which collects and checks the
 * application's settings, builds menus and preferences and schedules FinalSetup; that opens the
 * waiting files and ends the application if no window is visible. Stopping is done by Quit, which
 * throws, so nothing after such a call runs. Callbacks from Qt go through Guard::Run, whose false
 * answer tells Start that the launch was stopped.
 */
#include "app/kova_Application.h"

#include "app/AppWindows.h"
#include "platform/Guard.h"
#include "platform/MessageBoxes.h"
#include "platform/RuntimeException.h"
#include "settings/kova_PropertyCore.h"
#include "toolkit/WindowRegistry.h"

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace {

kova_Application* gCurrent = nullptr;

const QString kInternalErrorText = QStringLiteral("Internal Application error.");

bool IsBlank(const QString& text) { return text.trimmed().isEmpty(); }

}  // namespace

// The object made last becomes the current one.
kova_Application::kova_Application(QObject* parent) : QObject(parent) { gCurrent = this; }

kova_Application::~kova_Application() {
  // An older object must not clear the pointer to a newer one.
  if (gCurrent == this) gCurrent = nullptr;
}

kova_Application* kova_Application::Current() { return gCurrent; }

void kova_Application::ConnectApplicationEvents() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!app) return;
  // Passing this as the context ends the connection when the object is destroyed.
  connect(app, &QCoreApplication::aboutToQuit, this, [this] { Guard::Run([this] { Event_Close(); }); });
  connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) Guard::Run([this] { Activate(); });
  });
}

void kova_Application::Start(const QStringList& fileArguments) {
  ConnectApplicationEvents();
  // The zero delay puts the launch off until the event loop runs. The list is captured by value
  // because the caller's may be gone by then.
  QTimer::singleShot(0, this, [this, fileArguments] {
    // A stopped start-up ends here: the documents of the launch are not asked for.
    if (!Guard::Run([this] { Event_Open(); })) return;
    if (fileArguments.isEmpty()) {
      Guard::Run([this] { Event_NewDocument(); });
      return;
    }
    for (const QString& path : fileArguments) {
      const FileLocation file(path);
      // When one document stops the launch, the rest are not opened.
      if (!Guard::Run([this, file] { Event_OpenDocument(file); })) return;
    }
  });
}

// Takes the settings in a fixed order and stops at the first unusable one, so the menus, the
// preferences and Open() run only after every check has passed.
void kova_Application::Event_Open() {
  pIsDocumentBased = ProvideIsDocumentBased();

  // Judged before cleaning, which would turn blanks into underscores.
  const QString identifier = ProvideAppIdentifier();
  pAppIdentifier = CleanAppIdentifier(identifier);
  if (IsBlank(identifier)) StopWithInternalError();

  pAppDisplayName = ProvideAppDisplayName();
  if (IsBlank(pAppDisplayName)) StopWithInternalError();

  ApplyInstancePolicy(ProvideMultipleInstanceAction());

  if (pIsDocumentBased) {
    pOpenFileType = ProvideOpenFileType();
    if (IsBlank(pOpenFileType)) StopWithInternalError();
    pSaveFileType = ProvideSaveFileType();
    if (IsBlank(pSaveFileType)) StopWithInternalError();
    pSaveExtension = ProvideSaveExtensionWithDot();
    if (IsBlank(pSaveExtension)) StopWithInternalError();
  }

  pCompanyName = ProvideCompanyName();
  if (IsBlank(pCompanyName)) StopWithInternalError();
  pCompanyURL = ProvideCompanyURL();
  if (IsBlank(pCompanyURL)) StopWithInternalError();

  pCopyrightYearStart = ProvideCopyrightYearStart();
  // Unlike a blank text, a year that is too low ends the application without a message: 1989
  // quits, 1990 passes.
  if (pCopyrightYearStart < 1990) Quit(0);
  pCopyrightYearEnd = ProvideCopyrightYearEnd();
  if (pCopyrightYearEnd < 1990) Quit(0);

  if (!pOtherInstanceIsRunning && WantsSplash()) pSplashWindowIsShowing = ShowSplashWindow();

  pUsesWindowMenu = pIsDocumentBased || WantsWindowMenuForNonDocumentBasedMacApp();
  if (pUsesWindowMenu) BuildWindowMenu();

  if (pIsDocumentBased && WantsOpenRecentMenu() && !IsBlank(pAppIdentifier)) SetupOpenRecentMenu();

  SetupFileMenus();
  BuildHelpMenu();

  // Preferences that were already set are kept.
  if (!pPrefs) pPrefs = InitializePrefs();

  SetupCheckForAppUpdates();

  Open();

  // A timer lets this method return first, so Start can go on to ask for the launch documents.
  QTimer::singleShot(kFinalSetupDelayMs, this, [this] { Guard::Run([this] { FinalSetup(); }); });
}

void kova_Application::FinalSetup() {
  // Only the first call gets false back and goes on; later calls return at once.
  if (std::exchange(finalSetupStarted, true)) return;
  CloseSplashWindows();
  pSplashWindowIsShowing = false;

  // Comes after the splash windows are closed and before any waiting file is opened.
  if (pOtherInstanceIsRunning) Quit(0);

  PreFinalSetup(pFilesToOpenDuringFinalSetup);

  pReadyForNewAndOpenDocument = true;

  bool passedOn = false;
  while (!pFilesToOpenDuringFinalSetup.isEmpty()) {
    // Taken from the end, so A, B, C are opened as C, B, A. Each file leaves the list before it is
    // handled, and files added meanwhile are picked up by the same loop.
    const FileLocation file = pFilesToOpenDuringFinalSetup.takeLast();
    if (!HandleSpecialFile(file)) {
      DoOpenDocument(file);
      passedOn = true;
    }
  }

  // Files dealt with by HandleSpecialFile do not count as passed on, so a launch with only such
  // files can still get a new document.
  if (!passedOn && WantsNewDocumentOnLaunch()) Event_NewDocument();

  PostFinalSetup();

  CheckIfNeedCheckForAppUpdates();

  // Without a global menu bar an application with no window open cannot be
  // reached any more.
  bool anyWindow = false;
  // Without a registry no window is counted and the application quits.
  if (WindowRegistry* registry = WindowRegistry::Current())
    for (QWidget* window : registry->Windows()) anyWindow = anyWindow || window->isVisible();
  if (!anyWindow) Quit(0);
}

// Gives "1999-2004" for two different years and "2004" when both are 2004.
QString kova_Application::GetCopyRightYearsText() const {
  if (pCopyrightYearStart == pCopyrightYearEnd) return QString::number(pCopyrightYearStart);
  return QString::number(pCopyrightYearStart) + QLatin1Char('-') + QString::number(pCopyrightYearEnd);
}

// Replaces characters that cause trouble in file and folder names: "My App/2" becomes "My_App-2".
QString kova_Application::CleanAppIdentifier(const QString& identifier) {
  QString cleaned = identifier;
  cleaned.replace(QLatin1Char(' '), QLatin1Char('_'));
  cleaned.replace(QLatin1Char(':'), QLatin1Char('-'));
  cleaned.replace(QLatin1Char('/'), QLatin1Char('-'));
  cleaned.replace(QLatin1Char('\\'), QLatin1Char('-'));
  return cleaned;
}

std::shared_ptr<QPixmap> kova_Application::Get128x128IconImage() { return nullptr; }

bool kova_Application::WantsCreditsInAboutBox() { return false; }

void kova_Application::ShowCredits() {}

void kova_Application::DoAboutWindow() {
  if (AppWindows* windows = AppWindows::current()) windows->ShowAbout();
}

// Answers true even when there is no AppWindows to show anything, so the command counts as dealt
// with.
bool kova_Application::AppleAbout_Action() {
  DoAboutWindow();
  return true;
}

void kova_Application::ComeToFront() {
  WindowRegistry* registry = WindowRegistry::Current();
  QWidget* front = registry ? registry->FrontWindow() : nullptr;
  if (!front) return;
  front->raise();
  front->activateWindow();
}

void kova_Application::QuitRequest() {
  // Holds while the windows are asked to close and is taken back at the first refusal. Windows
  // closed before that stay closed.
  pQuitting = true;
  if (WindowRegistry* registry = WindowRegistry::Current()) {
    for (QWidget* window : registry->Windows())
      if (window->isVisible() && !window->close()) {
        pQuitting = false;
        return;
      }
  }
  Quit(0);
}

namespace {

// The file of that name in the application's folder found by `findFolder`.
using FolderLookUp = FileLocation (*)(const QString&, kova_Preferences::eOperationType);
// Gives an empty location for a blank name or identifier, a missing folder, or a folder that bears
// the file's name. With CreateIfMissing a file that does not exist yet is returned as a location
// only; writing it is up to the caller.
FileLocation FileInAppFolder(FolderLookUp findFolder, const QString& identifier, const QString& fileName,
                             kova_Preferences::eOperationType operation) {
  if (IsBlank(fileName) || IsBlank(identifier)) return FileLocation();
  const FileLocation folder = findFolder(identifier.trimmed(), operation);
  if (folder.isNone()) return FileLocation();
  const FileLocation file = folder.child(fileName);
  if (file.exists()) return file.isFolder() ? FileLocation() : file;
  return operation == kova_Preferences::eOperationType::CreateIfMissing ? file : FileLocation();
}

}  // namespace

FileLocation kova_Application::GetFileInUserAppSupportSubfolderFolderItem(
    const QString& fileName, kova_Preferences::eOperationType operation) {
  // The user and shared look-ups differ only in the function that finds the folder.
  return FileInAppFolder(&kova_Preferences::GetUserAppSupportSubFolderFolderItem, pAppIdentifier, fileName,
                         operation);
}

FileLocation kova_Application::GetFileInSharedAppSupportSubfolderFolderItem(
    const QString& fileName, kova_Preferences::eOperationType operation) {
  return FileInAppFolder(&kova_Preferences::GetSharedAppSupportSubFolderFolderItem, pAppIdentifier, fileName,
                         operation);
}

// Before the preferences exist the answer is nullptr, so callers must check it; the string look-up
// below gives an empty text instead.
std::shared_ptr<kova_PropertyCore> kova_Application::GetPref(const QString& key) {
  return pPrefs ? pPrefs->GetProperty(key) : nullptr;
}

QString kova_Application::Preferences_GetStringPref(const QString& key) {
  return pPrefs ? pPrefs->GetStringPref(key) : QString();
}

bool kova_Application::ShowSplashWindow() {
  AppWindows* windows = AppWindows::current();
  return windows && windows->ShowSplash();
}

void kova_Application::CloseSplashWindows() {
  AppWindows* windows = AppWindows::current();
  if (!windows) return;
  // A splash screen is not a counted window, so the registry does not list
  // it: every top-level widget is looked at.
  const QWidgetList open = QApplication::topLevelWidgets();
  // Closing may change Qt's own list of windows, so the loop goes over the copy taken above.
  for (QWidget* window : open)
    if (windows->IsSplash(window)) window->close();
}

// Does not return, because Quit throws; callers can rely on the checked value afterwards.
void kova_Application::StopWithInternalError() {
  MessageBoxes::current().ShowMessage(kInternalErrorText);
  Quit(0);
}

// Leaves by exception, which destroys local objects on the way up. Something further up the call
// chain has to catch EndException and end the program with the code.
void kova_Application::Quit(int exitCode) { throw EndException(exitCode); }
