#pragma once

#include "platform/sqlite/SQLiteDatabase.h"

#include <functional>

// The connection layer's waits for another connection's lock, as one test
// sets them; both are put back when the object goes.

// How long the connections a test opens wait.
class BusyTimeout {
 public:
  explicit BusyTimeout(int milliseconds) { SQLiteDatabase::SetBusyTimeoutForNewConnections(milliseconds); }
  ~BusyTimeout() { SQLiteDatabase::SetBusyTimeoutForNewConnections(SQLiteDatabase::kBusyTimeoutMs); }
  BusyTimeout(const BusyTimeout&) = delete;
  BusyTimeout& operator=(const BusyTimeout&) = delete;
};

// Tells each wait of the test's own connections for a lock to the function.
class LockWaits {
 public:
  explicit LockWaits(std::function<void()> notice) { SQLiteDatabase::SetLockWaitNotice(std::move(notice)); }
  ~LockWaits() { SQLiteDatabase::SetLockWaitNotice({}); }
  LockWaits(const LockWaits&) = delete;
  LockWaits& operator=(const LockWaits&) = delete;
};
