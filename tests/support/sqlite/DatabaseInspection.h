#pragma once

#include "platform/sqlite/SQLiteDatabase.h"

#include <QString>
#include <QStringList>
#include <memory>

// Reading a database back for checks, without the layers under test.
namespace DatabaseInspection {

struct SchemaEntry {
  QString type;  // "table", "index", ...
  QString name;
  QString sql;
  bool operator==(const SchemaEntry&) const = default;
};

// Every entry of sqlite_master, in the order of creation.
QList<SchemaEntry> schema(SQLiteDatabase& database);

// Every row of every table (SQLite's own included), one line per row, tables
// by name and rows by id: equal dumps mean equal contents.
QStringList dump(SQLiteDatabase& database);

// Is a transaction open on the connection? Asked of SQLite itself, so the
// question runs no statement and changes nothing.
bool transactionOpen(SQLiteDatabase& database);

// A plain connection to an existing file, for looking at what another
// connection left behind. Not connected when the file cannot be opened.
std::unique_ptr<SQLiteDatabase> openPlain(const FileLocation& file);

// The database file alone, as a copy that keeps only it (a cache, an
// artifact) reads it: without the journal beside it, nothing undoes a half
// written change. What SQLite's full check says of the copy ("ok" when it
// passes) and its dump.
struct FileAlone {
  QString integrity;
  QStringList dump;
};
FileAlone readFileAlone(const FileLocation& file);

}  // namespace DatabaseInspection
