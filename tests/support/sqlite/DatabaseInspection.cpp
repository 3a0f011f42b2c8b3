/*
 * Reads databases back in forms that tests can compare: schema entries, a text dump of every
 * table, and the state of a file taken without its companions. The queries run through
 * SQLiteDatabase, where a null row set means the query failed. Such a failure becomes a marker
 * text in a dump but an empty list in schema. readFileAlone builds on dump, applying it to a
 * private copy.
 */
#include "support/sqlite/DatabaseInspection.h"

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>

namespace DatabaseInspection {

QList<SchemaEntry> schema(SQLiteDatabase& database) {
  QList<SchemaEntry> entries;
  RowSetRef rows = database.SQLSelect(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY rowid"));
  if (!rows) return entries;
  for (; !rows->AtEnd(); rows->MoveNext())
    entries.append({rows->TextColumn("type"), rows->TextColumn("name"), rows->TextColumn("sql")});
  return entries;
}

// Tables come in name order and rows in id order, so equal contents give equal lines however the
// tables were created. A table that cannot be read gets a marker line, and the dump goes on with
// the next.
QStringList dump(SQLiteDatabase& database) {
  QStringList lines;
  RowSetRef tables =
      database.SQLSelect(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"));
  if (!tables) return {QStringLiteral("<unreadable>")};
  for (; !tables->AtEnd(); tables->MoveNext()) {
    const QString table = tables->TextColumn("name");
    lines.append("table " + table);
    // sqlite_sequence has no id column; its rows are ordered by name.
    const QString order = table == QLatin1String("sqlite_sequence") ? "name" : "id";
    RowSetRef rows = database.SQLSelect("SELECT * FROM \"" + table + "\" ORDER BY " + order);
    if (!rows) {
      lines.append(QStringLiteral("<unreadable>"));
      continue;
    }
    for (; !rows->AtEnd(); rows->MoveNext()) {
      QStringList cells;
      for (const QString& column : rows->ColumnNames()) {
        const QVariant value = rows->Value(column);
        QString shown = QStringLiteral("NULL");
        // Quotes set text apart from other values: the text 5 shows as '5' and the number as 5,
        // and the text NULL differs from a missing value.
        if (value.typeId() == QMetaType::QString)
          shown = "'" + value.toString() + "'";
        else if (value.isValid())
          shown = value.toString();
        cells.append(column + "=" + shown);
      }
      lines.append(cells.join('|'));
    }
  }
  return lines;
}

bool transactionOpen(SQLiteDatabase& database) {
  SQLite::Database* connection = database.RawConnection();
  // SQLite turns autocommit off between BEGIN and the end of the transaction, so 0 means one is
  // open. No connection counts as none open.
  return connection && sqlite3_get_autocommit(connection->getHandle()) == 0;
}

std::unique_ptr<SQLiteDatabase> openPlain(const FileLocation& file) {
  auto database = std::make_unique<SQLiteDatabase>();
  database->SetDatabaseFile(file);
  database->Connect();
  return database;
}

FileAlone readFileAlone(const FileLocation& file) {
  QTemporaryDir folder;
  const QString copy = folder.filePath(QStringLiteral("alone.db"));
  // Copies the main file only, leaving any journal behind, so the result shows what that file
  // holds by itself.
  if (!QFile::copy(file.nativePath(), copy)) return {QStringLiteral("<no file>"), {}};
  SQLiteDatabase alone;
  alone.SetDatabaseFile(FileLocation(copy));
  if (!alone.ConnectForReading()) return {QStringLiteral("<unopenable>"), {}};
  FileAlone read;
  RowSetRef check = alone.SQLSelect(QStringLiteral("PRAGMA integrity_check"));
  QStringList found;
  for (; check && !check->AtEnd(); check->MoveNext()) found.append(check->TextColumn("integrity_check"));
  // A sound file gives the single row "ok"; otherwise the rows list the problems found. If the
  // check itself cannot run, the connection's error message takes their place.
  read.integrity = check ? found.join('\n') : alone.ErrorMessage();
  read.dump = dump(alone);
  return read;
}

}  // namespace DatabaseInspection
