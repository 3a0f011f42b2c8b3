#pragma once

class SQLiteDatabase;

// A command writes the database only after waiting, a bounded time, for any
// other program writing it (the application, another command) to finish.
namespace WriteAccess {

// Takes the write lock and gives it back at once, waiting for it as every
// connection waits (SQLiteDatabase::kBusyTimeoutMs). False, reported on
// standard error, when another writer kept it all that time or it could not
// be had at all; the caller then writes nothing. The store that follows
// takes the lock again as its transaction begins, waiting as long, so a
// writer that comes in between is waited for too.
bool WaitForWriteAccess(SQLiteDatabase& db);

}  // namespace WriteAccess
