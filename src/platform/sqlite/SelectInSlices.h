#pragma once

#include "platform/ThreadBudget.h"
#include "platform/sqlite/RowSet.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>
#include <vector>

class SQLiteDatabase;

// The rows of one select asked in slices that SQLite reads at once: the first
// slice on the given connection, on the calling thread, every other slice on a
// read-only connection of its own to the same file, on a thread of its own.
// SQLite steps one statement of a connection at a time, so a large read that
// splits into slices takes about the time of its largest slice.
//
// The slices select the same columns; their rows follow one another in the
// order of the slices, each slice's in the order SQLite gives them. Each
// slice is a read of its own, as selects run one after another on a
// connection are.
// Only for a connection that is ReadableBeside(). A slice that cannot be read
// beside it (no thread, the file does not open, or its path names another
// file now) is read on the connection itself: only its failures fail the read.
namespace SelectInSlices {

struct Read {
  RowSetRef rows;  // none when a slice failed
  QString error;   // what the connection said of it
};

// A kill of the calling worker stops every slice before it unwinds on.
Read Run(SQLiteDatabase& db, const QStringList& slices);

// How many slices a read of that many rows (or elements, ...) on the
// connection is worth, at least `perSlice` to a slice, as each takes a
// connection and a thread of its own: at most 8, no more than the budget
// gives or there are rows, and 1 for a connection that is not
// ReadableBeside(). One thread: one select. The share is held while the
// slices are read.
ThreadBudget::Share SlicesFor(const SQLiteDatabase& db, qsizetype rows, qsizetype perSlice);

// A range of keys, [from, to); an end left out is open.
struct Range {
  std::optional<qint64> from;
  std::optional<qint64> to;
};
// The keys, in ascending order, cut into that many ranges of as many keys,
// in order: the first open below and the last open above, so that together
// they take every value of a column.
std::vector<Range> RangesOf(const std::vector<qint64>& keys, qsizetype slices);
// The range as conditions on the column, each after " AND "; none for an
// end left open.
QString ConditionsOn(const QString& column, const Range& range);

}  // namespace SelectInSlices
