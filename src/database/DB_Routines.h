#pragma once

#include "elements/zobInfoModuleDoc.h"
#include "model/records/DocSetStatusUpdate.h"
#include "platform/sqlite/DatabaseRecord.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class QFileInfo;
class SQLiteDatabase;
class zobDatabaseException;

// Routines on document databases that the windows and commands call. They
// take any connection; where a routine says it needs one, a null connection
// raises NilObjectException.
//
// Two kinds of routines change rows. Owners of a transaction (DeleteDocSet,
// DeleteSource, DeleteFilter, ClearLastUpdated, UpdateSourceUpdatedDetails)
// are called with no transaction open; they begin one, commit it, and on
// every failure after the begin roll it back, so False means the database is
// as it was. The others run inside their caller's transaction and never
// begin, commit or roll back: on False the caller rolls back.
namespace DB_Routines {

// ---- Cascading deletes ------------------------------------------------------
// The routines that take a name go on only when the row's stored name is not
// empty and equals that name without regard to case (the name the user
// confirmed); otherwise they return False and change nothing.

// A documentation set with its sources, options, selections, fields and the
// references from and to it. Owns its transaction.
bool DeleteDocSet(qint64 docSetID, const QString& name, SQLiteDatabase* db);

// A source with all its contents (RemoveContentsFromSource) and its
// attachments to documentation sets. Owns its transaction.
bool DeleteSource(qint64 sourceID, const QString& name, SQLiteDatabase* db);

// The stored contents of a source (elements, members, constant instances,
// info-module pages, the selections of them and the item files recorded at
// its last scan); the source and its
// attachments stay. Runs in the caller's transaction; a failed statement
// leaves the earlier deletions to the caller's rollback.
bool RemoveContentsFromSource(qint64 sourceID, const QString& name, SQLiteDatabase* db);

// A filter with its settings. Owns its transaction.
bool DeleteFilter(qint64 filterID, const QString& name, SQLiteDatabase* db);

// Pair routines, in the caller's transaction; False at the first failed
// statement, the later ones skipped. A null connection raises.
// The attachment of a source to a documentation set (not its selections).
bool DeleteDocSetSource(SQLiteDatabase* db, qint64 docSetID, qint64 sourceID);
// What a documentation set selected from a source.
bool DeleteDocSetSourceComponents(SQLiteDatabase* db, qint64 docSetID, qint64 sourceID);
// One documentation set's reference to another.
bool DeleteOtherReferencedDocSet(SQLiteDatabase* db, qint64 primaryDocSetID, qint64 otherDocSetID);

// ---- Scan state of sources and the build flag of documentation sets ---------

// The "sources" row of a project file the user adds: its name, size,
// modification time, absolute path and saved location.
DatabaseRecord NewSourceRow(const QFileInfo& file);

// Marks the source as not read (lastUpdated NULL). Owns its transaction. A
// null connection raises.
bool ClearLastUpdated(SQLiteDatabase* db, qint64 sourceID);

// Stores the project file's modification date and size, and now as the time
// the source was last read. Owns its transaction. False without a valid
// modification date; a null connection raises.
bool UpdateSourceUpdatedDetails(SQLiteDatabase* db, qint64 sourceID, const QDateTime& modification, quint64 size);
// The same in the caller's transaction.
bool WriteSourceUpdatedDetails(SQLiteDatabase* db, qint64 sourceID, const QDateTime& modification, quint64 size);

// The flags a rescan of the source raises, in the caller's transaction: for
// each update with a set id of 1 or more, in the map's order, needsExport of
// the set and then hasUnacknowledgedChanges of its row for the source. False
// at the first failed statement, the later ones skipped. A null connection
// raises.
bool WriteDocSetStatusFlags(SQLiteDatabase* db, qint64 sourceID, const DocSetStatusUpdates& updates);

// Sets or clears the documentation set's needsExport flag; a set whose flag
// already has the value, or no such set, answers True. False for a null
// connection, an id below 1 or a failed statement.
bool SetDocSetNeedsExport(SQLiteDatabase* db, qint64 docSetID, bool needsExport);

// ---- Queries ----------------------------------------------------------------

// The number of sources of the documentation set. Raises
// BadParametersException for a null connection or an id below 1, and
// DatabaseOperationFailedException when the count cannot be read.
qint64 CountSourcesForDocSet(SQLiteDatabase* db, qint64 docSetID);

// Names of documentation sets, one per joined row (a set may be listed more
// than once), in the order of the stored rows. Each raises
// BadParametersException for an id below 1 and NilObjectException when the
// query fails or the connection is null.
// The sets that link to the documentation set.
QStringList DocSetNamesWithOtherReferencedDocSet(SQLiteDatabase* db, qint64 docSetID);
// The sets that link to any documentation set that includes the source.
QStringList DocSetNamesWithOtherReferencedSource(SQLiteDatabase* db, qint64 sourceID);
// The sets that include the source; an attachment to a set that no longer
// exists gives the empty name.
QStringList DocSetNamesWithSource(SQLiteDatabase* db, qint64 sourceID);

// True when the documentation set has picked at least one element or member
// of the source. False for a null connection, an id below 1 or a failed query.
bool DocSetSourceHasContents(SQLiteDatabase* db, qint64 docSetID, qint64 sourceID);

// The stored pages of the source's info module (never its list of items
// not documented, NotDocumentedRows), by type and then by name
// without regard to case. Empty for a null connection or an id below 1;
// raises DatabaseOperationFailedException when the query fails. Should a
// row not read, the pages read before it are answered.
QList<zobInfoModuleDoc> LoadInfoModuleDocs(SQLiteDatabase* db, qint64 sourceID);

// ---- Diagnostics ------------------------------------------------------------

// Asks for a document database file and compares its table structure with
// the one this version creates, telling the user about every difference or
// failure in a message box. True only when the structures are equal. Opens
// the chosen file only to read it. Lets the termination errors pass.
bool VerifyDatabaseFileMatchesCurrentStructure();

// The message that tells the user why a document database did not open.
QString OpenFailureMessage(const zobDatabaseException& e);
// The same for a database made by a newer version, which names the oldest
// version that opens it.
QString VersionTooNewMessage(const QString& minAppVersion);
// The message that tells the user why a new document database could not be
// created.
QString CreateFailureMessage(const zobDatabaseException& e);
// Why the new document database at `path` could not be created, in the
// system's words (SystemCause): what the way to the file tells
// (WhyNoNewFile), else a full disk when SQLite met one. Empty when neither
// tells. Asked before the file SQLite began is removed.
QString CreateFailureCause(const QString& path, const zobDatabaseException& e);

}  // namespace DB_Routines
