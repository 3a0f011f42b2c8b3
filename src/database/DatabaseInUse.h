#pragma once

#include <QString>

// What the user is told when another program (the window, a command, a
// script) kept the database locked for all of a connection's wait: that it
// is in use, for how long it was waited for, what was kept, and to try
// again. Never a format problem or a step code: nothing is wrong with the
// file.
namespace DatabaseInUse {

// The sentence that names the lock, then `kept` (what the database holds
// now, a sentence of its own), then the advice.
QString Message(const QString& kept);

// What was kept, for the places that meet the lock.
inline const QString kNotOpened = QStringLiteral("Nothing in it was changed.");
inline const QString kChangesNotStored =
    QStringLiteral("The changes were not stored; the database keeps what it held before the rescan.");
inline const QString kScanDetailsNotStored =
    QStringLiteral("The scan details were not stored; the database keeps what it held before.");

}  // namespace DatabaseInUse
