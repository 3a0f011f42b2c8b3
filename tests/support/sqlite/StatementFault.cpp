/*
 * Makes the n-th statement of a watched connection fail, raise or meet a full disk, and repeats an
 * operation with n rising until nothing is hit. The rule lives in a State shared between the
 * object and the hooks on its connections, which may outlast it. SweepStatements builds a new
 * fault for each run and reads Fired() to decide whether to go on.
 */
#include "support/sqlite/StatementFault.h"

#include "platform/RuntimeException.h"
#include "support/sqlite/FullDisk.h"

#include <sqlite3.h>

#include <QMutex>
#include <QtTest>

struct StatementFault::State {
  QMutex mutex;  // a connection may run on a worker thread
  bool alive = true;
  qint64 n = 0;
  Kind kind = Kind::Fail;
  bool fired = false;
  QString statement;
};

namespace {

// The object whose rule new connections get.
std::weak_ptr<StatementFault::State> gOpening;
QMutex gOpeningMutex;

}  // namespace

QString StatementFault::Message() { return QString::fromUtf8(sqlite3_errstr(SQLITE_IOERR)); }

// The rule is filled in before gOpening publishes it, so a connection opening on another thread
// never sees it half set.
StatementFault::StatementFault(qint64 n, Kind kind) : pState(std::make_shared<State>()) {
  pState->n = n;
  pState->kind = kind;
  {
    QMutexLocker lock(&gOpeningMutex);
    Q_ASSERT_X(gOpening.expired(), "StatementFault", "only one at a time");
    gOpening = pState;
  }
  SQLiteDatabase::SetConnectionOpenedHookForTesting([](SQLiteDatabase& database) {
    std::shared_ptr<State> state;
    {
      QMutexLocker lock(&gOpeningMutex);
      state = gOpening.lock();
    }
    if (state) Watch(database, state);
  });
}

StatementFault::~StatementFault() {
  SQLiteDatabase::SetConnectionOpenedHookForTesting({});
  {
    QMutexLocker lock(&gOpeningMutex);
    gOpening.reset();
  }
  // Connections may still hold the State; clearing alive turns their hooks into ones that let
  // statements run.
  QMutexLocker lock(&pState->mutex);
  pState->alive = false;
}

void StatementFault::Attach(SQLiteDatabase& database) { Watch(database, pState); }

void StatementFault::Watch(SQLiteDatabase& database, const std::shared_ptr<State>& state) {
  // The number is counted per connection but fired is shared, so the first connection to reach n
  // takes the fault.
  database.SetStatementHookForTesting([state](qint64 number, const QString& sql) {
    QMutexLocker lock(&state->mutex);
    if (!state->alive || state->fired || number != state->n) return SQLITE_OK;
    // Recorded before acting, so Fired() is true even when the exception leaves the hook.
    state->fired = true;
    state->statement = sql;
    if (state->kind == Kind::Raise) throw ThreadEndException();
    if (state->kind == Kind::FillDisk) {
      FullDisk::Fill();
      return SQLITE_OK;
    }
    return SQLITE_IOERR;
  });
}

bool StatementFault::Fired() const {
  QMutexLocker lock(&pState->mutex);
  return pState->fired;
}

QString StatementFault::FailedStatement() const {
  QMutexLocker lock(&pState->mutex);
  return pState->statement;
}

qint64 StatementFault::N() const { return pState->n; }

namespace FaultSweep {

// Example: for an operation of three statements, runs 1 to 3 fire, run 4 does not, and the answer
// is 3.
qint64 SweepStatements(StatementFault::Kind kind, const std::function<void(StatementFault&)>& attempt) {
  for (qint64 n = 1; n <= kMostStatements; ++n) {
    bool fired = false;
    {
      // The inner scope ends the fault before the next one is built, as only one may exist.
      StatementFault fault(n, kind);
      attempt(fault);
      fired = fault.Fired();
    }
    if (QTest::currentTestFailed() || !fired) return n - 1;
  }
  QTest::qFail("the operation runs more statements than a sweep allows", __FILE__, __LINE__);
  return kMostStatements;
}

}  // namespace FaultSweep
