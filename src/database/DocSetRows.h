#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

class SQLiteDatabase;

// The `docSets` rows and the options stored for each, as the main window
// lists, shows, names, adds and saves them.
namespace DocSetRows {

struct Entry {
  qint64 id = 0;
  QString name;
  bool needsExport = false;
};

// Every set's id, name and rebuild mark, by name without regard to case;
// empty when the read fails.
std::vector<Entry> ListByName(SQLiteDatabase& db);

// Whether the set's row is there: false too when the read fails.
bool IsStored(SQLiteDatabase& db, qint64 docSetID);

// The set's name; empty when the read fails or there is no such set.
QString Name(SQLiteDatabase& db, qint64 docSetID);

// Adds a set of that name in the caller's transaction; its id, or 0 when
// the insert fails.
qint64 Insert(SQLiteDatabase& db, const QString& name);

// Deletes the set's options in the caller's transaction, before the new
// ones are stored.
bool DeleteOptions(SQLiteDatabase& db, qint64 docSetID);

// The set's defaultReferencingPath option, which a set referencing it
// starts with: empty when it has none, nothing when the read fails or
// finds more than one.
std::optional<QString> DefaultReferencingPath(SQLiteDatabase& db, qint64 docSetID);

}  // namespace DocSetRows
