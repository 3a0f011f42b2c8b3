// The documentation-set panel's referenced sets: the rows the main window
// adds, adding references through the chooser, removing one, and editing
// the path of one.

#include "panels/DetailsDocSetContainer.h"

#include "database/DB_Routines.h"
#include "database/ReferencedDocSetRows.h"
#include "dialogs/win_AddToDocSet.h"
#include "dialogs/win_EditOtherReferencedDocSet.h"
#include "mainwindow/win_Main.h"
#include "mainwindow/zobDocSetItem.h"
#include "mainwindow/zobSideBarListBox.h"
#include "panels/MainWindowCalls.h"
#include "panels/PanelQuestions.h"
#include "platform/DesktopActions.h"
#include "platform/MessageBoxes.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "platform/sqlite/Transaction.h"
#include "toolkit/CreateWindow.h"
#include "toolkit/ListBox.h"
#include "toolkit/ModalRunner.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

void Beep() { DesktopActions::current().Beep(); }

// Sets the export flag before refreshing the side bar, so that the pictures are refreshed with the
// flag already in place. AddReferenced, RemoveSelectedReferenced and EditSelectedReferenced share
// it.
void MarkNeedsExport(win_Main& window, qint64 docSetID) {
  window.SetDocSetNeedsExport(docSetID, true);
  window.SideBarList()->RefreshPictures();
}

}  // namespace

// Cell 0 holds the name and cell 1 the path; RemoveSelectedReferenced and EditSelectedReferenced
// read them back by those positions. The row tag carries the ID, which HasReferencedOrIsPrimary
// compares, so a row without it would be offered again in the chooser. Nothing here checks for a
// duplicate.
void DetailsDocSetContainer::AddOtherReferenced(qint64 otherDocSetID, const QString& name, const QString& path) {
  lb_OtherReferenced->AddRow({name, path});
  lb_OtherReferenced->SetRowTag(lb_OtherReferenced->LastIndex(), otherDocSetID);
}

void DetailsDocSetContainer::lb_OtherReferenced_Change() {
  const bool selected = lb_OtherReferenced->SelectedCount() > 0;
  b_RemoveReferenced->setEnabled(selected);
  b_EditReferenced->setEnabled(selected);
}

// Answers true for the panel's own set as well, which keeps a set from being offered as a
// reference to itself. The rows are the only source asked, not the database.
bool DetailsDocSetContainer::HasReferencedOrIsPrimary(qint64 docSetID) const {
  if (docSetID == pDocSetID) return true;
  for (int row = 0; row < lb_OtherReferenced->RowCount(); ++row)
    if (lb_OtherReferenced->RowTag(row).toLongLong() == docSetID) return true;
  return false;
}

// Offers the sets that are not yet referenced, then hands the chosen IDs one by one to the main
// window. No row is added to lb_OtherReferenced here.
void DetailsDocSetContainer::AddReferenced() {
  win_Main* window = MainWindow();
  if (!window) return Beep();
  const auto items = window->GetDocSetItems();
  auto chooser = CreateWindow<win_AddToDocSet>();
  chooser->setWindowTitle(QStringLiteral("Add Other Referenced Documentation Sets"));
  for (const auto& item : items) {
    auto docSet = std::dynamic_pointer_cast<zobDocSetItem>(item);
    // The cast gives null for an item of another kind, and such items are skipped along with the
    // sets already listed.
    if (!docSet || HasReferencedOrIsPrimary(docSet->GetID())) continue;
    chooser->lb_Items->AddRow({docSet->Name()});
    chooser->lb_Items->SetRowTag(chooser->lb_Items->LastIndex(), docSet->GetID());
  }
  ModalRunner::Run(*chooser);
  if (!chooser->WasAdd()) return;
  QList<qint64> ids;
  for (int row = 0; row < chooser->lb_Items->RowCount(); ++row)
    if (chooser->lb_Items->Selected(row)) ids.append(chooser->lb_Items->RowTag(row).toLongLong());
  // Leaving before the mark matters: Add pressed with nothing selected must not flag the set for
  // export.
  if (ids.isEmpty()) return;
  MarkNeedsExport(*window, pDocSetID);
  // The last argument is true only for the final ID: three chosen sets pass false, false, true.
  for (int i = 0; i < ids.size(); ++i)
    MainWindowCalls::AddOtherReferencedToSelectedDocSet(*window, ids[i], i == ids.size() - 1);
}

void DetailsDocSetContainer::RemoveSelectedReferenced() {
  SelectedRecord selected;
  if (!GetSelectedRecord(*lb_OtherReferenced, selected)) return;
  const int row = selected.row;
  const qint64 otherID = selected.id;
  win_Main* window = selected.window;
  SQLiteDatabase* db = selected.db;
  // The question comes before the transaction is opened, so none is held while the user decides.
  if (!PanelQuestions::ConfirmRemoval(QStringLiteral("Really remove other referenced documentation set: ") +
                                      lb_OtherReferenced->Cell(row, 0) + "?"))
    return;

  Transaction transaction(*db);
  const bool removed = transaction.Run([&] {
    return transaction.Step(QStringLiteral("dor"), DB_Routines::DeleteOtherReferencedDocSet(db, pDocSetID, otherID));
  });
  // The row goes only after the delete has succeeded, so a failed removal leaves the reference
  // listed.
  if (removed) lb_OtherReferenced->RemoveRow(row);
  MarkNeedsExport(*window, pDocSetID);
  if (!removed)
    MessageBoxes::current().ShowMessage(
        QStringLiteral("There was an error attempting to remove the other referenced documentation set."));
}

// Edits only the path; the name is shown in a label. Closing the dialog without saving returns
// before the database is touched.
void DetailsDocSetContainer::EditSelectedReferenced() {
  SelectedRecord selected;
  if (!GetSelectedRecord(*lb_OtherReferenced, selected)) return;
  const int row = selected.row;
  const qint64 otherID = selected.id;
  win_Main* window = selected.window;
  SQLiteDatabase* db = selected.db;

  auto dialog = CreateWindow<win_EditOtherReferencedDocSet>();
  dialog->l_OtherDocSetName->setText(lb_OtherReferenced->Cell(row, 0));
  dialog->tf_Path->setText(lb_OtherReferenced->Cell(row, 1));
  ModalRunner::Run(*dialog);
  if (!dialog->WasSave()) return;

  // The text is read once, so the value written to the database and the one put in the row are the
  // same.
  const QString path = dialog->tf_Path->text();
  Transaction transaction(*db);
  const bool saved = transaction.Run([&] {
    return transaction.Step(QStringLiteral("u"), ReferencedDocSetRows::WritePath(*db, pDocSetID, otherID, path));
  });
  // The cell changes after the transaction has succeeded; on failure the row keeps the former
  // path.
  if (saved) lb_OtherReferenced->SetCell(row, 1, path);
  // A transaction that never began changed nothing and marks nothing.
  if (saved || transaction.FailedStep() != Transaction::kBeginStep) MarkNeedsExport(*window, pDocSetID);
  if (!saved) MessageBoxes::current().ShowMessage(QStringLiteral("There was an error attempting to save the changes"));
}
