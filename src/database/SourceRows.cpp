/*
 * Reads and writes rows of the sources table. The reads share RowOf, which copies the current row
 * of a row set into a Row, and the single-source reads reach it through OneRow. The updates pick
 * their row by id, and the file and path updates bind their texts as parameters, so quotes in a
 * name or path need no escaping.
 */
#include "database/SourceRows.h"

#include "database/DB_Routines.h"
#include "database/DB_RoutinesSupport.h"
#include "platform/sqlite/RowSet.h"

#include <QFileInfo>

using namespace DB_Routines::Support;

namespace SourceRows {

namespace {

// The columns every read selects, and the two only some select.
Row RowOf(const RowSet& rows, bool withID, bool withLastUpdated) {
  // The two flags must agree with the caller's column list: id and lastUpdated are looked up just
  // when their flag is set, and otherwise keep the defaults 0 and empty. The other columns must be
  // in every select.
  Row row;
  if (withID) row.id = rows.Int64Column("id");
  row.name = rows.TextColumn("name");
  row.saveInfo = rows.TextColumn("saveinfo");
  row.path = rows.TextColumn("path");
  row.modification = rows.TextColumn("modification");
  row.size = rows.Int64Column("size");
  // The same column is read a second time as text, so the panels get the stored form and not a
  // reformatted number.
  row.sizeText = rows.TextColumn("size");
  if (withLastUpdated) row.lastUpdated = rows.TextColumn("lastUpdated");
  return row;
}

// Anything but exactly one row gives no result, so a failed select and an unknown id look the same
// to the caller.
std::optional<Row> OneRow(SQLiteDatabase& db, const QString& sql, bool withID, bool withLastUpdated) {
  RowSetRef rows = db.SQLSelect(sql);
  if (!rows || rows->RowCount() != 1) return std::nullopt;
  return RowOf(*rows, withID, withLastUpdated);
}

}  // namespace

std::vector<Row> ListByName(SQLiteDatabase& db) {
  std::vector<Row> list;
  // SQLite's nocase folds ASCII letters only, so names that differ in the case of an accented
  // letter still sort apart.
  RowSetRef rows = db.SQLSelect(QStringLiteral("SELECT id,name,saveinfo,path,modification,size,lastUpdated FROM sources "
                                               "ORDER BY name collate nocase ASC"));
  if (!rows) return list;
  for (; !rows->AtEnd(); rows->MoveNext()) list.push_back(RowOf(*rows, true, true));
  return list;
}

std::optional<Row> Read(SQLiteDatabase& db, qint64 sourceID) {
  // The id isn't selected here, so the returned row has id 0 and the caller must keep its own
  // sourceID.
  return OneRow(db, "SELECT name,saveinfo,path,modification,size,lastUpdated FROM sources WHERE id=" + SQLID(sourceID),
                false, true);
}

std::optional<Row> ReadBeforeNewFile(SQLiteDatabase& db, qint64 sourceID) {
  return OneRow(db, "SELECT id,name,saveinfo,path,modification,size FROM sources WHERE id=" + SQLID(sourceID), true,
                false);
}

std::optional<Row> ReadBeforeNewPath(SQLiteDatabase& db, qint64 sourceID) {
  return OneRow(db, "SELECT name,saveinfo,path,modification,size FROM sources WHERE id=" + SQLID(sourceID), false,
                false);
}

qint64 Insert(SQLiteDatabase& db, const QFileInfo& file) {
  return InsertedID(db, QStringLiteral("sources"), DB_Routines::NewSourceRow(file));
}

PreparedWrite WriteFile(SQLiteDatabase& db, qint64 sourceID, const QString& name, const QString& path,
                        const QString& saveInfo) {
  return RunPreparedWrite(db, "UPDATE sources SET name=?, path=?, saveinfo=? WHERE id=" + SQLID(sourceID),
                          {name, path, saveInfo});
}

PreparedWrite WritePath(SQLiteDatabase& db, qint64 sourceID, const QString& path) {
  return RunPreparedWrite(db, "UPDATE sources SET path=? WHERE id=" + SQLID(sourceID), {path});
}

bool ForgetLastUpdated(SQLiteDatabase& db, qint64 sourceID) {
  return db.SQLExecute("UPDATE sources SET lastUpdated=NULL WHERE id=" + SQLID(sourceID));
}

}  // namespace SourceRows
