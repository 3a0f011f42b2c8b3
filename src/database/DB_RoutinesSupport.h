#pragma once

// Helpers shared by the database library's implementation files; not for
// callers.

#include "platform/RuntimeException.h"
#include "platform/sqlite/SQLiteDatabase.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace DB_Routines::Support {

// Ids are joined into statement text as plain decimal digits.
inline QString SQLID(qint64 id) { return QString::number(id); }

// The timestamp form of the file format, in local time and whole seconds.
inline QString SQLDateTime(const QDateTime& moment) {
  return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The connection a routine cannot do without.
inline SQLiteDatabase& Required(SQLiteDatabase* db) {
  if (!db) throw NilObjectException();
  return *db;
}

// Inserts the row in the caller's transaction; its id, or 0 when the
// insert fails.
inline qint64 InsertedID(SQLiteDatabase& db, const QString& table, const DatabaseRecord& row) {
  return db.InsertRecord(table, row) ? db.LastRowID() : 0;
}

// The same for a row that holds only its name (a filter, a documentation set).
inline qint64 InsertedNamedRow(SQLiteDatabase& db, const QString& table, const QString& name) {
  DatabaseRecord row;
  row.TextColumn(QStringLiteral("name"), name);
  return InsertedID(db, table, row);
}

// Every row the select answers, made into an entry; nothing when the read
// fails.
template <typename Entry, typename MakeEntry>
std::optional<std::vector<Entry>> EntriesOf(SQLiteDatabase& db, const QString& sql, MakeEntry makeEntry) {
  RowSetRef rows = db.SQLSelect(sql);
  if (db.Error() || !rows) return std::nullopt;
  std::vector<Entry> entries;
  for (rows->MoveFirst(); !rows->AtEnd(); rows->MoveNext()) entries.push_back(makeEntry(*rows));
  return entries;
}

}  // namespace DB_Routines::Support
