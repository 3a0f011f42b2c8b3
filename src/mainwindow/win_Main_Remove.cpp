// Removing the selected source, documentation set or filter, and removing
// a source's scanned contents.

#include "mainwindow/win_Main.h"

#include "database/DB_Routines.h"
#include "database/ItemNames.h"
#include "database/SourceRows.h"
#include "database/zobDatabase.h"
#include "dialogs/win_WarnDocSetsAffectedByDelete.h"
#include "mainwindow/RightContainer.h"
#include "mainwindow/zobDocSetItem.h"
#include "mainwindow/zobFilterItem.h"
#include "mainwindow/zobSideBarListBox.h"
#include "mainwindow/zobSideBarItem.h"
#include "mainwindow/zobSourceItem.h"
#include "platform/DesktopActions.h"
#include "platform/MessageBoxes.h"
#include "platform/RuntimeException.h"
#include "platform/SharedExceptions.h"
#include "platform/TextCase.h"
#include "platform/sqlite/Transaction.h"
#include "toolkit/CreateWindow.h"

#include <QPointer>
#include <functional>

namespace {

// Removes the selected source, documentation set or filter, or only a source's scanned contents,
// after the user has agreed. RemoveSelectedItem picks the removal by section; each removal fills
// in a Removal with its texts and callbacks, and RemoveSelected runs them in a fixed order.
// Emptying a source goes its own way, with a Transaction over two steps, because the source itself
// stays.
void ShowText(const QString& text) { MessageBoxes::current().ShowMessage(text); }

// The untitled Yes/No question with the caution icon; true for Yes. No is
// the default, so a Return alone never removes anything.
bool AskYes(const QString& text) {
  MessageBoxRequest box;
  box.icon = 1;
  box.message = text;
  box.actionCaption = QStringLiteral("Yes");
  box.cancelCaption = QStringLiteral("No");
  box.defaultButton = MessageBoxRequest::kCancelButton;
  // The box reports the caption of the button pressed, so this text must stay equal to
  // actionCaption; a changed caption on one side would turn each Yes into a No.
  return MessageBoxes::current().ShowBox(box) == QStringLiteral("Yes");
}

// The warning of the sets a deletion affects; true when the user goes on.
bool WarnAndAskDelete(const std::optional<QStringList>& including, const std::optional<QStringList>& referencing) {
  auto dialog = CreateWindow<win_WarnDocSetsAffectedByDelete>();
  // Returns once the dialog has closed, and only then does WasDelete hold the user's answer.
  dialog->SetupAndShowModal(including, referencing);
  return dialog->WasDelete();
}

}  // namespace

// Serves the side bar and the menu, where no panel button is being handled, hence the null sender.
// A selection in none of the three sections beeps.
void win_Main::RemoveSelectedItem() {
  const QString section = SideBarList()->GetSectionForSelectedItem();
  if (textEquals(section, kSourceFiles)) RemoveSelectedSourceFile(nullptr);
  else if (textEquals(section, kFilters)) RemoveSelectedFilter();
  else if (textEquals(section, kDocumentationSets)) RemoveSelectedDocSet();
  else DesktopActions::current().Beep();
}

// The frame the three removals share: the selection checked, the stored
// name asked about, the sets affected looked up and warned of (a look-up
// that fails stops with its message), the panel cleared, the row deleted
// and the section refilled.
struct win_Main::Removal {
  // The selection must lie in this section, or the removal ends without a message.
  QString section;
  ItemNames::Kind kind;
  // The opening of the question; the stored name and the closing text are appended. For a filter
  // named Basics it reads "Really remove filter: Basics?", followed by the warning that this
  // cannot be undone.
  QString question;
  // Shown when warn raises one of the look-up exceptions; empty for filters, which have no warn.
  QString lookupFailure;
  QString deleteFailure;
  // Whether the user goes on after the warning; raises when a look-up fails.
  std::function<bool(qint64 id)> warn;
  // Deletes the row; false brings up deleteFailure, but the section is refilled either way.
  std::function<bool(qint64 id, const QString& name)> remove;
  std::function<void()> refill;
  // Confirms the concrete type of the selected item, as the section name alone does not prove it.
  std::function<bool(const std::shared_ptr<kova_SideBarItem>&)> isItem;
};

// The order matters: all questions and look-ups come before the first change, so a user who backs
// out finds both panel and database untouched.
void win_Main::RemoveSelected(const Removal& removal) {
  if (!pDB) return ShowText(QStringLiteral("DB Problem"));
  if (!textEquals(SideBarList()->GetSectionForSelectedItem(), removal.section)) return;
  auto selected = SideBarList()->GetSelectedItem();
  auto item = std::dynamic_pointer_cast<zobSideBarItem>(selected);
  if (!item || !removal.isItem(selected)) return;
  const qint64 id = item->GetID();
  // The name is read from the database, not from the side bar, so the question names the row as
  // stored. A row that is already gone ends the removal quietly.
  const std::optional<QString> name = ItemNames::StoredName(*pDB, removal.kind, id);
  if (!name) return;
  if (!AskYes(removal.question + *name + QStringLiteral("?\n\nThis cannot be undone!"))) return;
  // An empty function tests as false, which is how filters skip the warning.
  if (removal.warn) {
    try {
      if (!removal.warn(id)) return;
    } catch (const NilObjectException&) {
      return ShowText(removal.lookupFailure);
    } catch (const DatabaseOperationFailedException&) {
      return ShowText(removal.lookupFailure);
    } catch (const BadParametersException&) {
      return ShowText(removal.lookupFailure);
    }
  }
  // The panel goes before the row does, so it is not left showing, or working on, an item that has
  // been deleted.
  ClearDetailsContainer();
  if (!removal.remove(id, *name)) ShowText(removal.deleteFailure);
  // Runs after a failed delete as well, so the list shows what the database holds.
  removal.refill();
}

