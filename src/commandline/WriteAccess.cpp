#include "commandline/WriteAccess.h"

#include "commandline/CommandLineReport.h"
#include "database/DatabaseInUse.h"
#include "platform/sqlite/SQLiteDatabase.h"

namespace WriteAccess {

bool WaitForWriteAccess(SQLiteDatabase& db) {
  if (db.SQLExecute(QStringLiteral("BEGIN IMMEDIATE"))) return db.Rollback();
  if (SQLiteDatabase::IsLockCode(db.ErrorCode())) {
    // The steps before this one stay stored: a command keeps each step it finished.
    CommandLineReport::Line(
        DatabaseInUse::Message(QStringLiteral("Nothing more was changed; what the command stored before stays.")));
  } else {
    CommandLineReport::Line(QStringLiteral("The database cannot be written: %1").arg(db.ErrorMessage()));
  }
  return false;
}

}  // namespace WriteAccess
