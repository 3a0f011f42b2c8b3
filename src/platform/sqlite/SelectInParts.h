#pragma once

#include "platform/sqlite/RowSet.h"

#include <QString>
#include <QStringList>

class SQLiteDatabase;

// The rows of one select asked in parts that SQLite reads at once: the first
// part on the given connection, on the calling thread, every other part on a
// read-only connection of its own to the same file, on a thread of its own.
// SQLite steps one statement of a connection at a time, so a large read that
// splits into parts takes about the time of its largest part.
//
// The parts select the same columns; their rows follow one another in the
// order of the parts, each part's in the order SQLite gives them. Each part is
// a read of its own, as selects run one after another on a connection are.
// Only for a connection that is ReadableBeside(). A part that cannot be read
// beside it (no thread, the file does not open, or its path names another
// file now) is read on the connection itself: only its failures fail the read.
namespace SelectInParts {

struct Read {
  RowSetRef rows;  // none when a part failed
  QString error;   // what the connection said of it
};

// A kill of the calling worker stops every part before it unwinds on.
Read Run(SQLiteDatabase& db, const QStringList& parts);

// How many parts a read of that many rows (or elements, ...) is worth, at
// least `perPart` to a part, as each takes a connection and a thread of its
// own: at most 8, and no more than the machine has cores. 1 or less: one
// select.
qsizetype PartsFor(qsizetype rows, qsizetype perPart);
// For tests: PartsFor answers that many whatever the size; 0 goes back to
// choosing by size.
void SetPartsForTesting(int parts);

}  // namespace SelectInParts
