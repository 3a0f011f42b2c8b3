// The status pictures of the side bar: the rule that rates a source's
// project file and the item files recorded with it, and the two documentation-set flags kept in step with the
// rows that show them.

#include "mainwindow/win_Main.h"

#include "database/DB_Routines.h"
#include "database/DocSetSourceRows.h"
#include "database/SourceRows.h"
#include "database/SourceSubFiles.h"
#include "database/zobDatabase.h"
#include "mainwindow/SourceRowFacts.h"
#include "mainwindow/zobDocSetItem.h"
#include "mainwindow/zobSideBarListBox.h"
#include "mainwindow/zobSourceItem.h"
#include "platform/DesktopActions.h"
#include "platform/PathIdentity.h"
#include "platform/SavedLocation.h"
#include "platform/SharedExceptions.h"
#include "projectreader/ItemFilesCheck.h"
#include "workflows/EngineStartup.h"

#include <QFileInfo>

namespace {

// The file's time as the database keeps it: whole seconds.
QDateTime WholeSeconds(QDateTime moment) {
  if (!moment.isValid()) return moment;
  // A file time of 12:00:07.850 becomes 12:00:07.000; without the cut it would differ from the
  // stored time although the file is untouched.
  return moment.addMSecs(-moment.time().msec());
}

bool SameMoment(const QDateTime& a, const QDateTime& b) {
  // Two missing times count as equal, and a missing one never equals a real one.
  if (!a.isValid() || !b.isValid()) return a.isValid() == b.isValid();
  return a == b;
}

// The set's side-bar row after a flag write; a beep when it has none (the
// database keeps what was written).
std::shared_ptr<zobDocSetItem> DocSetRowOrBeep(zobSideBarListBox& list, qint64 docSetID) {
  auto item = std::dynamic_pointer_cast<zobDocSetItem>(list.GetItemWithID(win_Main::kDocumentationSets, docSetID));
  if (!item) DesktopActions::current().Beep();
  return item;
}

}  // namespace

// The tests run in a fixed order and the first that fails decides: a file that was both moved and
// edited is rated Moved, not ContentsChanged.
qint64 win_Main::GetSourceStatus(const QByteArray& saveInfo, const QString& path, const QDateTime& modification,
                                 quint64 size, const QDateTime& lastUpdate) const {
  if (saveInfo.isEmpty() || path.isEmpty()) return zobSourceItem::eStatus::FileError;
  const QString base = EngineStartup::SavedLocationBaseFolder();
  // Without a base folder the saved location is not resolved, so nothing can be said about the
  // file itself.
  if (base.isEmpty()) return zobSourceItem::eStatus::OtherError;
  const QString resolved = SavedLocation::FromData(saveInfo).Resolve(base);
  const QFileInfo file(resolved);
  if (resolved.isEmpty() || !file.exists()) return zobSourceItem::eStatus::NotFound;
  // The saved location can lead to an existing file under another path than the recorded one; that
  // is what counts as moved.
  if (!PathIdentity::SamePath(resolved, path)) return zobSourceItem::eStatus::Moved;
  // Only the file's time is cut to seconds, so the modification passed in must already be in whole
  // seconds.
  if (!SameMoment(WholeSeconds(file.lastModified()), modification)) return zobSourceItem::eStatus::ContentsChanged;
  if (static_cast<quint64>(file.size()) != size) return zobSourceItem::eStatus::ContentsChanged;
  // Time and size match here, but a source without a valid last update still counts as changed.
  if (!lastUpdate.isValid()) return zobSourceItem::eStatus::ContentsChanged;
  return zobSourceItem::eStatus::UpToDate;
}

// Rates the project file first; the item files are checked only if that gives UpToDate, and can
// only turn it into ContentsChanged.
qint64 win_Main::GetStoredSourceStatus(qint64 sourceID, const SourceRowFacts& facts) const {
  const qint64 status =
      GetSourceStatus(facts.saveInfo, facts.path, facts.modification, facts.size, facts.lastUpdated);
  if (status != zobSourceItem::eStatus::UpToDate || !pDB) return status;
  ItemFiles recorded;
  try {
    recorded = SourceSubFiles::Load(pDB.get(), sourceID);
  } catch (const DatabaseOperationFailedException&) {
    return status;  // rows that do not read leave the rating to the manifest
  }
  // A source with no recorded item files is rated by its project file alone.
  if (recorded.isEmpty()) return status;
  return ItemFilesCheck::Changed(facts.path, recorded) ? zobSourceItem::eStatus::ContentsChanged : status;
}

QPixmap win_Main::GetSourceStatusPicture(const QByteArray& saveInfo, const QString& path,
                                         const QDateTime& modification, quint64 size,
                                         const QDateTime& lastUpdate) const {
  // This picture follows the project file only; changed item files do not show in it, as they do
  // through GetStoredSourceStatus.
  return zobSourceItem::GetSourceStatusPicture(GetSourceStatus(saveInfo, path, modification, size, lastUpdate));
}