void win_Main::RemoveSelectedSourceFile(QObject* sender) {
  // The panel that asked is removed while its button is handled.
  QPointer<QObject> keep(sender);
  RemoveSelected(Removal{
      kSourceFiles, ItemNames::Kind::Source, QStringLiteral("Really remove source: "),
      QStringLiteral("There was a problem looking up documentation sets that referenced the source."),
      QStringLiteral("There was an error trying to remove the source."),
      [this](qint64 id) {
        const QStringList including = DB_Routines::DocSetNamesWithSource(pDB.get(), id);
        // A source that no set includes needs no warning, and the second look-up is then skipped.
        // With one including set, both lists are gathered and the dialog decides.
        if (including.isEmpty()) return true;
        return WarnAndAskDelete(including, DB_Routines::DocSetNamesWithOtherReferencedSource(pDB.get(), id));
      },
      [this](qint64 id, const QString& name) { return DB_Routines::DeleteSource(id, name, pDB.get()); },
      [this] { UpdateSourceFilesFromDB(); },
      [](const auto& item) { return std::dynamic_pointer_cast<zobSourceItem>(item) != nullptr; }});
}

void win_Main::RemoveSelectedDocSet() {
  RemoveSelected(Removal{
      kDocumentationSets, ItemNames::Kind::DocSet, QStringLiteral("Really remove documentation set: "),
      QStringLiteral("There was a problem looking up other referenced documentation sets."),
      QStringLiteral("There was a problem removing the documentation set."),
      [this](qint64 id) {
        const QStringList referencing = DB_Routines::DocSetNamesWithOtherReferencedDocSet(pDB.get(), id);
        // Only sets that refer to this one are affected, so the dialog gets no list of including
        // sets. An empty result goes straight on to the deletion.
        return referencing.isEmpty() || WarnAndAskDelete(std::nullopt, referencing);
      },
      [this](qint64 id, const QString& name) { return DB_Routines::DeleteDocSet(id, name, pDB.get()); },
      [this] { UpdateDocSetsFromDB(); },
      [](const auto& item) { return std::dynamic_pointer_cast<zobDocSetItem>(item) != nullptr; }});
}

void win_Main::RemoveSelectedFilter() {
  RemoveSelected(Removal{
      kFilters, ItemNames::Kind::Filter, QStringLiteral("Really remove filter: "), QString(),
      QStringLiteral("There was an error deleting the filter."), nullptr,
      [this](qint64 id, const QString& name) { return DB_Routines::DeleteFilter(id, name, pDB.get()); },
      [this] { UpdateFiltersFromDB(); },
      [](const auto& item) { return std::dynamic_pointer_cast<zobFilterItem>(item) != nullptr; }});
}

// Keeps the source and its row but empties it. Unlike RemoveSelected it leaves the section's list
// alone and refreshes the statuses instead.
void win_Main::RemoveContentsFromSelectedSourceFile() {
  if (!pDB) return ShowText(QStringLiteral("DB Problem"));
  if (!textEquals(SideBarList()->GetSectionForSelectedItem(), kSourceFiles)) return;
  auto item = std::dynamic_pointer_cast<zobSourceItem>(SideBarList()->GetSelectedItem());
  if (!item) return;
  const qint64 sourceID = item->GetID();
  const std::optional<QString> name = ItemNames::StoredName(*pDB, ItemNames::Kind::Source, sourceID);
  if (!name) return;
  if (!AskYes(QStringLiteral("Really remove contents from source: ") + *name +
              QStringLiteral("?\n\nRemoving may affect existing documentation sets.\nThis cannot be undone!")))
    return;

  // The last-import time goes with the contents, in the same transaction,
  // so an emptied source never rates as up to date.
  Transaction edit(*pDB);
  const bool removed = edit.Run([&] {
    // The && means the import time is forgotten only after the contents were removed. If either
    // step fails, the edit as a whole counts as failed and its step name becomes the code.
    return edit.Step(QStringLiteral("RCFS"), DB_Routines::RemoveContentsFromSource(sourceID, *name, pDB.get())) &&
           edit.Step(QStringLiteral("CLU"), SourceRows::ForgetLastUpdated(*pDB, sourceID));
  });
  if (removed) {
    RefreshSourceStatuses();
  } else {
    const QString step = edit.FailedStep();
    // A failed begin gives BT; a failed commit, or a failure with no step named, gives CM. Any
    // other step is shown by its own name, so a failure to forget the import time reads
    // "(code:CLU)".
    const QString code = step == Transaction::kBeginStep      ? QStringLiteral("BT")
                         : step == Transaction::kCommitStep || step.isEmpty() ? QStringLiteral("CM")
                                                                              : step;
    ShowText(QStringLiteral("There was an error removing contents from source (code:%1)").arg(code));
  }
  // Done after success and failure alike, so the panel is rebuilt from the row and contents as
  // they now stand.
  SetupDetailsSourceContainer(cc_Content()->DetailsDummyContainer1(), sourceID);
}
