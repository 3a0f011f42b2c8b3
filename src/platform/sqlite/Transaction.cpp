#include "platform/sqlite/Transaction.h"

#include "platform/sqlite/SQLiteDatabase.h"

// A step that succeeded still fails the edit when SQLite has ended the
// transaction under it: what the edit writes next would be stored on its own.
QString Transaction::MessageCode(const QString& failedStep) {
  return failedStep == kCommitStep || failedStep.isEmpty() ? QStringLiteral("cm") : failedStep;
}

bool Transaction::Step(const QString& code, bool succeeded) {
  if (!succeeded) {
    Fail(code, ConnectionError());
    return false;
  }
  return StillOpen(code);
}

bool Transaction::Execute(const QString& code, const QString& sql) { return Step(code, pDB.SQLExecute(sql)); }

bool Transaction::ExecuteAll(const QString& code, const QStringList& statements) {
  return Step(code, pDB.ExecuteAll(statements));
}

bool Transaction::StillOpen(const QString& code) {
  if (pDB.InTransaction()) return true;
  Fail(code, pDB.EditEnded() ? pDB.EditEndMessage() : ConnectionError());
  return false;
}

bool Transaction::Begin() {
  pFailed = false;
  pFailedStep.clear();
  pCause.clear();
  if (!Step(kBeginStep, pDB.BeginTransaction())) return false;
  pDB.WatchEdit(true);
  return true;
}

// A commit that fails (a full disk, a lock held elsewhere) may leave the
// transaction open; the rollback after it ends it. One that succeeds leaves
// none open.
bool Transaction::Commit() {
  pDB.WatchEdit(false);
  if (pDB.Commit() && !pDB.InTransaction()) return true;
  Fail(kCommitStep, ConnectionError());
  return false;
}

// Its own outcome does not change the edit's: a transaction SQLite has
// already rolled back (after a full disk or an I/O error) has nothing left to
// undo.
void Transaction::RollBack() {
  pDB.WatchEdit(false);
  pDB.Rollback();
}

void Transaction::Fail(const QString& code, const QString& cause) {
  if (pFailed) return;
  pFailed = true;
  pFailedStep = code;
  pCause = cause;
}

QString Transaction::ConnectionError() const { return pDB.Error() ? pDB.ErrorMessage() : QString(); }
