#pragma once

#include <QtGlobal>
#include <utility>

class SQLiteDatabase;
class zobDatabase;

// What the main window keeps track of on a connection of its own or of a
// reader beside it: whether the file was written since a moment, and how
// long a statement waits for another connection's lock.
namespace ConnectionState {

// The data version (the commits of other connections) and the number of
// rows this connection changed so far, -1 when that cannot be read. Two
// equal stamps mean nothing was written in between.
std::pair<qint64, qint64> WriteStamp(zobDatabase& db);

// Lets the connection's statements wait up to `milliseconds` for a lock;
// false when the setting is refused.
bool SetBusyTimeout(SQLiteDatabase& db, int milliseconds);

}  // namespace ConnectionState
