// Removing the selected source, documentation set or filter, and removing
// a source's scanned contents.

#include "mainwindow/win_Main.h"

#include "database/DB_Routines.h"
#include "database/zobDatabase.h"
#include "dialogs/win_WarnDocSetsAffectedByDelete.h"
#include "mainwindow/RightContainer.h"
#include "mainwindow/zobDocSetItem.h"
#include "mainwindow/zobFilterItem.h"
#include "mainwindow/zobSideBarListBox.h"
#include "mainwindow/zobSourceItem.h"
#include "platform/DesktopActions.h"
#include "platform/MessageBoxes.h"
#include "platform/RuntimeException.h"
#include "platform/SharedExceptions.h"
#include "platform/TextCase.h"
#include "platform/sqlite/Transaction.h"

#include <QPointer>

namespace {

void ShowText(const QString& text) { MessageBoxes::current().ShowMessage(text); }

// The untitled Yes/No question with the caution icon; true for Yes.
bool AskYes(const QString& text) {
  MessageBoxRequest box;
  box.icon = 1;
  box.message = text;
  box.actionCaption = QStringLiteral("Yes");
  box.cancelCaption = QStringLiteral("No");
  return MessageBoxes::current().ShowBox(box) == QStringLiteral("Yes");
}

QString StoredName(SQLiteDatabase& db, const QString& table, qint64 id, bool& found) {
  RowSetRef rows = db.SQLSelect(QStringLiteral("SELECT name FROM %1 WHERE id=").arg(table) + QString::number(id));
  found = rows && rows->RowCount() == 1;
  return found ? rows->TextColumn(QStringLiteral("name")) : QString();
}

// The warning of the sets a deletion affects; true when the user goes on.
bool WarnAndAskDelete(const std::optional<QStringList>& including, const std::optional<QStringList>& referencing) {
  win_WarnDocSetsAffectedByDelete dialog;
  dialog.SetupAndShowModal(including, referencing);
  return dialog.WasDelete();
}

}  // namespace

void win_Main::RemoveSelectedItem() {
  const QString section = SideBarList()->GetSectionForSelectedItem();
  if (textEquals(section, kSourceFiles)) RemoveSelectedSourceFile(nullptr);
  else if (textEquals(section, kFilters)) RemoveSelectedFilter();
  else if (textEquals(section, kDocumentationSets)) RemoveSelectedDocSet();
  else DesktopActions::current().Beep();
}

void win_Main::RemoveSelectedSourceFile(QObject* sender) {
  // The panel that asked is removed below while its button is handled.
  QPointer<QObject> keep(sender);
  if (!pDB) return ShowText(QStringLiteral("DB Problem"));
  if (!textEquals(SideBarList()->GetSectionForSelectedItem(), kSourceFiles)) return;
  auto item = std::dynamic_pointer_cast<zobSourceItem>(SideBarList()->GetSelectedItem());
  if (!item) return;
  bool found = false;
  const QString name = StoredName(*pDB, QStringLiteral("sources"), item->GetID(), found);
  if (!found) return;
  if (!AskYes(QStringLiteral("Really remove source: ") + name + QStringLiteral("?\n\nThis cannot be undone!"))) return;
  try {
    const QStringList including = DB_Routines::DocSetNamesWithSource(pDB.get(), item->GetID());
    if (!including.isEmpty()) {
      const QStringList referencing = DB_Routines::DocSetNamesWithOtherReferencedSource(pDB.get(), item->GetID());
      if (!WarnAndAskDelete(including, referencing)) return;
    }
  } catch (const NilObjectException&) {
    return ShowText(QStringLiteral("There was a problem looking up documentation sets that referenced the source."));
  } catch (const DatabaseOperationFailedException&) {
    return ShowText(QStringLiteral("There was a problem looking up documentation sets that referenced the source."));
  } catch (const BadParametersException&) {
    return ShowText(QStringLiteral("There was a problem looking up documentation sets that referenced the source."));
  }
  ClearDetailsContainer();
  if (!DB_Routines::DeleteSource(item->GetID(), name, pDB.get()))
    ShowText(QStringLiteral("There was an error trying to remove the source."));
  UpdateSourceFilesFromDB();
}

