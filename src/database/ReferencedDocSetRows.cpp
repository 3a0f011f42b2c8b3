/*
 * Runs the SQL for the links from one documentation set to others, each link found by the pair of
 * primary and other set id. Ids are written into the statement text through SQLID, while the path
 * travels as a record value or bound parameter. The functions share no state beyond the connection
 * passed in.
 */
#include "database/ReferencedDocSetRows.h"

#include "database/DB_RoutinesSupport.h"

using namespace DB_Routines::Support;

namespace ReferencedDocSetRows {

// The LEFT JOIN starts from the link rows, so a link whose target set is gone still yields an
// entry with its path.
std::optional<std::vector<Entry>> ListForDocSet(SQLiteDatabase& db, qint64 primaryDocSetID) {
  return EntriesOf<Entry>(
      db,
      "SELECT docSets.name, docSets.id, docSetOtherReferencedDocSets.path FROM "
      "docSetOtherReferencedDocSets LEFT JOIN docSets ON "
      "docSetOtherReferencedDocSets.otherDocSetID=docSets.id WHERE "
      "docSetOtherReferencedDocSets.primaryDocSetID=" +
          SQLID(primaryDocSetID),
      [](const RowSet& row) { return Entry{row.Int64Column("id"), row.TextColumn("name"), row.TextColumn("path")}; });
}

std::optional<bool> IsReferenced(SQLiteDatabase& db, qint64 primaryDocSetID, qint64 otherDocSetID) {
  RowSetRef present = db.SQLSelect("SELECT id FROM docSetOtherReferencedDocSets WHERE primaryDocSetID=" +
                                   SQLID(primaryDocSetID) + " AND otherDocSetID=" + SQLID(otherDocSetID));
  // A failed read stays distinct from false, so a caller can't take it for a missing link.
  if (db.Error() || !present) return std::nullopt;
  return present->RowCount() > 0;
}

bool Insert(SQLiteDatabase& db, qint64 primaryDocSetID, qint64 otherDocSetID, const QString& path) {
  DatabaseRecord row;
  row.Int64Column(QStringLiteral("primaryDocSetID"), primaryDocSetID);
  row.Int64Column(QStringLiteral("otherDocSetID"), otherDocSetID);
  row.TextColumn(QStringLiteral("path"), path);
  return db.InsertRecord(QStringLiteral("docSetOtherReferencedDocSets"), row);
}

// SQLite counts an UPDATE that matches no row as a success, so true doesn't prove that the link
// exists.
bool WritePath(SQLiteDatabase& db, qint64 primaryDocSetID, qint64 otherDocSetID, const QString& path) {
  return db.ExecuteWith("UPDATE docSetOtherReferencedDocSets SET path=? WHERE primaryDocSetID=" +
                            SQLID(primaryDocSetID) + " AND otherDocSetID=" + SQLID(otherDocSetID),
                        {path});
}

}  // namespace ReferencedDocSetRows
