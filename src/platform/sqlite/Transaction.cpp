#include "platform/sqlite/Transaction.h"

#include "platform/sqlite/SQLiteDatabase.h"

// A step that succeeded still fails the edit when SQLite has ended the
// transaction under it: what the edit writes next would be stored on its own.
QString Transaction::MessageCode(const QString& failedStep) {
  return failedStep == kCommitStep || failedStep.isEmpty() ? QStringLiteral("cm") : failedStep;
}

bool Transaction::MetALock() const { return SQLiteDatabase::IsLockCode(pCauseCode); }

bool Transaction::Step(const QString& code, bool succeeded) {
  if (!succeeded) {
    Fail(code);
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
  Fail(code);
  return false;
}

bool Transaction::Begin() {
  pFailed = false;
  pFailedStep.clear();
  pCause.clear();
  pCauseCode = 0;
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
  Fail(kCommitStep);
  return false;
}

// Its own outcome does not change the edit's: a transaction SQLite has
// already rolled back (after a full disk or an I/O error) has nothing left to
// undo. A step that failed and left no error on the connection (later
// statements of it succeeded) is explained by the first statement of the
// edit that failed. The connection then holds the edit's failure, not what
// the rollback said of itself.
void Transaction::RollBack(bool explain) {
  if (explain && pCauseCode == 0 && pCause.isEmpty()) {
    pCauseCode = pDB.EditFailureCode();
    pCause = pDB.EditFailureMessage();
  }
  pDB.WatchEdit(false);
  pDB.Rollback();
  if (pCauseCode != 0) pDB.SetError(pCauseCode, pCause);
}

// The edit's end, when SQLite ended it, else the connection's error; a
// step that failed without leaving one is explained by RollBack.
void Transaction::Fail(const QString& code) {
  if (pFailed) return;
  pFailed = true;
  pFailedStep = code;
  if (pDB.EditEnded()) {
    pCauseCode = pDB.EditEndCode();
    pCause = pDB.EditEndMessage();
  } else if (pDB.Error()) {
    pCauseCode = pDB.ErrorCode();
    pCause = pDB.ErrorMessage();
  }
}

void Transaction::FailWithoutCause(const QString& code) {
  if (pFailed) return;
  pFailed = true;
  pFailedStep = code;
}
