#pragma once

// Helpers shared by the database library's implementation files; not for
// callers.

#include "platform/RuntimeException.h"
#include "platform/sqlite/SQLiteDatabase.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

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

}  // namespace DB_Routines::Support
