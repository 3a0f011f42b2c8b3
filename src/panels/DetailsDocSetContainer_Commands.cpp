// The documentation-set panel's top buttons: build, build and preview,
// rename, and clearing the set's status.

#include "panels/DetailsDocSetContainer.h"

#include "database/DocSetSourceRows.h"
#include "dialogs/win_ClearDocSetStatus.h"
#include "mainwindow/win_Main.h"
#include "mainwindow/zobDocSetItem.h"
#include "mainwindow/zobSideBarListBox.h"
#include "panels/MainWindowCalls.h"
#include "platform/DesktopActions.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "toolkit/CreateWindow.h"
#include "toolkit/ListBox.h"
#include "toolkit/ModalRunner.h"

#include <QPixmap>

// Saves first, because edits live only in the controls until then and the build call is given no
// options. Without a main window SaveBasicInfo has already beeped, so the second check stays
// silent.
void DetailsDocSetContainer::b_Build_Action() {
  SaveBasicInfo();
  if (win_Main* window = MainWindow()) MainWindowCalls::BuildDocumentationForSelectedDocSet(*window, false, true);
}

void DetailsDocSetContainer::b_BuildAndPreview_Action() {
  SaveBasicInfo();
  if (win_Main* window = MainWindow()) MainWindowCalls::BuildDocumentationForSelectedDocSet(*window, true, false);
}

void DetailsDocSetContainer::b_Rename_Action() {
  if (win_Main* window = MainWindow()) MainWindowCalls::RenameSelectedDocSet(*window);
}

void DetailsDocSetContainer::ClearStatus() {
  win_Main* window = MainWindow();
  if (!window) return DesktopActions::current().Beep();
  bool clearAdditions = false;
  bool clearRebuild = false;
  {
    // The inner block destroys the dialog before the database work starts; only the two flags
    // outlive it.
    auto dialog = CreateWindow<win_ClearDocSetStatus>();
    ModalRunner::Run(*dialog);
    if (dialog->WasContinue()) {
      const auto choice = dialog->Choice();
      clearAdditions = choice == win_ClearDocSetStatus::NewAdditions || choice == win_ClearDocSetStatus::Both;
      clearRebuild = choice == win_ClearDocSetStatus::RebuildNeeded || choice == win_ClearDocSetStatus::Both;
    }
  }
  // A cancelled dialog leaves both flags false and ends here, with nothing changed.
  if (!clearAdditions && !clearRebuild) return;
  SQLiteDatabase* db = window->GetDB();
  if (!db) return DesktopActions::current().Beep();
  // Independent of the additions below: it stands even if clearing those fails.
  if (clearRebuild) window->SetDocSetNeedsExport(pDocSetID, false);
  if (!clearAdditions) return;

  // Looked up before the database is written, so a missing side bar item leaves the stored
  // additions untouched.
  auto item = std::dynamic_pointer_cast<zobDocSetItem>(
      window->SideBarList()->GetItemWithID(win_Main::kDocumentationSets, pDocSetID));
  if (!item) {
    DesktopActions::current().Beep();
  } else if (!DocSetSourceRows::ClearUnacknowledgedChanges(*db, pDocSetID)) {
    DesktopActions::current().Beep();
  } else {
    item->RemoveStatus(zobDocSetItem::eStatus::UnreviewedItems);
    // The display follows only once the database call succeeded: the status, the row pictures and
    // the left-out counts all stem from the additions just cleared.
    for (int row = 0; row < lb_Sources->RowCount(); ++row) lb_Sources->SetRowPicture(row, QPixmap());
    pLeftOutBySource.clear();
    ShowLeftOut();
  }
  // Reached after a failure too, since the rebuild state may have changed above.
  window->SideBarList()->RefreshPictures();
}
