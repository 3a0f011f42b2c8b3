/*
 * Attaches sources to sets and keeps what a set stores about each, finding an attachment by its
 * set and source ids rather than by its own row id. The review flag is set per source, by Insert
 * or WriteUnacknowledgedChanges, but asked about and cleared for the whole set. The reads return
 * an optional, so that a failed one is not taken for an empty list or a no.
 */
#include "database/DocSetSourceRows.h"

#include "database/DB_RoutinesSupport.h"

using namespace DB_Routines::Support;

namespace DocSetSourceRows {

std::optional<std::vector<Entry>> ListForDocSet(SQLiteDatabase& db, qint64 docSetID) {
  // The LEFT JOIN keeps an attachment whose source row is missing, with NULL for both columns of
  // sources. Attachments of equal sortOrder follow their row id, so the order is the same at each
  // read.
  return EntriesOf<Entry>(
      db,
      "SELECT sources.name, sources.id, docSetSources.displayName, docSetSources.folderName, "
      "docSetSources.hasUnacknowledgedChanges FROM docSetSources LEFT JOIN sources ON "
      "docSetSources.sourceID=sources.id WHERE docSetSources.docSetID=" +
          SQLID(docSetID) + " ORDER BY docSetSources.sortOrder,docSetSources.id",
      [](const RowSet& row) {
        // The values fill Entry by position and must follow the order of its fields; the three
        // names are all QString, so swapping two would still compile.
        return Entry{row.Int64Column("id"), row.TextColumn("name"), row.TextColumn("displayName"),
                     row.TextColumn("folderName"), row.BooleanColumn("hasUnacknowledgedChanges")};
      });
}

std::optional<bool> IsAttached(SQLiteDatabase& db, qint64 docSetID, qint64 sourceID) {
  RowSetRef present = db.SQLSelect("SELECT id FROM docSetSources WHERE docSetID=" + SQLID(docSetID) +
                                   " AND sourceID=" + SQLID(sourceID));
  if (db.Error() || !present) return std::nullopt;
  // Any number of rows above zero is a yes, so a source attached twice still counts as attached.
  return present->RowCount() > 0;
}

bool Insert(SQLiteDatabase& db, qint64 docSetID, qint64 sourceID, bool hasUnacknowledgedChanges) {
  // Only these three columns are given; the names and the sort order are left for the table's
  // defaults, and WriteNames can store the names later.
  DatabaseRecord row;
  row.Int64Column(QStringLiteral("docSetID"), docSetID);
  row.Int64Column(QStringLiteral("sourceID"), sourceID);
  row.BooleanColumn(QStringLiteral("hasUnacknowledgedChanges"), hasUnacknowledgedChanges);
  return db.InsertRecord(QStringLiteral("docSetSources"), row);
}

std::optional<bool> HasUnacknowledgedChanges(SQLiteDatabase& db, qint64 docSetID) {
  RowSetRef rows =
      db.SQLSelect("SELECT id FROM docSetSources WHERE hasUnacknowledgedChanges=1 AND docSetID=" + SQLID(docSetID));
  if (!rows || db.Error()) return std::nullopt;
  return rows->RowCount() > 0;
}

bool WriteUnacknowledgedChanges(SQLiteDatabase& db, qint64 docSetID, qint64 sourceID, bool flag) {
  const bool written = db.SQLExecute(QStringLiteral("UPDATE docSetSources SET hasUnacknowledgedChanges=") +
                                     (flag ? QStringLiteral("1") : QStringLiteral("0")) + " WHERE docSetID=" +
                                     SQLID(docSetID) + " AND sourceID=" + SQLID(sourceID));
  return written && !db.Error();
}

bool ClearUnacknowledgedChanges(SQLiteDatabase& db, qint64 docSetID) {
  return db.SQLExecute("UPDATE docSetSources SET hasUnacknowledgedChanges=0 WHERE docSetID=" + SQLID(docSetID));
}

bool WriteNames(SQLiteDatabase& db, qint64 docSetID, qint64 sourceID, const QString& displayName,
                const QString& folderName) {
  // The names are bound in the order of the placeholders, so a quote in one needs no escaping.
  return db.ExecuteWith("UPDATE docSetSources SET displayName=?, folderName=? WHERE sourceID=" + SQLID(sourceID) +
                            " AND docSetID=" + SQLID(docSetID),
                        {displayName, folderName});
}

}  // namespace DocSetSourceRows
