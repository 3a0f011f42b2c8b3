/*
 * Runs a write in two stages and reports which one failed, then passes that outcome to a
 * transaction as a single step.
 */
#include "database/PreparedWrite.h"

#include "platform/sqlite/SQLiteDatabase.h"
#include "platform/sqlite/Transaction.h"

PreparedWrite RunPreparedWrite(SQLiteDatabase& db, const QString& sql, const QStringList& texts) {
  PreparedStatementRef statement = db.Prepare(sql);
  if (!statement || db.Error()) return PreparedWrite::NotPrepared;
  for (int i = 0; i < texts.size(); ++i) statement->BindText(i, texts[i]);
  return statement->SQLExecute() && !db.Error() ? PreparedWrite::Done : PreparedWrite::NotRun;
}

// The write has already run when this is called; only its outcome is recorded here.
bool StepPreparedWrite(Transaction& edit, const QString& prepareCode, const QString& runCode, PreparedWrite written) {
  if (written == PreparedWrite::NotPrepared) return edit.Step(prepareCode, false);
  return edit.Step(runCode, written == PreparedWrite::Done);
}
