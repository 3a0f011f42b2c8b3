#pragma once

#include "updateinfo/kova_LastCheckForAppUpdateInfo.h"
#include "app/MenuHandlers.h"
#include "platform/FileLocation.h"
#include "settings/kova_Preferences.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class QAction;
class QLocalServer;
class QLocalSocket;
class QLockFile;
class QMenu;
class QPixmap;
class QTimer;
class QWidget;
class kova_DocWindow;
class kova_RecentFileMenuItem;
class kova_PropertyCore;
class kova_WindowMenu;
class kova_AppVersionInfo;

// The reusable application base. It turns the application's events into a
// fixed start-up protocol: the open event asks the subclass a fixed series
// of questions, refuses to run when a required answer is missing, applies the
// single-instance policy, shows the splash, builds the menus, obtains the
// preferences, lets the subclass open and schedules the final set-up 50 ms
// later, which closes the splash and opens the documents that arrived.
//
// It is a QObject made after the QApplication: Start() posts the open event
// before the event loop runs, then the file arguments as open requests
// (none: one new-document request); aboutToQuit raises the close event and a
// change of the application state to active raises Activate.
//
// The subclass answers through the virtual event functions below; an event
// it does not answer yields the empty value of its result.
class kova_Application : public QObject, public MenuHandlerHost {
  Q_OBJECT

 public:
  enum class eMultipleInstanceAction : int {
    OnlyOneInstance = 1,           // a later launch is refused with a message
    OnlyOneInstancePassFiles = 2,  // a later launch hands its documents over
    MultipleInstancesAllowed = 3,  // no check
  };

  explicit kova_Application(QObject* parent = nullptr);
  ~kova_Application() override;

  // The application object made last and still alive; nullptr before.
  static kova_Application* Current();

  // Connects the application's events and posts the open event and then the
  // documents of the launch (`fileArguments`, paths as given) on the event
  // loop, so they run once QApplication::exec() has started.
  void Start(const QStringList& fileArguments);

  // --- The application's own events -----------------------------------------
  // The open event (the start-up protocol); ends the program with an
  // EndException where a step stops it.
  virtual void Event_Open();
  // The deferred final set-up, scheduled 50 ms after the open event; it
  // runs once, so a call made earlier takes the timer's place.
  void FinalSetup();
  // The close event: the update timer, Close, the instance socket and its
  // file, then the instance lock.
  virtual void Event_Close();

  // --- Cached identity -------------------------------------------------------
  QString GetAppIdentifier() const { return pAppIdentifier; }
  QString GetDisplayName() const { return pAppDisplayName; }
  QString GetCompanyName() const { return pCompanyName; }
  QString GetCompanyURL() const { return pCompanyURL; }
  // "start-end", or a single year when both are equal.
  QString GetCopyRightYearsText() const;
  QString GetOpenFileType() const { return pOpenFileType; }
  QString GetSaveFileType() const { return pSaveFileType; }
  QString GetSaveExtension() const { return pSaveExtension; }
  bool SplashWindowIsShowing() const { return pSplashWindowIsShowing; }
  bool OtherInstanceIsRunning() const { return pOtherInstanceIsRunning; }
  bool ReadyForNewAndOpenDocument() const { return pReadyForNewAndOpenDocument; }

  // Blanks become underscores; colons, slashes and backslashes hyphens.
  static QString CleanAppIdentifier(const QString& identifier);

  virtual std::shared_ptr<QPixmap> Get128x128IconImage();
  virtual bool WantsCreditsInAboutBox();
  virtual void ShowCredits();
  virtual void DoAboutWindow();
  virtual bool AppleAbout_Action();
  // Makes this application the active one with its front window raised.
  virtual void ComeToFront();
  // The application's quit request: closes every window, front first, and
  // ends the program unless a window refused to close.
  virtual void QuitRequest();

