/*
 * Joins the lock sentence, the caller's sentence and the advice; `kept` is added after arg() has
 * run, so a %1 in it stays.
 */
#include "database/DatabaseInUse.h"

#include "platform/sqlite/SQLiteDatabase.h"

namespace DatabaseInUse {

QString Message(const QString& kept) {
  return QStringLiteral("The database is in use by another program, which kept it locked for more than %1 seconds. ")
             .arg(SQLiteDatabase::kBusyTimeoutMs / 1000) +
         kept + QStringLiteral(" Try again when that program is done.");
}

}  // namespace DatabaseInUse
