#pragma once

#include "platform/sqlite/SQLiteDatabase.h"

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <QString>
#include <atomic>

// What SQLite did while the object lived, on the connection given and on
// any the code opened beside it meanwhile: statements begun, rows they
// gave, and steps of its virtual machine, which count the rows a statement
// searched as well as those it gave. None of it depends on how busy the
// machine is, so a test compares the counts at two sizes where it once
// compared times.
class StatementWork {
 public:
  explicit StatementWork(SQLiteDatabase* watched = nullptr) : connection(watched) {
    if (connection) Watch(*connection, this);
    SQLiteDatabase::SetConnectionOpenedHookForTesting([this](SQLiteDatabase& beside) { Watch(beside, this); });
  }
  ~StatementWork() {
    SQLiteDatabase::SetConnectionOpenedHookForTesting({});
    if (connection && connection->RawConnection()) Watch(*connection, nullptr);
  }
  StatementWork(const StatementWork&) = delete;
  StatementWork& operator=(const StatementWork&) = delete;

  qint64 Statements() const { return statements; }
  qint64 Rows() const { return rows; }
  qint64 Steps() const { return steps; }
  QString Describe() const {
    return QStringLiteral("%1 statements, %2 rows, %3 steps").arg(Statements()).arg(Rows()).arg(Steps());
  }

 private:
  static int Count(unsigned type, void* context, void* statement, void*) {
    auto& work = *static_cast<StatementWork*>(context);
    if (type == SQLITE_TRACE_STMT) ++work.statements;
    if (type == SQLITE_TRACE_ROW) ++work.rows;
    // Read and reset as each run ends: a kept statement runs again.
    if (type == SQLITE_TRACE_PROFILE)
      work.steps += sqlite3_stmt_status(static_cast<sqlite3_stmt*>(statement), SQLITE_STMTSTATUS_VM_STEP, 1);
    return 0;
  }
  static void Watch(SQLiteDatabase& connection, StatementWork* work) {
    if (!connection.RawConnection()) return;
    sqlite3_trace_v2(connection.RawConnection()->getHandle(),
                     work ? SQLITE_TRACE_STMT | SQLITE_TRACE_ROW | SQLITE_TRACE_PROFILE : 0, work ? Count : nullptr,
                     work);
  }

  SQLiteDatabase* connection;
  std::atomic<qint64> statements{0};
  std::atomic<qint64> rows{0};
  std::atomic<qint64> steps{0};
};
