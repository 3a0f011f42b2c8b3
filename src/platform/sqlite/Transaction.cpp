#include "platform/sqlite/Transaction.h"

#include "platform/sqlite/SQLiteDatabase.h"

bool Transaction::Step(const QString& code, bool succeeded) {
  if (!succeeded) Fail(code, ConnectionError());
  return succeeded;
}

bool Transaction::Execute(const QString& code, const QString& sql) { return Step(code, pDB.SQLExecute(sql)); }

bool Transaction::ExecuteAll(const QString& code, const QStringList& statements) {
  return Step(code, pDB.ExecuteAll(statements));
}

bool Transaction::Begin() {
  pFailed = false;
  pFailedStep.clear();
  pCause.clear();
  return Step(kBeginStep, pDB.BeginTransaction());
}

// A commit that fails (a full disk, a lock held elsewhere) leaves the
// transaction open; the rollback after it ends it.
bool Transaction::Commit() { return Step(kCommitStep, pDB.Commit()); }

// Its own outcome does not change the edit's: a transaction SQLite has
// already rolled back (after some I/O errors) has nothing left to undo.
void Transaction::RollBack() { pDB.Rollback(); }

void Transaction::Fail(const QString& code, const QString& cause) {
  if (pFailed) return;
  pFailed = true;
  pFailedStep = code;
  pCause = cause;
}

QString Transaction::ConnectionError() const { return pDB.Error() ? pDB.ErrorMessage() : QString(); }