  // A file in this application's folder of the user's (the shared)
  // application-data folder; none for a blank name or identifier, a folder,
  // or (with LookUp) a missing file.
  virtual FileLocation GetFileInUserAppSupportSubfolderFolderItem(
      const QString& fileName, kova_Preferences::eOperationType operation);
  virtual FileLocation GetFileInSharedAppSupportSubfolderFolderItem(
      const QString& fileName, kova_Preferences::eOperationType operation);
  virtual std::shared_ptr<kova_PropertyCore> GetPref(const QString& key);
  virtual QString Preferences_GetStringPref(const QString& key);
  kova_Preferences* Prefs() const { return pPrefs.get(); }

  // Whether a quit request is closing the windows.
  bool IsQuitting() const { return pQuitting; }

  // --- Update check (off in this application: it names no address) --------
  // The running build's version, and whether it is a pre-release.
  virtual std::shared_ptr<kova_AppVersionInfo> RunningAppVersionInfo();
  virtual bool AppIsPrereleaseVersion();
  // Record a finished check in the status record and its file; nothing
  // without a record.
  virtual void ProcessFailedCheckForAppUpdates(const QDateTime& date);
  virtual void ProcessSuccessfulCheckForAppUpdates(const QDateTime& date);
  // Closes any earlier announcement and shows one for this version.
  virtual void ShowAppUpdatesAvailableWindow(std::shared_ptr<kova_AppVersionInfo> version, bool critical,
                                             const QString& downloadURL);
  // The handler of the item "AppleCheckForUpdates": a check that also
  // tells an up-to-date result.
  virtual bool AppleCheckForUpdates_Action();
  // Arms the check (timer, status record, first-run question) for an all
  // lower-case https address.
  void SetupCheckForAppUpdates();
  // Starts a check without telling an up-to-date result when one is due.
  void CheckIfNeedCheckForAppUpdates();
  const kova_LastCheckForAppUpdateInfo* LastCheckForAppUpdateInfo() const { return pLastCheckForAppUpdateInfo.get(); }
  QTimer* CheckForAppUpdatesNeededTimer() const { return pCheckForAppUpdatesNeededTimer.get(); }

  static inline const QString kCheckForAppUpdatesFrequencyKey = QStringLiteral("CheckForAppUpdatesFrequency");
  static inline const QString kAppUpdatesStatusFileName = QStringLiteral("CheckForAppUpdatesStatus.txt");
  static constexpr int kCheckForAppUpdatesPeriodMs = 28800000;  // 8 hours

  // --- Single instance -------------------------------------------------------
  // The folder of the instance lock and socket: the user's runtime folder.
  virtual QString InstanceFolder() const;
  QString OtherInstanceSocketPath() const;
  // Sends the message for a file (its file URL) or for a new document to the
  // running instance; false when that failed. The caller shows the message.
  bool HandOverFileToRunningInstance(const FileLocation& file);
  bool HandOverNewDocumentRequest();
  // Shows the failed hand-over's message and ends the program.
  [[noreturn]] void RefuseAfterFailedHandOver();

  // The hand-over messages: line feed, the payload, carriage return.
  static QByteArray FileHandOverMessage(const FileLocation& file);
  static QByteArray NewDocumentHandOverMessage();

  // --- Opening and creating documents ----------------------------------------
  virtual void Event_NewDocument();
  virtual void Event_OpenDocument(const FileLocation& file);
  // The handlers of the items "FileNew" and "FileOpen".
  virtual bool FileNew_Action();
  virtual bool FileOpen_Action();
  // Opens the file in a document window: the acceptance checks, then the
  // opening. True when a document window shows the file afterwards.
  virtual bool DoOpenDocument(const FileLocation& file);
  // The acceptance checks alone (ready, type by extension, the trash
  // question), for a caller that runs them before it closes a window: true
  // when the file may open.
  virtual bool DocumentMayOpen(const FileLocation& file);
  // The opening after the checks: the window that has the file comes to the
  // front, or a new one loads it. True when a window shows the file.
  virtual bool OpenAcceptedDocument(const FileLocation& file);
  // The open dialog; a chosen file comes back as an open request. True.
  virtual bool DoOpenFile();
  // The open document window of the file (paths compared exactly), or nullptr.
  virtual kova_DocWindow* WindowHasFile(const FileLocation& file);
  static bool IsInTrash(const FileLocation& file);

