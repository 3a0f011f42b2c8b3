/*
 * Answers two questions about a connection with single SQL statements.
 */
#include "database/ConnectionState.h"

#include "database/RescanStore.h"
#include "database/zobDatabase.h"

namespace ConnectionState {

std::pair<qint64, qint64> WriteStamp(zobDatabase& db) {
  const RowSetRef row = db.SQLSelect(QStringLiteral("SELECT total_changes() AS changes"));
  // A real count starts at 0, so -1 stands apart from it.
  const qint64 changes = db.Error() || !row || row->RowCount() != 1 ? -1 : row->Int64Column("changes");
  return {RescanStore::DataVersion(db), changes};
}

bool SetBusyTimeout(SQLiteDatabase& db, int milliseconds) {
  return db.SQLExecute(QStringLiteral("PRAGMA busy_timeout=") + QString::number(milliseconds));
}

}  // namespace ConnectionState