void win_Main::RemoveSelectedDocSet() {
  if (!pDB) return ShowText(QStringLiteral("DB Problem"));
  if (!textEquals(SideBarList()->GetSectionForSelectedItem(), kDocumentationSets)) return;
  auto item = std::dynamic_pointer_cast<zobDocSetItem>(SideBarList()->GetSelectedItem());
  if (!item) return;
  bool found = false;
  const QString name = StoredName(*pDB, QStringLiteral("docSets"), item->GetID(), found);
  if (!found) return;
  if (!AskYes(QStringLiteral("Really remove doc set: ") + name + QStringLiteral("?\n\nThis cannot be undone!"))) return;
  try {
    const QStringList referencing = DB_Routines::DocSetNamesWithOtherReferencedDocSet(pDB.get(), item->GetID());
    if (!referencing.isEmpty() && !WarnAndAskDelete(std::nullopt, referencing)) return;
  } catch (const NilObjectException&) {
    return ShowText(QStringLiteral("There was a problem looking up other referenced documentation sets."));
  } catch (const DatabaseOperationFailedException&) {
    return ShowText(QStringLiteral("There was a problem looking up other referenced documentation sets."));
  } catch (const BadParametersException&) {
    return ShowText(QStringLiteral("There was a problem looking up other referenced documentation sets."));
  }
  ClearDetailsContainer();
  if (!DB_Routines::DeleteDocSet(item->GetID(), name, pDB.get()))
    ShowText(QStringLiteral("There was a problem removing the documentation set."));
  UpdateDocSetsFromDB();
}

void win_Main::RemoveSelectedFilter() {
  if (!pDB) return ShowText(QStringLiteral("DB Problem"));
  if (!textEquals(SideBarList()->GetSectionForSelectedItem(), kFilters)) return;
  auto item = std::dynamic_pointer_cast<zobFilterItem>(SideBarList()->GetSelectedItem());
  if (!item) return;
  bool found = false;
  const QString name = StoredName(*pDB, QStringLiteral("filters"), item->GetID(), found);
  if (!found) return;
  if (!AskYes(QStringLiteral("Really remove filter: ") + name + QStringLiteral("?\n\nThis cannot be undone!"))) return;
  ClearDetailsContainer();
  if (!DB_Routines::DeleteFilter(item->GetID(), name, pDB.get()))
    ShowText(QStringLiteral("There was an error deleting the filter."));
  UpdateFiltersFromDB();
}

void win_Main::RemoveContentsFromSelectedSourceFile() {
  if (!pDB) return ShowText(QStringLiteral("DB Problem"));
  if (!textEquals(SideBarList()->GetSectionForSelectedItem(), kSourceFiles)) return;
  auto item = std::dynamic_pointer_cast<zobSourceItem>(SideBarList()->GetSelectedItem());
  if (!item) return;
  const qint64 sourceID = item->GetID();
  bool found = false;
  const QString name = StoredName(*pDB, QStringLiteral("sources"), sourceID, found);
  if (!found) return;
  if (!AskYes(QStringLiteral("Really remove contents from source: ") + name +
              QStringLiteral("?\n\nRemoving may affect existing documentation sets.\nThis cannot be undone!")))
    return;

  // The last-import time goes with the contents, in the same transaction,
  // so an emptied source never rates as up to date.
  Transaction edit(*pDB);
  const bool removed = edit.Run([&] {
    return edit.Step(QStringLiteral("RCFS"), DB_Routines::RemoveContentsFromSource(sourceID, name, pDB.get())) &&
           edit.Execute(QStringLiteral("CLU"),
                        QStringLiteral("UPDATE sources SET lastUpdated=NULL WHERE id=") + QString::number(sourceID));
  });
  if (removed) {
    RefreshSourceStatuses();
  } else {
    const QString step = edit.FailedStep();
    const QString code = step == Transaction::kBeginStep      ? QStringLiteral("BT")
                         : step == Transaction::kCommitStep || step.isEmpty() ? QStringLiteral("CM")
                                                                              : step;
    ShowText(QStringLiteral("There was an error removing contents from source (code:%1)").arg(code));
  }
  SetupDetailsSourceContainer(cc_Content()->DetailsDummyContainer1(), sourceID);
}
