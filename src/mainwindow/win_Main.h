#pragma once

#include "app/DatabaseWindow.h"
#include "mainwindow/LoadedSourceContents.h"
#include "model/records/DocSetStatusUpdate.h"
#include "toolkit/kova_SideBarListBox.h"

#include <QByteArray>
#include <QDateTime>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class BuildChangeListThread;
class BuildDocFilesThread;
class DetailsDummyContainer;
class FilterPanel;
class LeftContainer;
class QLabel;
class QTimer;
class RightContainer;
class SQLiteDatabase;
class SourceContentsLoader;
class SourcePanel;
struct SourceRowFacts;
class zobDatabase;
class zobDocSetOptions;
class zobElementSet;
class zobSideBarItem;
class zobSideBarListBox;
namespace ItemNames {
enum class Kind;
}

// The window of one open document database. It opens the database its file
// names and owns the connection until it closes; the side bar lists the
// sources, filters and documentation sets with their status pictures, and
// the details area shows the selected item's panel, built a moment after
// the selection changed. The panels reach the database through the
// window's operations.
class win_Main : public DatabaseWindow {
  Q_OBJECT

 public:
  // An empty window: the three side-bar sections and no database.
  explicit win_Main(QWidget* parent = nullptr);
  ~win_Main() override;

  // --- Opening, activation, closing ------------------------------------------
  bool LoadFromFile(const FileLocation& file) override;
  QString GetFilePath() const override;
  void Show() override;
  SQLiteDatabase* GetDB() const;
  void AppWasActivated() override;
  void TemplatesChanged() override;

  // True while the selected item's panel is still to be built.
  bool DetailsSetupPending() const;

  // --- Side bar ----------------------------------------------------------------
  kova_SideBarListBox::Items GetSourceItems() const;
  kova_SideBarListBox::Items GetDocSetItems() const;

  // The plus and minus buttons.
  virtual void ChooseAndAddItem();
  virtual void RemoveSelectedItem();

  // --- Filters and renaming ----------------------------------------------------
  // Stores the panel's filter when it differs from the one loaded.
  void SaveFilterChanges(FilterPanel* panel);
  void RenameSelectedDocSet();
  void RenameSelectedFilter();
  // Replaces the set's stored options; the flag also marks it for a rebuild.
  void SaveDocSetBasicInfo(qint64 docSetID, const std::shared_ptr<zobDocSetOptions>& options,
                           bool markNeedsExport);

  // --- Adding --------------------------------------------------------------------
  void AddSourceFile(bool scanAtOnce, bool createMatchingDocSet);
  void AddFilter(const QString& name);
  void AddDocSet(const QString& name, qint64 sourceID);
  void AddDocSetSourceToSelectedDocSet(qint64 sourceID, bool includeContents, bool rebuild);
  void AddOtherReferencedToSelectedDocSet(qint64 otherDocSetID, bool rebuild);

  // --- Removing --------------------------------------------------------------------
  // The sender is the panel whose button asked, or nullptr; it is not read.
  void RemoveSelectedSourceFile(QObject* sender);
  void RemoveContentsFromSelectedSourceFile();

  // --- Relocating ------------------------------------------------------------------
  void ChooseNewFileForSelectedSourceFile(QObject* sender);
  void UseNewLocationForSelectedSourceFile(QObject* sender);

  // --- Rescanning and building -------------------------------------------------------
  // Scans the project and stores the changes the user accepts; true when
  // changes were stored.
  bool LoadChangesFromSource(const FileLocation& projectFile, qint64 sourceID);
  void RescanSelectedSourceFile();
  void BuildDocumentatonForSelectedDocSet(bool preview, bool revealFolders);
  // True when the build finished successfully; otherwise `failureCause`,
  // when given, receives the build's cause of failure (possibly empty).
  bool BuildDocFiles(const FileLocation& outputFolder, bool preview, bool revealFolders,
                     QString* failureCause = nullptr);

