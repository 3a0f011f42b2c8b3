#pragma once

#include <QString>
#include <QStringList>

class SQLiteDatabase;

// One edit in one transaction of its own. Run begins it, runs the edit's
// steps, commits and checks that the commit happened; a step that fails, a
// commit that does not happen and any exception the steps raise (the
// termination errors too, which are raised again) roll it back, so a false
// Run leaves the database as it was.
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
// one failed and Cause() what SQLite said about it.
//
// A transaction that cannot begin, for example because the caller holds one
// open on the connection, is left alone: Run answers false with FailedStep()
// kBeginStep and runs no step.
class Transaction {
 public:
  static inline const QString kBeginStep = QStringLiteral("bt");       // "BEGIN TRANSACTION" failed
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
  // answered false without naming one) and the connection's error message at
  // that moment (empty when it had none, and after an exception, which
  // carries its own). Both empty after a true Run.
  QString FailedStep() const { return pFailedStep; }
  QString Cause() const { return pCause; }

 private:
  bool Begin();
  bool StillOpen(const QString& code);
  bool Commit();
  void RollBack();
  void Fail(const QString& code, const QString& cause);
  QString ConnectionError() const;

  SQLiteDatabase& pDB;
  QString pFailedStep;
  QString pCause;
  bool pFailed = false;
};

template <typename Steps>
bool Transaction::Run(Steps steps) {
  if (!Begin()) return false;
  try {
    if (steps() && StillOpen(QString()) && Commit()) return true;
  } catch (...) {
    // The exception carries its own message; the connection's is not its cause.
    if (!pFailed) Fail(kExceptionStep, QString());
    RollBack();
    throw;
  }
  if (!pFailed) Fail(QString(), ConnectionError());
  RollBack();
  return false;
}
