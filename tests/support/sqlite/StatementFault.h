#pragma once

#include "platform/sqlite/SQLiteDatabase.h"

#include <QString>
#include <functional>
#include <memory>

// The fault simulation of the connection layer, for tests: while an object
// lives, the n-th statement run on a connection it watches fails the way an
// I/O error fails it (nothing of it runs; the error is SQLITE_IOERR with
// SQLite's message for it), or raises ThreadEndException in its place, or
// runs on a disk that has just become full (Kind::FillDisk, with a FullDisk
// alive: FullDisk::Fill() before the statement runs, so it and every one
// after it meet the full disk, and SQLite handles that as it handles a real
// one). It fires once; the statements after it run normally.
//
// It watches every connection that opens while it lives (so it reaches the
// statements a database's own creation runs) and those given to Attach; each
// connection counts its statements from the moment it is watched. One object
// at a time, and not beside a StatementFailure. Connections that outlive it
// keep a hook that then lets everything run.
class StatementFault {
 public:
  enum class Kind { Fail, Raise, FillDisk };

  // The message the failed statement leaves on its connection.
  static QString Message();

  explicit StatementFault(qint64 n, Kind kind = Kind::Fail);
  ~StatementFault();
  StatementFault(const StatementFault&) = delete;
  StatementFault& operator=(const StatementFault&) = delete;

  void Attach(SQLiteDatabase& database);

  bool Fired() const;
  QString FailedStatement() const;  // the text of the statement it hit
  qint64 N() const;

  struct State;  // shared with the hooks, which may outlive the object

 private:
  static void Watch(SQLiteDatabase& database, const std::shared_ptr<State>& state);

  std::shared_ptr<State> pState;
};

// The sweep in the style of SQLite's own fault simulation: for n = 1, 2, ...
// runs attempt with a StatementFault on the n-th statement, until a run in
// which it did not fire (the operation ran fewer than n statements). The
// attempt runs the operation, attaching the fault where the connection exists
// already, and checks its outcome with QVERIFY and the like; the sweep stops
// at the first attempt that fails the current test. Answers the number of
// runs in which the fault fired. A sweep past kMostStatements statements
// fails the test: the operation never ends.
namespace FaultSweep {

constexpr qint64 kMostStatements = 100000;

qint64 SweepStatements(StatementFault::Kind kind, const std::function<void(StatementFault&)>& attempt);

}  // namespace FaultSweep
