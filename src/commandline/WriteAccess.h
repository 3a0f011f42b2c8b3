#pragma once

class SQLiteDatabase;

// A command writes the database only after waiting, a bounded time, for any
// other program writing it (the application, another command) to finish.
namespace WriteAccess {

// How long a command waits for another writer, in milliseconds.
constexpr int kBusyTimeoutMs = 10000;

// Takes the write lock and gives it back at once, waiting up to
// kBusyTimeoutMs for it. False, reported on standard error, when another
// writer kept it all that time or it could not be had at all; the caller
// then writes nothing.
bool WaitForWriteAccess(SQLiteDatabase& db);

}  // namespace WriteAccess
