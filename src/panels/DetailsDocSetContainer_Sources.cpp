// The documentation-set panel's sources: the rows the main window adds,
// adding sources through the chooser, removing one from the set, and
// editing what the set takes from one.

#include "panels/DetailsDocSetContainer.h"

#include "app/AppResources.h"
#include "database/DB_Routines.h"
#include "database/DocSetSourceRows.h"
#include "dialogs/win_AddToDocSet.h"
#include "dialogs/win_EditDocSetSource.h"
#include "elementsetlist/zobElementSetListBox.h"
#include "mainwindow/win_Main.h"
#include "mainwindow/zobDocSetItem.h"
#include "mainwindow/zobSideBarListBox.h"
#include "mainwindow/zobSourceItem.h"
#include "panels/BoundProgressBar.h"
#include "panels/MainWindowCalls.h"
#include "panels/PanelQuestions.h"
#include "platform/DesktopActions.h"
#include "platform/MessageBoxes.h"
#include "platform/SharedExceptions.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "platform/sqlite/Transaction.h"
#include "selection/zobElementSet.h"
#include "toolkit/CreateWindow.h"
#include "toolkit/ListBox.h"
#include "toolkit/ModalRunner.h"
#include "toolkit/ProgressBar.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kRemoveSourceFailed = QStringLiteral("There was an error attempting to remove the source.");
const QString kSaveFailed = QStringLiteral("There was an error attempting to save the changes");
const QString kLoadFailed = QStringLiteral("There was an error attempting to load the contents of the source.");

void Beep() { DesktopActions::current().Beep(); }

}  // namespace

// Cell 0 has no text; name, display name and folder name follow in cells 1 to 3, the positions the
// remove and edit methods use. The tag carries the source ID that HasSource looks for.
void DetailsDocSetContainer::AddSource(qint64 sourceID, const QString& name, const QString& displayName,
                                       const QString& folderName, bool hasUnacknowledgedChanges) {
  lb_Sources->AddRow({QString(), name, displayName, folderName});
  const int row = lb_Sources->LastIndex();
  lb_Sources->SetRowTag(row, sourceID);
  if (hasUnacknowledgedChanges) {
    // The picture is more than decoration: HasSourceWithUnacknowledgedChanges reads it as the mark
    // of unacknowledged changes. The count taken next to it is dropped through ForgetLeftOut once
    // the source is removed or its edit is saved.
    lb_Sources->SetRowPicture(row, AppResources::list_icon_bullet_blue_modified());
    CountLeftOut(sourceID);
  }
  // Comes last so that the warnings are worked out with the new row and its count in place.
  UpdateWarnings();
}

bool DetailsDocSetContainer::HasSource(qint64 sourceID) const {
  for (int row = 0; row < lb_Sources->RowCount(); ++row)
    if (lb_Sources->RowTag(row).toLongLong() == sourceID) return true;
  return false;
}

// Any row picture counts as a mark, so giving rows pictures for another purpose would change this
// answer and the status RemoveSelectedSource derives from it.
bool DetailsDocSetContainer::HasSourceWithUnacknowledgedChanges() const {
  for (int row = 0; row < lb_Sources->RowCount(); ++row)
    if (!lb_Sources->RowPicture(row).isNull()) return true;
  return false;
}

void DetailsDocSetContainer::lb_Sources_Change() {
  const bool selected = lb_Sources->SelectedCount() > 0;
  b_RemoveSource->setEnabled(selected);
  b_EditSource->setEnabled(selected);
}