// Rates the existing items again in place, without rebuilding the section, so the rows and the
// selection are not disturbed.
void win_Main::RefreshSourceStatuses() {
  if (!pDB) return;
  for (const kova_SideBarListBox::Item& entry : SideBarList()->GetItemsForSection(kSourceFiles)) {
    auto item = std::dynamic_pointer_cast<zobSourceItem>(entry);
    if (!item) continue;
    const std::optional<SourceRows::Row> row = SourceRows::Read(*pDB, item->GetID());
    // A source whose row cannot be had from the database keeps the status it last showed.
    if (!row) continue;
    item->SetStatus(GetStoredSourceStatus(item->GetID(), SourceRowFacts::Read(*row)));
  }
  // One repaint after the loop serves all the changed items, as SetStatus only stores the value.
  SideBarList()->RefreshPictures();
}

qint64 win_Main::GetDocSetStatus(SQLiteDatabase* db, qint64 docSetID, bool needsExport) const {
  // 0 lies outside the statuses 1 to 4, so an item given it shows the cross.
  if (!db || docSetID < 1) return 0;
  const std::optional<bool> unreviewed = DocSetSourceRows::HasUnacknowledgedChanges(*db, docSetID);
  // An empty result means the query failed, which must not pass for "no unreviewed changes".
  if (!unreviewed) throw DatabaseOperationFailedException(db->ErrorMessage());
  if (*unreviewed) {
    return needsExport ? zobDocSetItem::eStatus::UnreviewedAndNeedsExport : zobDocSetItem::eStatus::UnreviewedItems;
  }
  return needsExport ? zobDocSetItem::eStatus::NeedsExport : zobDocSetItem::eStatus::NoChanges;
}

void win_Main::SetDocSetNeedsExport(qint64 docSetID, bool flag) {
  if (!pDB || docSetID < 1) return;
  // The database is written before the row, so a failed write leaves the picture showing the
  // earlier state.
  if (!DB_Routines::SetDocSetNeedsExport(pDB.get(), docSetID, flag)) {
    DesktopActions::current().Beep();
    return;
  }
  ShowDocSetNeedsExport(docSetID, flag);
}

// Changes the row only and writes nothing to the database. The other flag survives: a row at 2
// (unreviewed) goes to 4 when the flag is set, and back to 2 when it is cleared.
void win_Main::ShowDocSetNeedsExport(qint64 docSetID, bool flag) {
  auto item = DocSetRowOrBeep(*SideBarList(), docSetID);
  if (!item) return;
  if (flag) item->AddStatus(zobDocSetItem::eStatus::NeedsExport);
  else item->RemoveStatus(zobDocSetItem::eStatus::NeedsExport);
  SideBarList()->RefreshPictures();
}

// The flag belongs to one source within one set, while the row sums up all the set's sources. With
// two sources flagged, clearing one leaves the row marked as unreviewed.
void win_Main::SetDocSetSourceHasUnacknowledgedChanges(qint64 docSetID, qint64 sourceID, bool flag) {
  if (!pDB || docSetID < 1 || sourceID < 1) return;
  if (!DocSetSourceRows::WriteUnacknowledgedChanges(*pDB, docSetID, sourceID, flag))
    throw DatabaseOperationFailedException(pDB->ErrorMessage());
  // What remains in the database decides, not the flag just written.
  const std::optional<bool> remains = DocSetSourceRows::HasUnacknowledgedChanges(*pDB, docSetID);
  // By now the write has succeeded; a throw here leaves the row's status as it was.
  if (!remains) throw DatabaseOperationFailedException(pDB->ErrorMessage());
  auto item = DocSetRowOrBeep(*SideBarList(), docSetID);
  if (!item) return;
  if (*remains) item->AddStatus(zobDocSetItem::eStatus::UnreviewedItems);
  else item->RemoveStatus(zobDocSetItem::eStatus::UnreviewedItems);
  SideBarList()->RefreshPictures();
}

// Only ever adds flags: an update whose flag is false leaves the row's flag standing. A null
// pointer just repaints the list.
void win_Main::UpdateDocSetStatuses(const DocSetStatusUpdates* updates) {
  if (updates) {
    for (const auto& [key, update] : *updates) {
      if (update.DocSetID() < 1) continue;
      auto item = std::dynamic_pointer_cast<zobDocSetItem>(
          SideBarList()->GetItemWithID(kDocumentationSets, update.DocSetID()));
      // A set without a row is passed over silently here, with no beep.
      if (!item) continue;
      if (update.HasUnacknowledgedDocSetSourceChanges()) item->AddStatus(zobDocSetItem::eStatus::UnreviewedItems);
      if (update.NeedsExport()) item->AddStatus(zobDocSetItem::eStatus::NeedsExport);
    }
  }
  SideBarList()->RefreshPictures();
}

void win_Main::AddStatusToSelectedDocSet(qint64 status) {
  // The cast gives null when nothing is selected or the row is a source or filter, and then
  // nothing happens. Only the item's status in memory changes, not the database.
  if (auto item = std::dynamic_pointer_cast<zobDocSetItem>(SideBarList()->GetSelectedItem())) item->AddStatus(status);
}

void win_Main::RemoveStatusFromSelectedDocSet(qint64 status) {
  if (auto item = std::dynamic_pointer_cast<zobDocSetItem>(SideBarList()->GetSelectedItem()))
    item->RemoveStatus(status);
}
