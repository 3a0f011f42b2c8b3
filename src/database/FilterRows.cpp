/*
 * Lists, loads and adds filters and clears their settings. ListByName copies ids and names out,
 * while AllByName and Read hand over the row set itself for callers that need the other columns.
 */
#include "database/FilterRows.h"

#include "database/DB_RoutinesSupport.h"

using namespace DB_Routines::Support;

namespace FilterRows {

std::vector<Entry> ListByName(SQLiteDatabase& db) {
  std::vector<Entry> list;
  RowSetRef rows = db.SQLSelect(QStringLiteral("SELECT id,name FROM filters ORDER BY name collate nocase ASC"));
  if (!rows) return list;
  for (; !rows->AtEnd(); rows->MoveNext()) list.push_back({rows->Int64Column("id"), rows->TextColumn("name")});
  return list;
}

RowSetRef AllByName(SQLiteDatabase& db) {
  return db.SQLSelect(QStringLiteral("SELECT * FROM filters ORDER BY name collate nocase ASC"));
}

RowSetRef Read(SQLiteDatabase& db, qint64 filterID) {
  RowSetRef rows = db.SQLSelect("SELECT * FROM filters WHERE id=" + SQLID(filterID));
  // A result that is not nullptr holds its one row, so the caller need not test for an empty set.
  return rows && rows->RowCount() == 1 ? rows : nullptr;
}

qint64 Insert(SQLiteDatabase& db, const QString& name) {
  return InsertedNamedRow(db, QStringLiteral("filters"), name);
}

bool DeleteSettings(SQLiteDatabase& db, qint64 filterID) {
  // The filters row and its id stay, ready for new settings under the same id.
  return db.SQLExecute("DELETE FROM filterSettings WHERE filterID=" + SQLID(filterID));
}

}  // namespace FilterRows
