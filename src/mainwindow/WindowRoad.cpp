/*
 * Shows the steps of a rescan to the user through the main window: it runs the worker behind the
 * processing window, reports failures and left-out items, asks whether to go on, and refreshes
 * statuses after a store. Lists of skipped items and duplicates are compared with those in pShown,
 * so that an unchanged list is not shown again. Differs must be asked before Remember, because
 * Remember overwrites the record that Differs reads.
 */
#include "mainwindow/WindowRoad.h"

#include "app/App.h"
#include "database/zobDatabase.h"
#include "dialogs/DuplicatesListBox.h"
#include "dialogs/win_Changes.h"
#include "dialogs/win_DuplicateSubElements.h"
#include "dialogs/win_Errors.h"
#include "dialogs/win_Processing.h"
#include "dialogs/win_ProjectProcessingProblems.h"
#include "dialogs/win_SimpleWarningList.h"
#include "mainwindow/win_Main.h"
#include "model/records/DuplicateDescriptionSink.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "platform/DesktopActions.h"
#include "platform/KillableThread.h"
#include "platform/MessageBoxes.h"
#include "toolkit/CreateWindow.h"
#include "toolkit/ModalRunner.h"
#include "workflows/RescanAndStore.h"

#include <QPointer>

namespace {

// The duplicate members a change list left out, one text per row.
QStringList DuplicateRows(const zob_DB_SourceChanges& changes) {
  // Collects the rows as texts, so the list can be compared before a window is built for it.
  struct Rows : DuplicateDescriptionSink {
    QStringList rows;
    void AddRow(const QString& type, const QString& fullName) override { rows << type + QLatin1Char('\t') + fullName; }
  } sink;
  changes.AddDuplicateSubElementDescriptionsToListBox(sink);
  return sink.rows;
}

}  // namespace

WindowRoad::WindowRoad(win_Main& window, qint64 sourceID) : pWindow(window) {
  // Without a database pShown stays unset: a non-empty list then counts as new and nothing is
  // remembered.
  if (!window.pDB) return;
  App* app = App::Instance();
  pShown.emplace(app ? app->Prefs() : nullptr, window.pDB->DatabaseFile().path(), sourceID);
}

void WindowRoad::RunWorker(const std::shared_ptr<KillableThread>& worker) {
  // The worker uses the connection until the window has closed.
  pWindow.SetWorkerHoldsConnection(true);
  // A destructor clears the flag, so it is also cleared when the modal run throws.
  struct Release {
    win_Main& window;
    ~Release() { window.SetWorkerHoldsConnection(false); }
  } release{pWindow};
  worker->start();
  QPointer<win_Processing> processing = &win_Processing::Shared();
  processing->Setup(worker);
  ModalRunner::Run(*processing);
  // The thread must have ended before release gives the connection back at the end of the method.
  worker->wait();
}

void WindowRoad::RunStore(const std::function<void()>& store) {
  // A large store takes seconds: it runs behind the processing window.
  pWindow.RunOnConnectionWorker(store);
}

void WindowRoad::Tell(const QString& message, const QString& cause) {
  if (cause.isEmpty()) return MessageBoxes::current().ShowMessage(message);
  MessageBoxRequest request;
  request.message = message;
  request.explanation = cause;
  MessageBoxes::current().ShowBox(request);
}

void WindowRoad::TellList(const QString& title, const QString& info, const QStringList& lines) {
  CreateWindow<win_Errors>()->SetupAndShowModal(title, info, lines);
}

// The number of errors picks the form: with code 3, no error gives "Error loading changes (3).",
// one error is added below it after a blank line, and two or more go to a list window.
void WindowRoad::ScanFailed(int code, const QStringList& errors) {
  const QString message = QStringLiteral("Error loading changes (%1).").arg(code);
  if (errors.isEmpty()) return Tell(message);
  if (errors.size() == 1) return Tell(message + QStringLiteral("\n\n") + errors.first());
  TellList(QStringLiteral("ERROR"), QStringLiteral("Errors loading changes (%1).").arg(code), errors);
}

bool WindowRoad::ContinuePastProblems(const QString& problems) {
  auto window = CreateWindow<win_ProjectProcessingProblems>();
  window->SetupAndShowModal(problems);
  return window->WasContinue();
}

void WindowRoad::ReportLeftOut(const ScannedSource& scan) {
  const QStringList& skipped = scan.skippedExternalFiles;
  if (!skipped.isEmpty() && (!pShown || pShown->Differs(ShownScanLists::Kind::SkippedItems, skipped))) {
    CreateWindow<win_SimpleWarningList>()->SetupAndShowModal(
        QStringLiteral("Skipped External Items"),
        QStringLiteral("The following external items were skipped (not supported)"), skipped);
  }
  // An empty list is remembered too, which clears the old record: an item that goes away and later
  // returns is shown again.
  if (pShown) pShown->Remember(ShownScanLists::Kind::SkippedItems, skipped);
}

void WindowRoad::NoChanges(const ScannedSource& scan) {
  const QStringList duplicates = DuplicateRows(*scan.changes);
  // Duplicates already shown last time lead to the plain message, as if there were none.
  if (scan.changes->FoundDuplicateSubElements() &&
      (!pShown || pShown->Differs(ShownScanLists::Kind::DuplicateMembers, duplicates))) {
    auto window = CreateWindow<win_DuplicateSubElements>();
    // The window's list box is a sink as well, so the call that gave the rows above fills it.
    scan.changes->AddDuplicateSubElementDescriptionsToListBox(*window->lb_Duplicates);
    ModalRunner::Run(*window);
  } else {
    Tell(QStringLiteral("No changes found."));
  }
  if (pShown) pShown->Remember(ShownScanLists::Kind::DuplicateMembers, duplicates);
}

bool WindowRoad::AcceptChanges(const ScannedSource& scan) {
  // The review lists the duplicates beside the changes only when they are
  // not those the last scan showed.
  const QStringList duplicates = DuplicateRows(*scan.changes);
  const bool showDuplicates =
      !duplicates.isEmpty() && (!pShown || pShown->Differs(ShownScanLists::Kind::DuplicateMembers, duplicates));
  auto review = CreateWindow<win_Changes>();
  review->Setup(scan.changes, showDuplicates);
  ModalRunner::Run(*review);
  // Noted before the answer is read, so duplicates count as shown even when the changes are
  // refused.
  if (pShown) pShown->Remember(ShownScanLists::Kind::DuplicateMembers, duplicates);
  return review->WasOK();
}

void WindowRoad::ChangedMeanwhile(const ScannedSource&) {
  Tell(QStringLiteral("The database was changed by another program while the source was scanned. "
                      "Nothing was stored: rescan the source to review its changes again."));
}

// The two refreshes are independent: a stored rescan may call for both, one or neither.
void WindowRoad::Stored(const ScannedSource&, const StoredRescan& stored) {
  if (stored.scanDetails) pWindow.RefreshSourceStatuses();
  if (stored.updates) pWindow.UpdateDocSetStatuses(stored.updates);
}

void WindowRoad::NotMarkedBuilt(const QString&) {
  // As a flag that could not be cleared always was: the set keeps its
  // needs-rebuild status.
  DesktopActions::current().Beep();
}
