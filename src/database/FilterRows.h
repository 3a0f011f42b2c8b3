#pragma once

#include "platform/sqlite/RowSet.h"

#include <QString>
#include <QtGlobal>
#include <vector>

class SQLiteDatabase;

// The `filters` rows and the settings stored for each, as the main window
// and the dialogs list, load, add and save them.
namespace FilterRows {

struct Entry {
  qint64 id = 0;
  QString name;
};

// Every filter's id and name, by name without regard to case; empty when
// the read fails.
std::vector<Entry> ListByName(SQLiteDatabase& db);

// Whole rows, which a zobFilter is made from: every filter by name without
// regard to case (nullptr when the read fails), and the one filter
// (nullptr unless there is exactly one such row).
RowSetRef AllByName(SQLiteDatabase& db);
RowSetRef Read(SQLiteDatabase& db, qint64 filterID);

// Adds a filter of that name in the caller's transaction; its id, or 0 when
// the insert fails.
qint64 Insert(SQLiteDatabase& db, const QString& name);

// Deletes the filter's settings in the caller's transaction, before the
// new ones are stored.
bool DeleteSettings(SQLiteDatabase& db, qint64 filterID);

}  // namespace FilterRows
