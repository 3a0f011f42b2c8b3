#pragma once

#include <QStringList>
#include <QtGlobal>
#include <optional>

class SQLiteDatabase;

// What a documentation set's pages are made from, as far as every write
// that can change them moves it: read before a build reads the set and
// again when the set is marked built, so that a set is marked only over the
// contents its build read.
//
// It holds, for the set and for the sets it references (whose pages its
// links point into): the set rows' names and sort types, their options,
// their sources' rows (folder and display names, order, sort types), the
// set's references, the size and the highest id of their selections (a
// selection is stored by deleting its rows and inserting new ones, and ids
// are never used again) and, of every source they take, its name, the time
// its last rescan was stored and the number and highest id of its item-file
// rows. Every store of a source's rescan writes that time and replaces
// those rows, whether it found changes or not; the time alone counts whole
// seconds, the new rows' ids tell two stores of one second apart. The
// build's own mark (the needs-rebuild flag, the folder kept) and the review
// flags of the sources are not part of it.
//
// A few statements, none per member; the two over the selections read
// their tables once each.
class DocSetContentsStamp {
 public:
  // The stamp as the database holds it now; none when a read fails (the
  // connection's error says why).
  static std::optional<DocSetContentsStamp> Read(SQLiteDatabase& db, qint64 docSetID);

  bool operator==(const DocSetContentsStamp& other) const = default;

  // One text per row read, labelled by what it is, for a test to look at.
  const QStringList& Rows() const { return rows; }

 private:
  QStringList rows;
};
