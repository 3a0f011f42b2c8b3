#pragma once

#include "support/TestDatabase.h"
#include "support/sqlite/StatementFault.h"

#include <functional>

class zobDatabase;

namespace FaultSweep {

// A writing operation: true when it succeeded, false when it reported a
// failure. It may raise.
using Operation = std::function<bool(zobDatabase&)>;
// Runs before every attempt, without a fault: for what the operation needs
// afresh each time, such as a change list, whose objects a run changes.
using Preparation = std::function<void(zobDatabase&)>;

// SweepStatements over one operation on a document database file: every run
// starts from the file as it was, with the n-th statement of the operation
// failing (Kind::Fail), raising ThreadEndException (Kind::Raise) or meeting
// a disk that has just become full (Kind::FillDisk: the file is reached
// through a FullDisk for the sweep), and checks that
//   - the operation reported it: a false result or, for a failed statement
//     or a refused write, a runtime error whose message is SQLite's for it;
//     a raised one must come out as itself;
//   - no transaction is left open on the connection;
//   - the file alone (copied away without a journal beside it) passes
//     SQLite's full check and holds what it held before;
//   - after a reopen every table holds what it held before.
// The run that reaches no fault must succeed, and so must a run on a full
// disk that refused no write (the disk filled after the last one the
// operation needed). Answers the number of faulted runs, which is the number
// of statements the operation runs.
qint64 SweepOperation(TestDatabase& database, StatementFault::Kind kind, const Operation& operation,
                      const Preparation& prepare = {});

}  // namespace FaultSweep
