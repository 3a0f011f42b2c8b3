// Rescanning a source: the change-list thread behind the processing
// window, the review of its changes, storing the accepted ones and
// flagging the documentation sets that use the source.

#include "mainwindow/win_Main.h"

#include "app/App.h"
#include "changes/BuildChangeListThread.h"
#include "database/RescanStore.h"
#include "database/SourceSubFiles.h"
#include "database/zobDatabase.h"
#include "dialogs/DuplicatesListBox.h"
#include "dialogs/win_Changes.h"
#include "dialogs/win_DuplicateSubElements.h"
#include "dialogs/win_Errors.h"
#include "dialogs/win_Processing.h"
#include "dialogs/win_ProjectProcessingProblems.h"
#include "dialogs/win_SimpleWarningList.h"
#include "mainwindow/RightContainer.h"
#include "mainwindow/ShownScanLists.h"
#include "mainwindow/zobSideBarListBox.h"
#include "mainwindow/zobSourceItem.h"
#include "model/records/DuplicateDescriptionSink.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "platform/Base64Lines.h"
#include "platform/MessageBoxes.h"
#include "platform/SavedLocation.h"
#include "platform/TextCase.h"
#include "platform/sqlite/Transaction.h"
#include "projectreader/xojoProject_Core.h"
#include "toolkit/CreateWindow.h"
#include "toolkit/ModalRunner.h"

#include <QFileInfo>
#include <QPointer>
#include <optional>

namespace {

void ShowText(const QString& text) { MessageBoxes::current().ShowMessage(text); }

// A scan that ended without a project (1) or without a change list (2).
void ReportFailedScan(int code, const QStringList& errors) {
  const QString message = QStringLiteral("Error loading changes (%1).").arg(code);
  if (errors.isEmpty()) return ShowText(message);
  if (errors.size() == 1) return ShowText(message + QStringLiteral("\n\n") + errors.first());
  CreateWindow<win_Errors>()->SetupAndShowModal(QStringLiteral("ERROR"),
                                                QStringLiteral("Errors loading changes (%1).").arg(code), errors);
}

// The duplicate members a change list left out, one text per row.
QStringList DuplicateRows(const zob_DB_SourceChanges& changes) {
  struct Rows : DuplicateDescriptionSink {
    QStringList rows;
    void AddRow(const QString& type, const QString& fullName) override { rows << type + QLatin1Char('\t') + fullName; }
  } sink;
  changes.AddDuplicateSubElementDescriptionsToListBox(sink);
  return sink.rows;
}

void ShowSaveProblem(const QString& code) {
  ShowText(QStringLiteral("There was a problem trying to save the changes (code: %1). Please contact tech support.")
               .arg(code));
}

}  // namespace