  // --- Menus ------------------------------------------------------------------
  // The Window menu, the Open Recent submenu (only after a "FileOpen" item),
  // the File menu's Close, Save and Save As items, the Help menu; each works
  // on the application's menu bar and does nothing without one.
  virtual void BuildWindowMenu();
  virtual void SetupOpenRecentMenu();
  virtual void SetupFileMenus();
  virtual void BuildHelpMenu();
  virtual void EnableFileSaveMenu(bool enable);
  virtual void EnableFileSaveAsMenu(bool enable);
  virtual void EnableFileCloseMenu(bool enable);
  // The application's part of the enabling pass: rebuilds the Window menu,
  // enables Clear Menu when there is something to clear, raises
  // EnableMenuItems.
  void Event_EnableMenuItems() override;
  virtual bool WindowShouldBeInMacWindowMenu(QWidget* window);

  // --- Recent items ------------------------------------------------------------
  virtual QString GetRecentStorageFileName();
  virtual int NumberOfRecentItemsToDisplay();
  virtual void LoadRecentMenuFromFile();
  virtual void FlushRecentMenuToFile();
  virtual void AddRecentItem(const FileLocation& file);
  virtual void RemoveRecentItem(kova_RecentFileMenuItem* entry);
  virtual void RemoveRecentItem(const QString& name, const QByteArray& saveInfo, const QString& shellPath);
  virtual void ClearOpenRecentMenu();
  virtual void OpenRecentItem(kova_RecentFileMenuItem* entry);
  virtual void HandleMissingRecentFile(kova_RecentFileMenuItem* entry);

 protected:
  // --- Events raised to the subclass ---------------------------------------
  virtual void AddToHelpMenu(QMenu* /*helpMenu*/) {}
  virtual void Activate() {}
  virtual void Close() {}
  virtual kova_DocWindow* CreateDocumentWindow() { return nullptr; }
  virtual bool CreateDocumentWindowFailed() { return false; }
  virtual void EnableMenuItems() {}
  virtual bool HandleSpecialFile(const FileLocation& /*file*/) { return false; }
  virtual std::unique_ptr<kova_Preferences> InitializePrefs() { return nullptr; }
  virtual void NewDocumentFinished(kova_DocWindow* /*window*/) {}
  virtual void Open() {}
  virtual void PostFinalSetup() {}
  virtual void PreFinalSetup(QList<FileLocation>& /*filesToOpen*/) {}
  virtual bool ProcessFileNowRatherThanQueueingForFinalSetup(const FileLocation& /*file*/) { return false; }
  virtual QString ProvideAppDisplayName() { return QString(); }
  virtual QString ProvideAppIdentifier() { return QString(); }
  virtual QString ProvideCheckForUpdatesURL() { return QString(); }
  virtual QString ProvideCompanyName() { return QString(); }
  virtual QString ProvideCompanyURL() { return QString(); }
  virtual qint64 ProvideCopyrightYearEnd() { return 0; }
  virtual qint64 ProvideCopyrightYearStart() { return 0; }
  virtual bool ProvideIsDocumentBased() { return false; }
  virtual int ProvideMultipleInstanceAction() { return 0; }
  virtual QString ProvideOpenFileType() { return QString(); }
  virtual QString ProvideSaveExtensionWithDot() { return QString(); }
  virtual QString ProvideSaveFileType() { return QString(); }
  virtual bool WantsNewDocumentOnLaunch() { return false; }
  virtual bool WantsOpenRecentMenu() { return false; }
  virtual bool WantsSplash() { return false; }
  virtual bool WantsWindowMenuForNonDocumentBasedMacApp() { return false; }

