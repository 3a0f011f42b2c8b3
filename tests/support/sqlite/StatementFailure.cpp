/*
 * Refuses chosen statements through SQLite's authorizer callback, which SQLite calls while
 * compiling. The constructor publishes the object in gActive and sets a hook that installs the
 * callback on each connection as it opens; attach does the same for one already open. The callback
 * carries no context of its own but looks up gActive, so it allows everything once the object is
 * gone. gMutex guards that pointer and the counters.
 */
#include "support/sqlite/StatementFailure.h"

#include "platform/TextCase.h"

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <QMutex>

namespace {

QMutex gMutex;  // connections may be used from a worker thread
StatementFailure* gActive = nullptr;

}  // namespace

// Reaches the private counters for the authorizer callback.
struct StatementFailureRule {
  // Called with gMutex held. A match is counted before the occurrence is compared: with
  // pOccurrence 2, the first match makes pMatches 1 and passes, the second is denied, and the
  // third passes again.
  static int decide(StatementFailure& rule, int action, const char* target) {
    if (action != rule.pAction) return SQLITE_OK;
    // A null name from SQLite is compared as an empty string.
    if (!rule.pTarget.isEmpty() && !textEquals(QString::fromUtf8(target ? target : ""), rule.pTarget))
      return SQLITE_OK;
    ++rule.pMatches;
    if (rule.pOccurrence != 0 && rule.pMatches != rule.pOccurrence) return SQLITE_OK;
    ++rule.pRefusals;
    return SQLITE_DENY;
  }
};

namespace {

// For the actions the factories below use, the first string is the table name or the transaction
// operation.
int authorize(void*, int action, const char* first, const char*, const char*, const char*) {
  QMutexLocker lock(&gMutex);
  return gActive ? StatementFailureRule::decide(*gActive, action, first) : SQLITE_OK;
}

void install(SQLiteDatabase& database) {
  // The rule counts compiles, so every run must compile its statement.
  database.SetKeepsCompiledStatements(false);
  if (SQLite::Database* connection = database.RawConnection())
    sqlite3_set_authorizer(connection->getHandle(), &authorize, nullptr);
}

}  // namespace

StatementFailure::StatementFailure(int action, const QString& target, int occurrence)
    : pAction(action), pTarget(target), pOccurrence(occurrence) {
  {
    QMutexLocker lock(&gMutex);
    Q_ASSERT_X(!gActive, "StatementFailure", "only one at a time");
    gActive = this;
  }
  SQLiteDatabase::SetConnectionOpenedHookForTesting(&install);
}

// The hook goes first, so connections opened from here on get no authorizer. Taking the lock then
// waits for a callback still using this object.
StatementFailure::~StatementFailure() {
  SQLiteDatabase::SetConnectionOpenedHookForTesting({});
  QMutexLocker lock(&gMutex);
  if (gActive == this) gActive = nullptr;
}

// Copying is deleted, so the returned object is built directly in the caller's variable, and the
// address stored in gActive stays valid.
StatementFailure StatementFailure::insertInto(const QString& table, int occurrence) {
  return StatementFailure(SQLITE_INSERT, table, occurrence);
}

StatementFailure StatementFailure::updateOf(const QString& table, int occurrence) {
  return StatementFailure(SQLITE_UPDATE, table, occurrence);
}

StatementFailure StatementFailure::deleteFrom(const QString& table, int occurrence) {
  return StatementFailure(SQLITE_DELETE, table, occurrence);
}

// SQLite asks about reads per column, so one compile can add several matches.
StatementFailure StatementFailure::readFrom(const QString& table, int occurrence) {
  return StatementFailure(SQLITE_READ, table, occurrence);
}

StatementFailure StatementFailure::createTable(const QString& table, int occurrence) {
  return StatementFailure(SQLITE_CREATE_TABLE, table, occurrence);
}

StatementFailure StatementFailure::transaction(const QString& operation, int occurrence) {
  return StatementFailure(SQLITE_TRANSACTION, operation, occurrence);
}

void StatementFailure::attach(SQLiteDatabase& database) { install(database); }

int StatementFailure::matches() const {
  QMutexLocker lock(&gMutex);
  return pMatches;
}

int StatementFailure::refusals() const {
  QMutexLocker lock(&gMutex);
  return pRefusals;
}
