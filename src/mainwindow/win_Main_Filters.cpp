// Storing a filter panel's settings, renaming the selected set or filter,
// and storing a documentation set's options.

#include "mainwindow/win_Main.h"

#include "database/DB_Routines.h"
#include "database/DocSetRows.h"
#include "database/FilterRows.h"
#include "database/ItemNames.h"
#include "database/zobDatabase.h"
#include "dialogs/win_RenameItem.h"
#include "mainwindow/FilterPanel.h"
#include "mainwindow/zobDocSetItem.h"
#include "mainwindow/zobFilterItem.h"
#include "mainwindow/zobSideBarListBox.h"
#include "platform/DesktopActions.h"
#include "platform/MessageBoxes.h"
#include "platform/sqlite/Transaction.h"
#include "selection/DocSetOptionsSave.h"
#include "selection/zobDocSetOptions.h"
#include "selection/zobFilter.h"
#include "toolkit/CreateWindow.h"
#include "toolkit/ModalRunner.h"

#include <QLineEdit>

namespace {

// Stores edits of filters and documentation sets and tells the user which step stopped one that
// failed. Filter saves and renames run as named steps of a Transaction, and the failed step's name
// chooses the message. Both renames go through RenameSelectedItem, with a RenameKind supplying
// what differs; on success the caller refills its section and selects the item again by ID.
void ShowSaveProblem(const QString& code) {
  MessageBoxes::current().ShowMessage(QStringLiteral("There was a problem saving the changes (code=%1).").arg(code));
}

// What differs between renaming a documentation set and a filter.
struct RenameKind {
  // The side-bar section whose item names are handed to the rename dialog.
  QString section;
  QString kindText;
  ItemNames::Kind kind;
  QString messageNoun;  // in the bt and ps messages
  // The whole message for a rename statement that was made but failed to run; other failures use
  // messageNoun and a code.
  QString executeFailure;
};

}  // namespace

void win_Main::SaveFilterChanges(FilterPanel* panel) {
  // A missing panel and a panel that yields no filter object end alike, with the code fon.
  std::shared_ptr<zobFilter> filter = panel ? panel->BuildFilterObject() : nullptr;
  if (!filter) return ShowSaveProblem(QStringLiteral("fon"));
  // The comparison comes before the database check, so unchanged settings end quietly even without
  // a database.
  if (panel->OriginalFilterMatchesFilter(filter)) return;
  if (!pDB) return ShowSaveProblem(QStringLiteral("dbn"));
  const qint64 filterID = filter->GetDBID();
  // Only IDs from 1 upwards count as stored filters; 0 or a negative ID has no rows to replace.
  if (filterID < 1) return ShowSaveProblem(QStringLiteral("fil1"));

  Transaction edit(*pDB);
  // The settings are replaced as a whole: the old rows go first, then the new ones are inserted.
  // Both steps share one transaction, as a delete that stood alone would leave the filter without
  // settings. The && keeps the insert from running after a failed delete.
  const bool saved = edit.Run([&] {
    return edit.Step(QStringLiteral("fsd"), FilterRows::DeleteSettings(*pDB, filterID)) &&
           edit.Step(QStringLiteral("fsi"), filter->InsertSettingsIntoDB(pDB.get()));
  });
  if (saved) return;
  // A commit that did not happen is reported as such.
  ShowSaveProblem(Transaction::MessageCode(edit.FailedStep()));
}

namespace {

const RenameKind kDocSetRename{win_Main::kDocumentationSets, QStringLiteral("Documentation Set"),
                               ItemNames::Kind::DocSet, QStringLiteral("documentation set"),
                               QStringLiteral("There was an error renaming the docSet.")};
const RenameKind kFilterRename{win_Main::kFilters, QStringLiteral("Filter"), ItemNames::Kind::Filter,
                               QStringLiteral("filter"), QStringLiteral("There was an error renaming the filter.")};

}  // namespace

