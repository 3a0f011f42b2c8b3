#pragma once

#include "database/PreparedWrite.h"

#include <QString>
#include <QtGlobal>
#include <optional>

class SQLiteDatabase;

// The stored names of the three kinds of item the main window lists: a
// removal asks about the name as stored, and a rename writes a new one.
namespace ItemNames {

enum class Kind { Source, Filter, DocSet };

// The item's stored name; nothing unless there is exactly one such row.
std::optional<QString> StoredName(SQLiteDatabase& db, Kind kind, qint64 id);

// Gives the item a new name, in the caller's transaction.
PreparedWrite Rename(SQLiteDatabase& db, Kind kind, qint64 id, const QString& newName);

}  // namespace ItemNames
