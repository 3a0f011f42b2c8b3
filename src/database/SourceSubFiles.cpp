#include "database/SourceSubFiles.h"

#include "database/DB_Routines.h"
#include "database/DB_RoutinesSupport.h"
#include "platform/KillableThread.h"
#include "platform/SharedExceptions.h"
#include "platform/sqlite/RowSet.h"
#include "platform/sqlite/Transaction.h"

using namespace DB_Routines::Support;

namespace SourceSubFiles {

bool Replace(SQLiteDatabase* db, qint64 sourceID, const ItemFiles& files) {
  SQLiteDatabase& connection = Required(db);
  if (!connection.SQLExecute("DELETE FROM sourceSubFiles WHERE sourceID=" + SQLID(sourceID))) return false;
  if (files.isEmpty()) return true;
  PreparedStatementRef insert = connection.Prepare(
      "INSERT INTO sourceSubFiles (sourceID, name, saveinfo, path, modification, size, lastUpdated) "
      "VALUES (" + SQLID(sourceID) + ", ?, ?, ?, ?, ?, ?)");
  if (!insert) return false;
  const QString now = SQLDateTime(QDateTime::currentDateTime());
  insert->BindText(5, now);
  for (const ItemFile& file : files) {
    insert->BindText(0, file.name);
    insert->BindText(1, file.saveInfo);
    insert->BindText(2, file.path);
    insert->BindText(3, file.modification);
    insert->BindInt64(4, file.size);
    if (!insert->SQLExecute()) return false;
    yieldPoint();
  }
  return true;
}

ItemFiles Load(SQLiteDatabase* db, qint64 sourceID) {
  SQLiteDatabase& connection = Required(db);
  RowSetRef rows = connection.SQLSelect("SELECT name,path,modification,size FROM sourceSubFiles WHERE sourceID=" +
                                        SQLID(sourceID) + " ORDER BY id");
  if (!rows) throw DatabaseOperationFailedException(connection.ErrorMessage());
  ItemFiles files;
  files.reserve(rows->RowCount());
  for (; !rows->AtEnd(); rows->MoveNext()) {
    ItemFile file;
    file.name = rows->TextColumn(QStringLiteral("name"));
    file.path = rows->TextColumn(QStringLiteral("path"));
    file.modification = rows->TextColumn(QStringLiteral("modification"));
    file.size = rows->Int64Column(QStringLiteral("size"));
    files.append(file);
  }
  return files;
}

bool StoreUnchangedScan(SQLiteDatabase* db, qint64 sourceID, const ItemFiles& files, const QDateTime& modification,
                        quint64 size) {
  SQLiteDatabase& connection = Required(db);
  if (!modification.isValid()) return false;
  return Transaction(connection).Run([&] {
    return DB_Routines::WriteSourceUpdatedDetails(db, sourceID, modification, size) &&
           Replace(db, sourceID, files);
  });
}

}  // namespace SourceSubFiles