// Same course as AddReferenced: offer what the set lacks, then let the main window add each chosen
// source. selectAll is passed through unchanged for every one of them.
void DetailsDocSetContainer::AddSource(bool selectAll) {
  win_Main* window = MainWindow();
  if (!window) return Beep();
  const auto items = window->GetSourceItems();
  auto chooser = CreateWindow<win_AddToDocSet>();
  chooser->setWindowTitle(QStringLiteral("Add Sources to Documentation Set"));
  for (const auto& item : items) {
    auto source = std::dynamic_pointer_cast<zobSourceItem>(item);
    if (!source || HasSource(source->GetID())) continue;
    chooser->lb_Items->AddRow({source->Name()});
    chooser->lb_Items->SetRowTag(chooser->lb_Items->LastIndex(), source->GetID());
  }
  ModalRunner::Run(*chooser);
  if (!chooser->WasAdd()) return;
  // Bound only after the chooser has been accepted, and kept until the method returns, so it spans
  // all the calls below.
  BoundProgressBar bound(pb_Sources);
  QList<qint64> ids;
  for (int row = 0; row < chooser->lb_Items->RowCount(); ++row)
    if (chooser->lb_Items->Selected(row)) ids.append(chooser->lb_Items->RowTag(row).toLongLong());
  // Two chosen sources pass false and then true as the last argument, marking the end of the
  // batch. With none selected the loop does not run and nothing changes.
  for (int i = 0; i < ids.size(); ++i)
    MainWindowCalls::AddDocSetSourceToSelectedDocSet(*window, ids[i], selectAll, i == ids.size() - 1);
}

void DetailsDocSetContainer::RemoveSelectedSource() {
  // The destructor refreshes the warnings on every way out, including the early returns. Being
  // declared first, the object is destroyed last, after the transaction has ended and the row has
  // gone.
  struct Warnings {
    DetailsDocSetContainer* panel;
    ~Warnings() { panel->UpdateWarnings(); }
  } warnings{this};

  SelectedRecord selected;
  if (!GetSelectedRecord(*lb_Sources, selected)) return;
  const int row = selected.row;
  const qint64 sourceID = selected.id;
  win_Main* window = selected.window;
  SQLiteDatabase* db = selected.db;
  if (!PanelQuestions::ConfirmRemoval(QStringLiteral("Really remove source: ") + lb_Sources->Cell(row, 1) + "?"))
    return;

  // Must be asked before the delete, since afterwards the contents it looks for are gone. The
  // answer decides below whether the set needs a new export.
  const bool hadContents = DB_Routines::DocSetSourceHasContents(db, pDocSetID, sourceID);
  Transaction transaction(*db);
  // Tells the two failures apart: false means the components were never deleted, true means the
  // failure came at the source's own row or later.
  bool selectionDeleted = false;
  const bool removed = transaction.Run([&] {
    // The components are deleted before the source they belong to, and a failure here stops the
    // second delete from being tried.
    if (!transaction.Step(QStringLiteral("dsc"), DB_Routines::DeleteDocSetSourceComponents(db, pDocSetID, sourceID)))
      return false;
    selectionDeleted = true;
    return transaction.Step(QStringLiteral("dss"), DB_Routines::DeleteDocSetSource(db, pDocSetID, sourceID));
  });
  // Nothing was changed when the transaction did not begin or the first
  // delete failed: only the message.
  if (!removed && !selectionDeleted) {
    MessageBoxes::current().ShowMessage(kRemoveSourceFailed);
    return;
  }
  if (removed) {
    lb_Sources->RemoveRow(row);
    ForgetLeftOut(sourceID);
  }

  // Worked out from the rows that remain, so it has to follow RemoveRow. If the only row with a
  // picture was just removed, the answer is false and the status is taken off; if another marked
  // row remains, the status stays.
  if (HasSourceWithUnacknowledgedChanges()) {
    window->AddStatusToSelectedDocSet(zobDocSetItem::eStatus::UnreviewedItems);
  } else {
    window->RemoveStatusFromSelectedDocSet(zobDocSetItem::eStatus::UnreviewedItems);
  }
  // A source that gave the set nothing leaves its export as it was, so only the side bar is
  // refreshed.
  if (hadContents) {
    window->SetDocSetNeedsExport(pDocSetID, true);
  } else {
    window->SideBarList()->RefreshPictures();
  }
  if (!removed) MessageBoxes::current().ShowMessage(kRemoveSourceFailed);
}

