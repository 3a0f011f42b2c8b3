/*
 * Lists, looks up, adds and clears docSets rows and their options. Failure shows in the return
 * value alone, and ListByName, IsStored and Name give the same answer for a failed read as for
 * nothing found; DefaultReferencingPath keeps the two apart.
 */
#include "database/DocSetRows.h"

#include "database/DB_RoutinesSupport.h"

using namespace DB_Routines::Support;

namespace DocSetRows {

std::vector<Entry> ListByName(SQLiteDatabase& db) {
  std::vector<Entry> list;
  RowSetRef rows =
      db.SQLSelect(QStringLiteral("SELECT id,name,needsExport FROM docSets ORDER BY name collate nocase ASC"));
  if (!rows) return list;
  for (; !rows->AtEnd(); rows->MoveNext())
    list.push_back({rows->Int64Column("id"), rows->TextColumn("name"), rows->BooleanColumn("needsExport")});
  return list;
}

bool IsStored(SQLiteDatabase& db, qint64 docSetID) {
  RowSetRef rows = db.SQLSelect("SELECT * FROM docSets WHERE id=" + SQLID(docSetID));
  return rows && rows->RowCount() == 1;
}

QString Name(SQLiteDatabase& db, qint64 docSetID) {
  RowSetRef row = db.SelectWith(QStringLiteral("SELECT name FROM docSets WHERE id=?"), {docSetID});
  return db.Error() || !row || row->AtEnd() ? QString() : row->TextColumn("name");
}

qint64 Insert(SQLiteDatabase& db, const QString& name) {
  return InsertedNamedRow(db, QStringLiteral("docSets"), name);
}

bool DeleteOptions(SQLiteDatabase& db, qint64 docSetID) {
  // The docSets row and its id stay, so whatever refers to the set still finds it.
  return db.SQLExecute("DELETE FROM docSetOptions WHERE docSetID=" + SQLID(docSetID));
}

std::optional<QString> DefaultReferencingPath(SQLiteDatabase& db, qint64 docSetID) {
  RowSetRef option =
      db.SQLSelect("SELECT value FROM docSetOptions WHERE name='defaultReferencingPath' AND docSetID=" + SQLID(docSetID));
  // No row gives an empty text, one row its value, and two rows no answer, since nothing here says
  // which of them counts.
  if (db.Error() || !option || option->RowCount() > 1) return std::nullopt;
  return option->RowCount() == 1 ? option->TextColumn("value") : QString();
}

}  // namespace DocSetRows
