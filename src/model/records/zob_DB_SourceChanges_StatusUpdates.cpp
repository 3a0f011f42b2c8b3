/*
 * Works out which documentation sets need a flag after a rescan. It first reduces the page,
 * element and member changes to three markers, then runs at most two selects, and merges their
 * rows into one map keyed by set id.
 */
#include "model/records/zob_DB_SourceChanges.h"

#include "model/records/eChangeType.h"
#include "model/records/zob_DB_SubElementChange.h"
#include "platform/KillableThread.h"
#include "platform/SharedExceptions.h"
#include "platform/sqlite/SQLiteDatabase.h"

namespace {

struct ChangeMarkers {
  bool added = false;
  bool removed = false;
  bool modified = false;

  void mark(qint64 changeType) {
    if (changeType == eChangeType::Added) added = true;
    if (changeType == eChangeType::Removed) removed = true;
    if (changeType == eChangeType::Modified) modified = true;
  }
};

// Runs one of the two selects and raises the flag of every set it returns.
void raiseFlags(SQLiteDatabase& db, const QString& sql, const QString& idColumn,
                void (DocSetStatusUpdate::*raise)(), DocSetStatusUpdates& updates) {
  RowSetRef rows = db.SQLSelect(sql);
  // Tested before any row is read, so a failed select throws instead of passing for a result
  // without sets.
  if (!rows || db.Error()) throw DatabaseOperationFailedException(db.ErrorMessage());
  for (; !rows->AtEnd(); rows->MoveNext()) {
    const qint64 docSetID = rows->Int64Column(idColumn);
    // An entry made by the first select is kept, so a set returned by both ends up with both
    // flags.
    auto entry = updates.try_emplace(docSetID, DocSetStatusUpdate(docSetID)).first;
    (entry->second.*raise)();
    yieldPoint();
  }
}

}  // namespace

DocSetStatusUpdates zob_DB_SourceChanges::GetDocSetStatusUpdates(SQLiteDatabase* db, qint64 sourceID) const {
  DocSetStatusUpdates updates;
  if (db == nullptr || sourceID < 1) return updates;

  // Any page change of the info module makes every set using the source stale.
  ChangeMarkers markers;
  markers.modified = !pInfoChanges.isEmpty();
  for (const ElementChangeRef& change : pDBChanges) {
    if (!change) continue;
    // A modified element with no field change marks nothing itself; its members do. With one added
    // member and no other change, only the added marker is set and just the first select runs.
    if (change->HasElementLevelChange()) markers.mark(change->GetChangeType());
    for (qint64 j = 1; j <= change->CountSubElementChanges(); ++j) {
      if (SubElementChangeRef member = change->GetSubElementChange(j)) markers.mark(member->GetChangeType());
      yieldPoint();
    }
    yieldPoint();
  }

  const QString source = QString::number(sourceID);
  if (markers.added)
    raiseFlags(*db, "SELECT id, docSetID from docSetSources WHERE hasUnacknowledgedChanges=0 AND sourceID=" + source,
               QStringLiteral("docSetID"), &DocSetStatusUpdate::SetHasUnacknowledgedDocSetSourceChanges, updates);
  if (markers.modified || markers.removed)
    raiseFlags(*db,
               "SELECT docSets.id from docSets LEFT JOIN docSetSources on docSets.id = docSetSources.docSetID "
               "WHERE needsExport=0 AND sourceID=" + source,
               QStringLiteral("id"), &DocSetStatusUpdate::SetNeedsExport, updates);
  return updates;
}
