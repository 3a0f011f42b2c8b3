#pragma once

#include <QList>
#include <QString>

class SQLiteDatabase;
struct ScannedSource;

// The duplicate members a rescan left out, each marked when the source's
// last stored scan met it already: its element's item file is the one that
// scan read, unchanged (the same name, modification time and size as
// recorded in `sourceSubFiles`). A file changed since, a source whose stored
// scan recorded no files, and one whose files cannot be read make every row
// new, so that nothing new is ever taken for old.
namespace SeenDuplicates {

struct Row {
  QString type;      // the member's kind, singular
  QString fullName;  // the element's name, ".", the member's signature
  bool seenBefore = false;
};

// In the order of the change list's duplicate rows.
QList<Row> Rows(SQLiteDatabase* db, const ScannedSource& scan);

}  // namespace SeenDuplicates