void win_Main::RenameSelectedDocSet() {
  auto item = std::dynamic_pointer_cast<zobDocSetItem>(SideBarList()->GetSelectedItem());
  // The cast gives null both for an empty selection and for an item of another kind, so either one
  // beeps.
  if (!item) return DesktopActions::current().Beep();
  if (RenameSelectedItem(*item, kDocSetRename.section, kDocSetRename.kindText, kDocSetRename.kind,
                         kDocSetRename.messageNoun, kDocSetRename.executeFailure)) {
    UpdateDocSetsFromDB();
    // The refill may replace the list's entries; the shared pointer held here keeps the old item
    // alive, so its ID can still find the new entry.
    SideBarList()->SelectDocSetByDBID(item->GetID());
  }
}

void win_Main::RenameSelectedFilter() {
  auto item = std::dynamic_pointer_cast<zobFilterItem>(SideBarList()->GetSelectedItem());
  if (!item) return DesktopActions::current().Beep();
  if (RenameSelectedItem(*item, kFilterRename.section, kFilterRename.kindText, kFilterRename.kind,
                         kFilterRename.messageNoun, kFilterRename.executeFailure)) {
    UpdateFiltersFromDB();
    SideBarList()->SelectFilterByDBID(item->GetID());
  }
}

// Returns true only when the new name has been committed. A cancelled dialog, a missing database
// and a failed write all return false, and any message has been shown by then, so callers simply
// do nothing on false.
bool win_Main::RenameSelectedItem(const zobSideBarItem& item, const QString& section, const QString& kindText,
                                  ItemNames::Kind kind, const QString& messageNoun, const QString& executeFailure) {
  auto dialog = CreateWindow<win_RenameItem>();
  dialog->Setup(kindText, item.Name(), std::make_shared<QStringList>(SideBarList()->GetItemNamesForSection(section)));
  ModalRunner::Run(*dialog);
  if (!dialog->WasSave()) return false;
  const qint64 id = item.GetID();
  // Checked after the modal run rather than before it, because the database is needed only once
  // the user has chosen to save.
  if (!pDB) {
    DesktopActions::current().Beep();
    return false;
  }
  const QString newName = dialog->tf_NewName->text();
  Transaction edit(*pDB);
  const bool renamed = edit.Run([&] {
    // Two step names go with one write: ps stands for a statement that could not be prepared, u
    // for one that failed when run. The branch on u below depends on this pairing.
    return StepPreparedWrite(edit, QStringLiteral("ps"), QStringLiteral("u"), ItemNames::Rename(*pDB, kind, id, newName));
  });
  if (renamed) return true;
  const QString step = edit.FailedStep();
  if (step == QStringLiteral("u")) {
    MessageBoxes::current().ShowMessage(executeFailure);
  } else {
    // Reached for ps and for a failed begin or commit. For a filter the text reads "There was a
    // problem renaming the filter (code=...)."
    const QString code = Transaction::MessageCode(step);
    MessageBoxes::current().ShowMessage(
        QStringLiteral("There was a problem renaming the %1 (code=%2).").arg(messageNoun, code));
  }
  return false;
}

void win_Main::SaveDocSetBasicInfo(qint64 docSetID, const std::shared_ptr<zobDocSetOptions>& options,
                                   bool markNeedsExport) {
  if (!pDB) return ShowSaveProblem(QStringLiteral("dbn"));
  if (!options) return ShowSaveProblem(QStringLiteral("ion"));
  if (docSetID < 1) return ShowSaveProblem(QStringLiteral("idl1"));

  // The rebuild mark is a step of the edit: options the set is not marked
  // for are never stored. The side-bar row shows the mark once committed.
  QString code;
  // On failure the call leaves its reason in code, and the return skips the side-bar mark, which
  // must not show for an edit that was not stored.
  if (!SaveDocSetOptions(*pDB, docSetID, *options, markNeedsExport, code)) return ShowSaveProblem(code);
  if (markNeedsExport) ShowDocSetNeedsExport(docSetID, true);
}
