#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

class SQLiteDatabase;

// The `docSetOtherReferencedDocSets` rows: the other documentation sets a
// set links to, each with the path its pages reach it by, as the main
// window and the set's panel list, add and edit them. The writes run in the
// caller's transaction.
namespace ReferencedDocSetRows {

// A set referenced, by its id and name (0 and empty when it is gone).
struct Entry {
  qint64 otherDocSetID = 0;
  QString name;
  QString path;
};

// The sets the primary set references, in the order of the stored rows;
// nothing when the read fails.
std::optional<std::vector<Entry>> ListForDocSet(SQLiteDatabase& db, qint64 primaryDocSetID);

// Whether the primary set references the other already; nothing when the
// read fails.
std::optional<bool> IsReferenced(SQLiteDatabase& db, qint64 primaryDocSetID, qint64 otherDocSetID);

bool Insert(SQLiteDatabase& db, qint64 primaryDocSetID, qint64 otherDocSetID, const QString& path);
bool WritePath(SQLiteDatabase& db, qint64 primaryDocSetID, qint64 otherDocSetID, const QString& path);

}  // namespace ReferencedDocSetRows
