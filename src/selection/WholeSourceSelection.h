#pragma once

#include <QtGlobal>

class SQLiteDatabase;

// Writes the whole source as the documentation set's selection straight from
// the stored rows: the rows, ids and order that loading the source
// (zobElementSet::Load in AllOfSource mode, unsorted) and writing the set
// (CreateDocSetContentsInDB) give, without building the elements. Runs in
// the caller's transaction and deletes nothing; False when either table's
// rows could not be written, or the last id of the element rows not read.
// Raises DatabaseOperationFailedException, with the database's message, when
// the source's rows cannot be read. Unlike a load, a row that would not build
// an element or member is not noticed: it is written like any other.
bool CreateWholeSourceSelectionInDB(SQLiteDatabase* db, qint64 sourceID, qint64 docSetID);