bool win_Main::LoadChangesFromSource(const FileLocation& projectFile, qint64 sourceID) {
  if (!pDB) return false;
  std::shared_ptr<BuildChangeListThread> thread = NewBuildChangeListThread(projectFile, sourceID);
  if (!thread) return false;
  // A command line may write the database beside the window.
  const qint64 versionAtScan = RescanStore::DataVersion(*pDB);
  {
    // The worker uses the connection until the window has closed.
    SetWorkerHoldsConnection(true);
    struct Release {
      win_Main* window;
      ~Release() { window->SetWorkerHoldsConnection(false); }
    } release{this};
    thread->setStackSize(BuildChangeListThread::kStackSize);
    thread->start();
    QPointer<win_Processing> processing = &win_Processing::Shared();
    processing->Setup(thread);
    ModalRunner::Run(*processing);
    thread->wait();
  }
  if (thread->WasKilled()) return false;

  const auto project = thread->Project();
  const auto changes = thread->GetChangeList();
  if (!project || !changes) {
    ReportFailedScan(project ? 2 : 1, thread->Errors());
    return false;
  }

  if (project->HadProcessingError()) {
    auto problems = CreateWindow<win_ProjectProcessingProblems>();
    problems->SetupAndShowModal(project->ProcessingErrors(QStringLiteral("\n")));
    if (!problems->WasContinue()) return false;
  }
  // A list the source's last scan showed already is not shown again.
  App* app = App::Instance();
  ShownScanLists shown(app ? app->Prefs() : nullptr, pDB->DatabaseFile().path(), sourceID);
  const QStringList skipped = thread->GetSkippedExternalFiles();
  if (!skipped.isEmpty() && shown.Differs(ShownScanLists::Kind::SkippedItems, skipped)) {
    CreateWindow<win_SimpleWarningList>()->SetupAndShowModal(
        QStringLiteral("Skipped External Items"),
        QStringLiteral("The following external items were skipped (not supported)"), skipped);
  }
  shown.Remember(ShownScanLists::Kind::SkippedItems, skipped);
  const QStringList duplicates = DuplicateRows(*changes);

  // The manifest as it is now, after the dialogs; one gone records nothing.
  const auto scanDetails = [&]() -> std::optional<RescanStore::ScanDetails> {
    const QFileInfo manifest(projectFile.nativePath());
    if (!manifest.exists()) return std::nullopt;
    return RescanStore::ScanDetails{manifest.lastModified(), static_cast<quint64>(manifest.size())};
  };

  if (!changes->HasChanges()) {
    if (changes->FoundDuplicateSubElements() && shown.Differs(ShownScanLists::Kind::DuplicateMembers, duplicates)) {
      auto window = CreateWindow<win_DuplicateSubElements>();
      changes->AddDuplicateSubElementDescriptionsToListBox(*window->lb_Duplicates);
      ModalRunner::Run(*window);
    } else {
      ShowText(QStringLiteral("No changes found."));
    }
    shown.Remember(ShownScanLists::Kind::DuplicateMembers, duplicates);
    const auto details = scanDetails();
    if (details && SourceSubFiles::StoreUnchangedScan(pDB.get(), sourceID, project->ReadItemFiles(),
                                                      details->modification, details->size))
      RefreshSourceStatuses();
    return false;
  }

  {
    auto review = CreateWindow<win_Changes>();
    review->Setup(changes);
    ModalRunner::Run(*review);
    // The review lists the duplicates beside the changes.
    shown.Remember(ShownScanLists::Kind::DuplicateMembers, duplicates);
    if (!review->WasOK()) return false;
  }

  // The changes, the scan details and the sets' flags are one change: a
  // failure before the commit leaves all three as they were. A large store
  // takes seconds: it runs behind the processing window.
  const std::optional<RescanStore::ScanDetails> details = scanDetails();
  RescanStore::Outcome stored;
  RunOnConnectionWorker(
      [&] { stored = RescanStore::Save(*pDB, sourceID, project.get(), *changes, details, versionAtScan); });
  if (stored.changedMeanwhile) {
    ShowText(QStringLiteral("The database was changed by another program while the source was scanned. "
                            "Nothing was stored: rescan the source to review its changes again."));
    return false;
  }
  if (!stored.saved) {
    const QString step = stored.failedStep;
    ShowSaveProblem(step == Transaction::kCommitStep || step.isEmpty() ? QStringLiteral("cm") : step);
    return false;
  }
  if (stored.scanDetailsStored) RefreshSourceStatuses();
  UpdateDocSetStatuses(&stored.updates);
  return true;
}

void win_Main::RescanSelectedSourceFile() {
  if (!pDB) return;
  if (!textEquals(SideBarList()->GetSectionForSelectedItem(), kSourceFiles)) return;
  auto item = std::dynamic_pointer_cast<zobSourceItem>(SideBarList()->GetSelectedItem());
  if (!item) return;
  const qint64 sourceID = item->GetID();
  RowSetRef row = pDB->SQLSelect(QStringLiteral("SELECT name,saveInfo FROM sources WHERE id=") + QString::number(sourceID));
  if (pDB->Error() || !row || row->RowCount() != 1) return;
  const QString path =
      SavedLocation::FromData(DecodeBase64Lines(row->TextColumn(QStringLiteral("saveinfo")))).Resolve(SavedLocationBaseFolder());
  if (path.isEmpty()) return;
  // A rescan that stored nothing leaves the contents as the panel shows
  // them, unless another program wrote the file meanwhile.
  const std::shared_ptr<zobElementSet> shown = loadedContents.Find(sourceID, RescanStore::DataVersion(*pDB));
  const bool stored = LoadChangesFromSource(FileLocation(path), sourceID);
  struct Drop {
    std::shared_ptr<zobElementSet>& contents;
    ~Drop() { contents.reset(); }
  } drop{unchangedContents};
  if (!stored && shown && pDB && shown == loadedContents.Find(sourceID, RescanStore::DataVersion(*pDB)))
    unchangedContents = shown;
  SetupDetailsSourceContainer(cc_Content()->DetailsDummyContainer1(), sourceID);
}

std::unique_ptr<BuildChangeListThread> win_Main::NewBuildChangeListThread(const FileLocation& projectFile,
                                                                          qint64 sourceID) {
  // The thread shares the window's connection without owning it.
  std::shared_ptr<zobDatabase> db(pDB.get(), [](zobDatabase*) {});
  return std::make_unique<BuildChangeListThread>(projectFile, sourceID, db);
}