// Loads what the set leaves out and what it takes as two element sets, lets the dialog work on
// both, and on saving replaces the stored selection as a whole. openLeftOut opens the left-out
// side fully before the dialog is shown.
void DetailsDocSetContainer::EditSelectedSource(bool openLeftOut) {
  SelectedRecord selected;
  if (!GetSelectedRecord(*lb_Sources, selected)) return;
  const int row = selected.row;
  const qint64 sourceID = selected.id;
  win_Main* window = selected.window;
  SQLiteDatabase* db = selected.db;

  // Bound before the sets are loaded and held to the end, so it covers loading and saving alike.
  BoundProgressBar bound(pb_Sources);
  auto dialog = CreateWindow<win_EditDocSetSource>();
  std::shared_ptr<zobElementSet> leftOut;
  std::shared_ptr<zobElementSet> taken;
  try {
    leftOut = zobElementSet::Load(db, sourceID, pDocSetID, zobElementSet::NotInDocSet, false);
    taken = zobElementSet::Load(db, sourceID, pDocSetID, zobElementSet::InDocSet, false);
  } catch (const DatabaseOperationFailedException&) {
    // A partial set must never be written back over the stored selection.
    MessageBoxes::current().ShowMessage(kLoadFailed);
    return;
  }
  dialog->Setup(db, leftOut, taken);
  if (openLeftOut) {
    // Every level opened, down to the members: a row opened from the last
    // upwards leaves the rows above it where they were, and each pass opens
    // the rows the one before added.
    zobElementSetListBox& list = *dialog->lb_Unselected;
    // Repeats until a pass opens nothing. With folders nested three deep and all closed, passes
    // one to three open a level each and the fourth finds nothing and ends the loop.
    for (bool opened = true; opened;) {
      opened = false;
      // This row hides the outer one, which still names the row of lb_Sources and is used again
      // once the loop is over.
      for (int row = list.RowCount() - 1; row >= 0; --row)
        if (list.RowIsFolder(row) && !list.Expanded(row)) {
          list.SetExpanded(row, true);
          opened = true;
        }
    }
  }
  dialog->tf_DisplayName->setText(lb_Sources->Cell(row, 2));
  dialog->tf_FolderName->setText(lb_Sources->Cell(row, 3));
  ModalRunner::Run(*dialog);
  if (!dialog->WasSave()) return;

  const bool hadChanges = dialog->HadChanges();
  const QString displayName = dialog->tf_DisplayName->text();
  const QString folderName = dialog->tf_FolderName->text();
  // Declared outside the try block so that the check at the end can read it: an exception before
  // Run returns leaves it false and the message is shown.
  bool saved = false;
  try {
    Transaction transaction(*db);
    saved = transaction.Run([&] {
      // The old components are deleted first and the included set is written in their place. Both
      // happen in one transaction, so a failure in between does not leave the set without its
      // selection.
      if (!transaction.Step(QStringLiteral("dsc"), DB_Routines::DeleteDocSetSourceComponents(db, pDocSetID, sourceID)))
        return false;
      const std::shared_ptr<zobElementSet> included = dialog->GetIncludedSource();
      // A missing set is turned into a failed step, which ends the work before the next line would
      // dereference the null pointer.
      if (!transaction.Step(QStringLiteral("nis"), included != nullptr)) return false;
      if (!transaction.Step(QStringLiteral("cdc"), included->CreateDocSetContentsInDB(db, sourceID, pDocSetID)))
        return false;
      return transaction.Step(QStringLiteral("u"), DocSetSourceRows::WriteNames(*db, pDocSetID, sourceID, displayName,
                                                                                folderName));
    });
    // The row is updated only now, so a failed save leaves the old names and the picture in the
    // list.
    if (saved) {
      lb_Sources->SetCell(row, 2, displayName);
      lb_Sources->SetCell(row, 3, folderName);
      // Saving the dialog counts as acknowledging the changes. The empty picture takes the row out
      // of HasSourceWithUnacknowledgedChanges, and the main window is told the same below.
      lb_Sources->SetRowPicture(row, QPixmap());
      ForgetLeftOut(sourceID);
      if (hadChanges) window->SetDocSetNeedsExport(pDocSetID, true);
      window->SetDocSetSourceHasUnacknowledgedChanges(pDocSetID, sourceID, false);
    }
  } catch (const RuntimeException&) {
    // Rolled back by the transaction when it was still open; after the
    // commit only the status steps are cut short, with no message.
  }
  if (!saved) MessageBoxes::current().ShowMessage(kSaveFailed);
}
