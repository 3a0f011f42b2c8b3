#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

class SQLiteDatabase;

// The `docSetSources` rows, one per source a documentation set takes, as
// the main window and the set's panel attach, list, name and review them.
// The writes run in the caller's transaction, or alone when none is open.
namespace DocSetSourceRows {

// A source of the set with what its panel row shows; an attachment whose
// source is gone has the id 0 and the empty name.
struct Entry {
  qint64 sourceID = 0;
  QString name;
  QString displayName;
  QString folderName;
  bool hasUnacknowledgedChanges = false;
};

// The set's sources in their sort order; nothing when the read fails.
std::optional<std::vector<Entry>> ListForDocSet(SQLiteDatabase& db, qint64 docSetID);

// Whether the set takes the source already; nothing when the read fails.
std::optional<bool> IsAttached(SQLiteDatabase& db, qint64 docSetID, qint64 sourceID);

// Attaches the source to the set, its changes marked as not yet reviewed
// when the set takes none of its contents yet.
bool Insert(SQLiteDatabase& db, qint64 docSetID, qint64 sourceID, bool hasUnacknowledgedChanges);

// Whether any source of the set has changes not yet reviewed; nothing when
// the read fails.
std::optional<bool> HasUnacknowledgedChanges(SQLiteDatabase& db, qint64 docSetID);

// The review mark of one source of the set, and of all of them cleared.
bool WriteUnacknowledgedChanges(SQLiteDatabase& db, qint64 docSetID, qint64 sourceID, bool flag);
bool ClearUnacknowledgedChanges(SQLiteDatabase& db, qint64 docSetID);

// The names the set gives the source in its pages and its folder.
bool WriteNames(SQLiteDatabase& db, qint64 docSetID, qint64 sourceID, const QString& displayName,
                const QString& folderName);

}  // namespace DocSetSourceRows
