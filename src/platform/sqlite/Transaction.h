#pragma once

#include <QString>
#include <QStringList>

class SQLiteDatabase;

// One edit in one transaction of its own. Run begins it, taking the write
// lock at once (BEGIN IMMEDIATE, within the connection's wait for another
// writer), runs the edit's steps, commits and checks that the commit
// happened; a step that fails, a commit that does not happen and any
// exception the steps raise (the termination errors too, which are raised
// again) roll it back, so a false Run leaves the database as it was, in the
// file on disk too (SQLiteDatabase::RestoreAfterFailedWrite).
//
// SQLite may end the transaction itself when a statement fails (a full disk,
// an I/O error and no memory roll the whole of it back). Every step checks
// that it is still open and fails the edit when it is not, Run does not
// commit without it, and the connection refuses every statement after the
// one that ended it until Run is done (SQLiteDatabase::WatchEdit): no
// statement of the edit runs outside its transaction, even one the steps run
// after a failure they do not stop at.
//
// The steps name themselves by the step codes of their failure messages
// (Step, Execute, ExecuteAll): after a false Run, FailedStep() tells which
// one failed and Cause() what SQLite said about it; the connection's error
// is then that failure's again (not the rollback's), for callers that
// report the connection's error.
//
// A transaction that cannot begin, for example because the caller holds one
// open on the connection, is left alone: Run answers false with FailedStep()
// kBeginStep and runs no step.
class Transaction {
 public:
  static inline const QString kBeginStep = QStringLiteral("bt");       // the transaction did not begin
  static inline const QString kCommitStep = QStringLiteral("commit");  // the commit did not happen
  static inline const QString kExceptionStep = QStringLiteral("exc");  // a step raised

  // The code a failure message shows for FailedStep(): a commit that did
  // not happen and a step that named none show as "cm".
  static QString MessageCode(const QString& failedStep);

  explicit Transaction(SQLiteDatabase& db) : pDB(db) {}
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // steps() answers whether the edit succeeded. True when it did and the
  // commit happened.
  template <typename Steps>
  bool Run(Steps steps);

  // For the steps: each answers whether its step succeeded and left the
  // transaction open; a failed one is recorded with its code (the first
  // failure recorded stands). The steps stop at the first false.
  bool Step(const QString& code, bool succeeded);
  bool Execute(const QString& code, const QString& sql);
  bool ExecuteAll(const QString& code, const QStringList& statements);

  // After a false Run: the code of the step that failed (empty when the steps
  // answered false without naming one), SQLite's message about it and its
  // result code: the connection's error at that moment, or the first
  // statement of the edit that failed when the connection no longer holds
  // an error (empty and 0 when none failed, and after an exception, which
  // carries its own). All empty after a true Run.
  QString FailedStep() const { return pFailedStep; }
  QString Cause() const { return pCause; }
  qint64 CauseCode() const { return pCauseCode; }
  // After a false Run: whether another connection kept the lock the edit
  // needed for all of the wait (a busy begin, write or commit).
  bool MetALock() const;

 private:
  bool Begin();
  bool StillOpen(const QString& code);
  bool Commit();
  void RollBack(bool explain);
  // Records the first failure: the step and what the connection says of it.
  void Fail(const QString& code);
  void FailWithoutCause(const QString& code);

  SQLiteDatabase& pDB;
  QString pFailedStep;
  QString pCause;
  qint64 pCauseCode = 0;
  bool pFailed = false;
};

template <typename Steps>
bool Transaction::Run(Steps steps) {
  if (!Begin()) return false;
  try {
    if (steps() && StillOpen(QString()) && Commit()) return true;
  } catch (...) {
    // The exception carries its own message; the connection's is not its cause.
    if (!pFailed) FailWithoutCause(kExceptionStep);
    RollBack(false);
    throw;
  }
  if (!pFailed) Fail(QString());
  RollBack(true);
  return false;
}
