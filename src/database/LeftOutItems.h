#pragma once

#include <QtGlobal>

class SQLiteDatabase;

// What a documentation set leaves out of one of its sources: the elements it
// does not take, each counted once with its members, and the members it does
// not take of the elements it takes. Menus and notes, which no selection
// lists, are not counted. The panel of a set counts them for the sources
// whose new items the set has not been reviewed for.
namespace LeftOutItems {

// Raises DatabaseOperationFailedException when a query fails.
qint64 Count(SQLiteDatabase& db, qint64 docSetID, qint64 sourceID);

}  // namespace LeftOutItems
