#pragma once

#include <QtGlobal>

class SQLiteDatabase;
class zobDocSetOptions;
class zobElementSet;
class zobFilter;

// The stores that replace what the database holds for a filter, a
// documentation set's options or its selection of one source. Each runs in a
// transaction of its own (none may be open): it removes the earlier rows,
// writes the new ones and commits. False, after a rollback, when any step
// fails, the commit included, so the stored rows are then as they were.
// Without a database each answers False.

// The filter's components ("filterSettings" rows); False for a row id below 1.
bool StoreFilterSettings(SQLiteDatabase* db, const zobFilter& filter);

// The options ("docSetOptions" rows); with markNeedsExport the set is also
// marked as needing a rebuild. False for an id below 1.
bool StoreDocSetOptions(SQLiteDatabase* db, qint64 docSetID, const zobDocSetOptions& options, bool markNeedsExport);

// What the documentation set takes from the source: the set's elements and
// members ("docSetElements" and "docSetSubElements" rows).
bool StoreDocSetSelection(SQLiteDatabase* db, qint64 sourceID, qint64 docSetID, const zobElementSet& selection);