  // --- Statuses ----------------------------------------------------------------
  void SetDocSetNeedsExport(qint64 docSetID, bool flag);
  void SetDocSetSourceHasUnacknowledgedChanges(qint64 docSetID, qint64 sourceID, bool flag);
  void AddStatusToSelectedDocSet(qint64 status);
  void RemoveStatusFromSelectedDocSet(qint64 status);

  // --- Controls ------------------------------------------------------------------
  LeftContainer* cc_SideBar() const { return sideBar; }
  RightContainer* cc_Content() const { return content; }
  QLabel* l_Loading() const { return loading; }
  zobSideBarListBox* SideBarList() const;

  // The side-bar sections, as created.
  static const QString kSourceFiles;
  static const QString kFilters;
  static const QString kDocumentationSets;

 protected:
  // The base's close and save hooks: the shown panel goes before the base
  // decides on the close, and a database, written as it is edited, has
  // nothing left to save.
  bool DoCancelClose() override;
  bool DoSave(const FileLocation& file) override;
  int DoSaveAs() override;

  // The set-ups of the three sections' panels, which the details host
  // dispatches to.
  virtual void SetupDetailsSourceContainer(DetailsDummyContainer* host, qint64 sourceID);
  virtual void SetupDetailsFilterContainer(DetailsDummyContainer* host, qint64 filterID);
  virtual void SetupDetailsDocSetContainer(DetailsDummyContainer* host, qint64 docSetID);

  void Open() override;
  // The menu items of the side bar's and the shown panel's buttons, enabled
  // as those buttons are; "Close" stays on, as the base leaves it.
  void EnableMenuItems() override;
  void closeEvent(QCloseEvent* event) override;
  // "Untitled" while no file has given the window its title.
  void UpdateTitle() override;

  // The side bar's events.
  void cc_SideBar_ItemSelectionChanged(const QString& sectionName, const std::shared_ptr<kova_SideBarItem>& item);
  void cc_SideBar_RefreshButtonPressed();
  void cc_SideBar_InfoButtonPressed();

  std::unique_ptr<zobDatabase> pDB;

 private:
  // Once the window has closed: the loads and timers stopped, the panel,
  // the connection and the side bar closed.
  void Event_Close();
  void FinishSetupDetailsContainer();
  void FixContents();
  void RemoveSelectedDocSet();
  void RemoveSelectedFilter();

  // The status rule of a source's project file.
  qint64 GetSourceStatus(const QByteArray& saveInfo, const QString& path, const QDateTime& modification,
                         quint64 size, const QDateTime& lastUpdate) const;
  // The status of a stored source: the rule above on its row, and when that
  // finds it up to date, the item files its last stored scan recorded
  // (contents changed when one of them changed). A source with none
  // recorded is rated by the rule alone.
  qint64 GetStoredSourceStatus(qint64 sourceID, const SourceRowFacts& facts) const;
  QPixmap GetSourceStatusPicture(const QByteArray& saveInfo, const QString& path, const QDateTime& modification,
                                 quint64 size, const QDateTime& lastUpdate) const;
  // The set's side-bar row after its rebuild mark was written; a beep when
  // it has none.
  void ShowDocSetNeedsExport(qint64 docSetID, bool flag);

  QTimer* pSetupDetailsTimer = nullptr;

  // The rename dialog and the new name written to the item's row; true when
  // the new name was stored.
  bool RenameSelectedItem(const zobSideBarItem& item, const QString& section, const QString& kindText,
                          ItemNames::Kind kind, const QString& messageNoun, const QString& executeFailure);
  // The open dialog and the rewrite of the source's file; failures shown.
  void ChooseAndStoreNewFile(qint64 sourceID);
  struct Removal;
  void RemoveSelected(const Removal& removal);
  // Registers the window's handlers of the Database menu's items.
  void AddMenuHandlers();

 protected:

  // The worker threads of the rescan and the build; tests make scripted ones.
  virtual std::unique_ptr<BuildChangeListThread> NewBuildChangeListThread(const FileLocation& projectFile,
                                                                          qint64 sourceID);
  virtual std::unique_ptr<BuildDocFilesThread> NewBuildDocFilesThread(qint64 docSetID,
                                                                      const FileLocation& outputFolder);

 private:
  // The window's answers on the road of a rescan and a build.
  friend class WindowRoad;
  // The tests' view of the workings below.
  friend struct MainWindowPeer;

  // Held while a worker thread uses the connection (the rescan's, the
  // build's and the stores' modal waits): activation then touches nothing,
  // a finished contents load waits, and a close is put off until the
  // worker is done and no modal window is left.
  void SetWorkerHoldsConnection(bool held);

  // The details host: the selected item's panel, built a moment after the
  // selection changed.
  void SetupDetailsContainer(const QString& sectionName, const std::shared_ptr<zobSideBarItem>& item);
  void ClearDetailsContainer();

  // The side bar's rows, read again from the database with the selection
  // kept across the reload.
  void SaveSidebarSelection();
  void RestoreSidebarSelection();
  void UpdateSourceFilesFromDB();
  void UpdateFiltersFromDB();
  void UpdateDocSetsFromDB();

  // The status pictures of the side bar's rows.
  void RefreshSourceStatuses();
  qint64 GetDocSetStatus(SQLiteDatabase* db, qint64 docSetID, bool needsExport) const;
  void UpdateDocSetStatuses(const DocSetStatusUpdates* updates);

  qint64 pSavedSidebarSelectedItemDBID = 0;
  QString pSavedSidebarSelectedSectionName;
  std::shared_ptr<zobSideBarItem> pSetupDetails_Item;
  QString pSetupDetails_SectionName;

  // Closes the connection and the window after a failed load.
  void AbandonLoad();
  void PlaceDetailsArea(bool inView);
  // The source's contents loaded on a thread of their own while the panel
  // shows "Loading..."; a load a newer one replaced, or that finds the
  // panel gone or the database written meanwhile, is not shown.
  void StartContentsLoad(const QPointer<SourcePanel>& panel, qint64 sourceID);
  void ContentsLoaded(SourceContentsLoader* loader, const QPointer<SourcePanel>& panel, quint64 ticket,
                      std::pair<qint64, qint64> stamp);
  // What tells whether the database was written since: the data version
  // (other connections' commits) and this connection's own changes.
  std::pair<qint64, qint64> WriteStamp();
  // Ends every load and waits for its thread.
  void StopContentsLoads();
  // Runs the work on a worker over the window's connection while the
  // processing window shows (its Cancel off: the work ends by itself), the
  // details set-up held until it is done; raises again what the work raised.
  void RunOnConnectionWorker(const std::function<void()>& work);
  // The close put off while a worker held the connection.
  void CloseOnceIdle();

  LeftContainer* sideBar = nullptr;
  RightContainer* content = nullptr;
  QLabel* loading = nullptr;
  QTimer* fixContentsTimer = nullptr;
  bool workerHoldsConnection = false;
  bool closeAfterWorker = false;
  bool closeHandled = false;
  bool openedWide = false;
  LoadedSourceContents loadedContents;
  // Given to the next source panel of that source instead of a load.
  std::shared_ptr<zobElementSet> unchangedContents;
  std::vector<std::unique_ptr<SourceContentsLoader>> contentsLoads;
  // Loads that finished while a worker held the connection, looked at after.
  struct FinishedContentsLoad {
    SourceContentsLoader* loader;
    QPointer<SourcePanel> panel;
    quint64 ticket;
    std::pair<qint64, qint64> stamp;
  };
  std::vector<FinishedContentsLoad> contentsLoadsAwaitingConnection;
  quint64 contentsTicket = 0;  // the load whose contents may still show
};
