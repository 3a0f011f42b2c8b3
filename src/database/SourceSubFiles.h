#pragma once

#include "projectreader/ItemFile.h"

#include <QDateTime>
#include <QtGlobal>

class SQLiteDatabase;

// The item files of a source as its last stored scan read them, one
// `sourceSubFiles` row each, which the source status compares with the
// files on disk. Every stored scan replaces them; removing the source's
// contents or the source clears them. A source stored before they were
// kept has none and is rated by its manifest alone.
namespace SourceSubFiles {

// Replaces the source's rows with one per file, in the given order, all
// with now as the time they were stored. Runs in the caller's transaction:
// false at the first failed statement, the caller rolls back. A null
// connection raises.
bool Replace(SQLiteDatabase* db, qint64 sourceID, const ItemFiles& files);

// The source's rows in the order they were stored, without the saved
// locations, which the status check does not use; empty for none. Raises
// DatabaseOperationFailedException when they cannot be read, and for a null
// connection.
ItemFiles Load(SQLiteDatabase* db, qint64 sourceID);

// Stores a scan that found no change: the manifest's date and size with
// now as the time of the scan (DB_Routines::WriteSourceUpdatedDetails) and
// the item files it read, in one transaction of its own, so the two never
// part. False, with the database as it was, when either fails or the date
// is invalid.
bool StoreUnchangedScan(SQLiteDatabase* db, qint64 sourceID, const ItemFiles& files, const QDateTime& modification,
                        quint64 size);

}  // namespace SourceSubFiles