  // --- Update-check steps ---------------------------------------------------
  void CheckAndAskForCheckForAppUpdatesPreference();
  void CheckForAppUpdates(bool notify);
  void Handle_CheckForAppUpdatesNeeded();
  FileLocation GetAppUpdatesStatusFileFolderItem();
  void CreateOrLoadAppUpdatesStatusFile();
  void UpdateAppUpdatesStatusFile();

  // --- Platform steps a test subclass may replace ---------------------------
  // Shows the splash window without waiting; whether one was shown.
  virtual bool ShowSplashWindow();
  // Closes every open splash window.
  virtual void CloseSplashWindows();
  // Stops the program: "Internal Application error.", then exit code 0.
  [[noreturn]] void StopWithInternalError();
  // Ends the program with the exit code (an EndException).
  [[noreturn]] void Quit(int exitCode);
  // Milliseconds from the open event to the final set-up.
  static constexpr int kFinalSetupDelayMs = 50;
  // How long a later instance waits for the running one to answer.
  static constexpr int kHandOverWaitMs = 5000;

  // The instance guard (applied in the open event).
  void ApplyInstancePolicy(int policy);
  bool TryAndGetMutex();
  void StartListening();
  void OtherInstanceConnection();
  void OtherInstanceSocketDataAvailable(QLocalSocket* socket);
  void OtherInstanceFilePathReceived(const QByteArray& message);
  void OtherInstanceSocketError(QLocalSocket* socket);

  // Fields, as the base keeps them.
  QString pAppDisplayName;
  QString pAppIdentifier;
  std::unique_ptr<QTimer> pCheckForAppUpdatesNeededTimer;  // none while the check is off
  QPointer<QAction> pClearOpenRecentMenuItem;
  QString pCompanyName;
  QString pCompanyURL;
  qint64 pCopyrightYearEnd = 0;
  qint64 pCopyrightYearStart = 0;
  QPointer<QAction> pFileCloseMenu;
  QPointer<QAction> pFileSaveAsMenu;
  QPointer<QAction> pFileSaveMenu;
  QList<FileLocation> pFilesToOpenDuringFinalSetup;  // arrivals at the front
  bool pIsDocumentBased = false;
  std::unique_ptr<kova_LastCheckForAppUpdateInfo> pLastCheckForAppUpdateInfo;  // none while the check is off
  std::unique_ptr<QLockFile> pMutex;
  QString pOpenFileType;
  QPointer<QMenu> pOpenRecentMenu;
  QHash<QLocalSocket*, QByteArray> pOtherInstanceData;  // one receive buffer per connection
  bool pOtherInstanceIsRunning = false;
  bool pQuitting = false;  // set by the quit request while it closes the windows
  std::unique_ptr<QLocalServer> pOtherInstanceSocket;
  FileLocation pOtherInstanceSocketFile;
  std::unique_ptr<kova_Preferences> pPrefs;
  bool pReadyForNewAndOpenDocument = false;
  QString pSaveExtension;
  QString pSaveFileType;
  bool pSplashWindowIsShowing = false;
  qint64 pUntitledWindowCount = 0;
  bool pUsesWindowMenu = false;
  kova_WindowMenu* pWindowMenu = nullptr;

 private:
  void ConnectApplicationEvents();

  bool finalSetupStarted = false;

  // Opening and creating documents
  void OpenExistingFile(const FileLocation& file);
  void CreateNewDocument(const FileLocation& file);
  // A document window from CreateDocumentWindow with its open event run, or
  // nullptr after the failure handling.
  kova_DocWindow* NewDocumentWindow();
  // The recent entries above the separator, top first.
  QList<kova_RecentFileMenuItem*> RecentEntries() const;
};
