/*
 * Reads and writes the name column of three tables through one pair of functions, the kind
 * choosing the table.
 */
#include "database/ItemNames.h"

#include "database/DB_RoutinesSupport.h"

using namespace DB_Routines::Support;

namespace ItemNames {

namespace {

QString TableOf(Kind kind) {
  // SQL takes no bound parameter for a table name, so these fixed texts are joined into the
  // statement. DocSet leaves the switch for the last return, which gives every path a value.
  switch (kind) {
    case Kind::Source: return QStringLiteral("sources");
    case Kind::Filter: return QStringLiteral("filters");
    case Kind::DocSet: break;
  }
  return QStringLiteral("docSets");
}

}  // namespace

std::optional<QString> StoredName(SQLiteDatabase& db, Kind kind, qint64 id) {
  RowSetRef rows = db.SQLSelect(QStringLiteral("SELECT name FROM %1 WHERE id=").arg(TableOf(kind)) + SQLID(id));
  if (!rows || rows->RowCount() != 1) return std::nullopt;
  return rows->TextColumn("name");
}

PreparedWrite Rename(SQLiteDatabase& db, Kind kind, qint64 id, const QString& newName) {
  return RunPreparedWrite(db, QStringLiteral("UPDATE %1 SET name=? WHERE id=").arg(TableOf(kind)) + SQLID(id),
                          {newName});
}

}  // namespace ItemNames
