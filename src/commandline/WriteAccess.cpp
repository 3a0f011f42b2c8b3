#include "commandline/WriteAccess.h"

#include "commandline/CommandLineReport.h"
#include "platform/sqlite/SQLiteDatabase.h"

namespace WriteAccess {

bool WaitForWriteAccess(SQLiteDatabase& db) {
  if (db.SQLExecute(QStringLiteral("BEGIN IMMEDIATE"))) return db.Rollback();
  // SQLite's SQLITE_BUSY and SQLITE_LOCKED, as the primary code of an
  // extended one.
  const qint64 code = db.ErrorCode() & 0xff;
  if (code == 5 || code == 6) {
    CommandLineReport::Line(QStringLiteral("The database is being changed by another program and was still busy after "
                                           "%1 seconds; nothing more was changed. Try again when it is done.")
                                .arg(kBusyTimeoutMs / 1000));
  } else {
    CommandLineReport::Line(QStringLiteral("The database cannot be written: %1").arg(db.ErrorMessage()));
  }
  return false;
}

}  // namespace WriteAccess
