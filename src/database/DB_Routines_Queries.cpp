// The queries and status flags of DB_Routines.

#include "database/DB_Routines.h"

#include "database/DB_RoutinesSupport.h"
#include "database/SourceRows.h"
#include "model/NotDocumentedItem.h"
#include "platform/SharedExceptions.h"
#include "platform/KillableThread.h"
#include "platform/SavedLocation.h"
#include "platform/sqlite/Transaction.h"

#include <QFileInfo>
#include <QVariant>

using namespace DB_Routines::Support;

namespace {

// The "name" column of every row, NULL as the empty text. A failed query
// raises NilObjectException: there is nothing to read.
QStringList namesOf(SQLiteDatabase& db, const QString& sql) {
  RowSetRef rows = db.SQLSelect(sql);
  // A failed query must not pass for an empty list, which would tell the caller that no set is
  // concerned.
  if (!rows) throw NilObjectException(db.ErrorMessage());
  QStringList names;
  // There is no MoveFirst: the loop relies on a new row set standing on its first row.
  for (; !rows->AtEnd(); rows->MoveNext()) {
    names.append(rows->TextColumn(QStringLiteral("name")));
    yieldPoint();
  }
  return names;
}

// Does the query find at least one row? False when it fails.
bool findsRows(SQLiteDatabase& db, const QString& sql) {
  RowSetRef rows = db.SQLSelect(sql);
  // The null test comes first, since the row count is read through the same reference.
  return rows && !db.Error() && rows->RowCount() > 0;
}

}  // namespace

namespace DB_Routines {

// Fills a record and writes nothing; the caller inserts it. lastUpdated is not among the columns
// set, as adding a source does not yet read it.
DatabaseRecord NewSourceRow(const QFileInfo& file) {
  // The path and the saved location are both made from this one absolute path, so they describe
  // the same place even when the file was given by a relative path.
  const QString path = file.absoluteFilePath();
  DatabaseRecord row;
  row.TextColumn(QStringLiteral("name"), file.fileName());
  row.Int64Column(QStringLiteral("size"), file.size());
  // Fractions of a second are dropped: a file modified at 14:05:09.730 local time is stored with
  // 14:05:09. Code that compares the stored time with the file's must drop them too.
  row.TextColumn(QStringLiteral("modification"), SQLDateTime(file.lastModified()));
  row.TextColumn(QStringLiteral("path"), path);
  row.TextColumn(QStringLiteral("saveinfo"), SavedLocation::ForPath(path).ToBase64());
  return row;
}

bool ClearLastUpdated(SQLiteDatabase* db, qint64 sourceID) {
  // Raises for a null connection before a transaction exists, so there is nothing to roll back.
  SQLiteDatabase& connection = Required(db);
  return Transaction(connection).Run([&] {
    return SourceRows::ForgetLastUpdated(connection, sourceID);
  });
}

bool UpdateSourceUpdatedDetails(SQLiteDatabase* db, qint64 sourceID, const QDateTime& modification, quint64 size) {
  SQLiteDatabase& connection = Required(db);
  // Tested before the transaction begins, although the write tests it again for callers that bring
  // their own transaction.
  if (!modification.isValid()) return false;
  return Transaction(connection).Run([&] { return WriteSourceUpdatedDetails(db, sourceID, modification, size); });
}

bool WriteSourceUpdatedDetails(SQLiteDatabase* db, qint64 sourceID, const QDateTime& modification, quint64 size) {
  const QDateTime now = QDateTime::currentDateTime();
  SQLiteDatabase& connection = Required(db);
  if (!modification.isValid()) return false;
  // The two timestamps are bound as values, while size and id go in as plain digits. An id that
  // matches no row is not a failed statement, so it gives no false by itself.
  return connection.ExecuteWith(
      "UPDATE sources SET modification=?, size=" + QString::number(size) + ", lastUpdated=? WHERE id=" + SQLID(sourceID),
      {SQLDateTime(modification), SQLDateTime(now)});
}

bool WriteDocSetStatusFlags(SQLiteDatabase* db, qint64 sourceID, const DocSetStatusUpdates& updates) {
  SQLiteDatabase& connection = Required(db);
  // The key is not used; the set's id is taken from the update itself.
  for (const auto& [key, update] : updates) {
    const qint64 docSetID = update.DocSetID();
    // An id below 1 names no stored set. It is passed over without failing, so the updates after
    // it are still written.
    if (docSetID < 1) continue;
    // Flags are raised here and not cleared: an update that does not need export leaves a stored 1
    // as it is. For set 7 with both flags on, docSets row 7 is written first and then its
    // docSetSources row for this source.
    if (update.NeedsExport() && !connection.SQLExecute("UPDATE docSets SET needsExport=1 WHERE id=" + SQLID(docSetID)))
      return false;
    if (update.HasUnacknowledgedDocSetSourceChanges() &&
        !connection.SQLExecute("UPDATE docSetSources SET hasUnacknowledgedChanges=1 WHERE docSetID=" + SQLID(docSetID) +
                               " AND sourceID=" + SQLID(sourceID)))
      return false;
    yieldPoint();
  }
  return true;
}

bool SetDocSetNeedsExport(SQLiteDatabase* db, qint64 docSetID, bool needsExport) {
  if (!db || docSetID < 1) return false;
  // Only a flag that differs is written.
  const QString update = needsExport ? QStringLiteral("UPDATE docSets SET needsExport=1 WHERE needsExport=0 AND id=")
                                     : QStringLiteral("UPDATE docSets SET needsExport=0 WHERE needsExport=1 AND id=");
  // An UPDATE that matches no row changes none, so repeating a value does not raise the
  // connection's total_changes() count, which ConnectionState::WriteStamp reads.
  db->SQLExecute(update + SQLID(docSetID));
  // The error state decides, not the number of rows changed, because zero rows is a normal outcome
  // here.
  return !db->Error();
}

qint64 CountSourcesForDocSet(SQLiteDatabase* db, qint64 docSetID) {
  if (!db || docSetID < 1) throw BadParametersException();
  RowSetRef rows = db->SQLSelect("SELECT COUNT(1) as Count FROM docSetSources where docSetID=" + SQLID(docSetID));
  const QString count = QStringLiteral("Count");
  if (db->Error() || !rows) throw DatabaseOperationFailedException(db->ErrorMessage());
  // COUNT without GROUP BY gives one row even for a set with no sources, where it holds 0. No row
  // at all therefore means the read went wrong.
  if (rows->AtEnd() || !rows->HasColumn(count)) throw DatabaseOperationFailedException();
  return rows->Int64Column(count);
}

// The name lists follow the stored rows (ORDER BY the joined tables' ids), so
// a warning lists the sets in the order they were attached and linked.

QStringList DocSetNamesWithOtherReferencedDocSet(SQLiteDatabase* db, qint64 docSetID) {
  if (docSetID < 1) throw BadParametersException();
  // docSets is the set linked to and docSets2 the set that links. If set 3 links to set 8, asking
  // for 8 gives the name of set 3. With no link the LEFT JOINs still give a row, with a NULL name,
  // and the IS NOT NULL condition drops it.
  return namesOf(Required(db),
                 "SELECT docSets2.name FROM docSets"
                 " LEFT JOIN docSetOtherReferencedDocSets ON docSets.ID = otherDocSetID"
                 " LEFT JOIN docSets AS docSets2 ON docSetOtherReferencedDocSets.primaryDocSetID = docSets2.id"
                 " WHERE docSets.ID=" + SQLID(docSetID) + " AND docSets2.name IS NOT NULL"
                 " ORDER BY docSetOtherReferencedDocSets.id");
}

QStringList DocSetNamesWithOtherReferencedSource(SQLiteDatabase* db, qint64 sourceID) {
  if (sourceID < 1) throw BadParametersException();
  // Goes from the source's attachments to their sets, then to the sets linking to those. If source
  // 5 is in sets 2 and 4, and set 9 links to both, the name of set 9 comes twice; a caller that
  // wants each name once has to remove the repeats.
  return namesOf(Required(db),
                 "SELECT docSets2.name FROM docSetSources"
                 " LEFT JOIN docSets ON docSets.ID = docSetSources.docSetID"
                 " LEFT JOIN docSetOtherReferencedDocSets ON docSets.ID = otherDocSetID"
                 " LEFT JOIN docSets AS docSets2 ON docSetOtherReferencedDocSets.primaryDocSetID = docSets2.id"
                 " WHERE docSetSources.sourceID=" + SQLID(sourceID) + " AND docSets2.name IS NOT NULL"
                 " ORDER BY docSetSources.id, docSetOtherReferencedDocSets.id");
}

QStringList DocSetNamesWithSource(SQLiteDatabase* db, qint64 sourceID) {
  if (sourceID < 1) throw BadParametersException();
  // No condition drops NULL names here, unlike in the two lists above, so an attachment whose set
  // is gone keeps its place in the list.
  return namesOf(Required(db),
                 "SELECT docSets.name FROM docSetSources"
                 " LEFT JOIN docSets ON docSets.ID = docSetSources.docSetID"
                 " WHERE docSetSources.sourceID=" + SQLID(sourceID) +
                 " ORDER BY docSetSources.id");
}

bool DocSetSourceHasContents(SQLiteDatabase* db, qint64 docSetID, qint64 sourceID) {
  if (!db || docSetID < 1 || sourceID < 1) return false;
  const QString pair = " WHERE docSetID=" + SQLID(docSetID) + " AND sourceID=" + SQLID(sourceID);
  RowSetRef elements = db->SQLSelect("SELECT id FROM docSetElements" + pair);
  if (!elements || db->Error()) return false;
  // One picked element settles the answer, so the members are queried only when there is none.
  if (elements->RowCount() > 0) return true;
  return findsRows(*db, "SELECT id FROM docSetSubElements" + pair);
}

QList<zobInfoModuleDoc> LoadInfoModuleDocs(SQLiteDatabase* db, qint64 sourceID) {
  QList<zobInfoModuleDoc> docs;
  if (!db || sourceID < 1) return docs;
  // The list of items not documented shares the table; it is no page.
  RowSetRef rows = db->SQLSelect("SELECT * FROM sourceInfoModuleDocs WHERE sourceID=" + SQLID(sourceID) +
                                 " AND type<>" + SQLID(NotDocumentedItem::kRowType) +
                                 " ORDER BY type, name collate nocase ASC");
  // Thrown outside the try block below, so a failed query reaches the caller instead of passing
  // for a source without pages.
  if (!rows || db->Error()) throw DatabaseOperationFailedException(db->ErrorMessage());
  // Covers the reading of rows alone. If the third of five pages raises a RuntimeException, the
  // first two are returned, and the caller gets no sign that the list is short.
  try {
    for (; !rows->AtEnd(); rows->MoveNext()) {
      docs.append(zobInfoModuleDoc(rows->Int64Column("id"), rows->Int64Column("type"), rows->TextColumn("name"),
                                   rows->TextColumn("contents")));
      yieldPoint();
    }
  } catch (const RuntimeException&) {
    // The pages read so far stand.
  }
  return docs;
}

}  // namespace DB_Routines
