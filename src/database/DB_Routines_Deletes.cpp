// The cascading deletes of DB_Routines.

#include "database/DB_Routines.h"

#include "database/DB_RoutinesSupport.h"
#include "platform/FalseOnRuntimeError.h"
#include "platform/TextCase.h"
#include "platform/sqlite/Transaction.h"

using namespace DB_Routines::Support;

namespace {

// Does the row of the table with this id hold this name? The stored name
// must not be empty and must equal the given one without regard to case. A
// failed query answers no.
bool storedNameMatches(SQLiteDatabase& db, const QString& table, qint64 rowID, const QString& name) {
  RowSetRef rows = db.SQLSelect("SELECT name FROM " + table + " WHERE id=" + SQLID(rowID));
  if (!rows || rows->RowCount() != 1) return false;
  const QString stored = rows->TextColumn(QStringLiteral("name"));
  return !stored.isEmpty() && textEquals(stored, name);
}

}  // namespace

namespace DB_Routines {

bool DeleteDocSet(qint64 docSetID, const QString& name, SQLiteDatabase* db) {
  if (!db) return false;
  if (!storedNameMatches(*db, QStringLiteral("docSets"), docSetID, name)) return false;
  const QString set = SQLID(docSetID);
  // Any runtime error, not only a failed statement, rolls back and answers
  // false.
  return Transaction(*db).Run([&] {
    return falseOnRuntimeError([&] {
      // The set's own row first, then what depends on it; the references go
      // in both directions, so no other set links to it afterwards.
      return db->ExecuteAll({
          "DELETE FROM docSets WHERE id=" + set,
          "DELETE FROM docSetSources WHERE docSetID=" + set,
          "DELETE FROM docSetOptions WHERE docSetID=" + set,
          "DELETE FROM docSetSourceOptions WHERE docSetID=" + set,
          "DELETE FROM docSetElements WHERE docSetID=" + set,
          "DELETE FROM docSetSubElements WHERE docSetID=" + set,
          "DELETE FROM docSetFields WHERE docSetID=" + set,
          "DELETE FROM docSetOtherReferencedDocSets WHERE primaryDocSetID=" + set + " OR otherDocSetID=" + set,
      });
    });
  });
}

bool DeleteSource(qint64 sourceID, const QString& name, SQLiteDatabase* db) {
  if (!db || sourceID < 1) return false;
  if (!storedNameMatches(*db, QStringLiteral("sources"), sourceID, name)) return false;
  const QString source = SQLID(sourceID);
  return Transaction(*db).Run([&] {
    return falseOnRuntimeError([&] {
      if (!RemoveContentsFromSource(sourceID, name, db)) return false;
      // Some of these repeat what the contents removal did; they find
      // nothing left, but a failure still counts.
      return db->ExecuteAll({
          "DELETE FROM sources WHERE id=" + source,
          "DELETE FROM sourceSubFiles WHERE sourceID=" + source,
          "DELETE FROM sourceInfoModuleDocs WHERE sourceID=" + source,
          "DELETE FROM docSetSources WHERE sourceID=" + source,
          "DELETE FROM docSetSourceOptions WHERE sourceID=" + source,
          "DELETE FROM docSetElements WHERE sourceID=" + source,
          "DELETE FROM docSetSubElements WHERE sourceID=" + source,
      });
    });
  });
}

bool RemoveContentsFromSource(qint64 sourceID, const QString& name, SQLiteDatabase* db) {
  if (!db) return false;
  if (!storedNameMatches(*db, QStringLiteral("sources"), sourceID, name)) return false;
  const QString source = SQLID(sourceID);
  // In the caller's transaction: what is removed before a failure stays
  // removed until the caller rolls back.
  return falseOnRuntimeError([&] {
    return db->ExecuteAll({
        "DELETE FROM sourceInfoModuleDocs WHERE sourceID=" + source,
        "DELETE FROM elements WHERE sourceID=" + source,
        "DELETE FROM subelements WHERE sourceID=" + source,
        "DELETE FROM constantInstances WHERE sourceID=" + source,
        "DELETE FROM docSetElements WHERE sourceID=" + source,
        "DELETE FROM docSetSubElements WHERE sourceID=" + source,
        // The item files recorded with the contents: the next scan records them anew.
        "DELETE FROM sourceSubFiles WHERE sourceID=" + source,
    });
  });
}

bool DeleteFilter(qint64 filterID, const QString& name, SQLiteDatabase* db) {
  if (!db) return false;
  if (!storedNameMatches(*db, QStringLiteral("filters"), filterID, name)) return false;
  const QString filter = SQLID(filterID);
  return Transaction(*db).Run([&] {
    return db->ExecuteAll({
        "DELETE FROM filters WHERE id=" + filter,
        "DELETE FROM filterSettings WHERE filterID=" + filter,
    });
  });
}

bool DeleteDocSetSource(SQLiteDatabase* db, qint64 docSetID, qint64 sourceID) {
  const QString pair = "docSetID=" + SQLID(docSetID) + " AND sourceID=" + SQLID(sourceID);
  return Required(db).ExecuteAll({
      "DELETE FROM docSetSources WHERE " + pair,
      "DELETE FROM docSetSourceOptions WHERE " + pair,
  });
}

bool DeleteDocSetSourceComponents(SQLiteDatabase* db, qint64 docSetID, qint64 sourceID) {
  const QString pair = "docSetID=" + SQLID(docSetID) + " AND sourceID=" + SQLID(sourceID);
  return Required(db).ExecuteAll({
      "DELETE FROM docSetElements WHERE " + pair,
      "DELETE FROM docSetSubElements WHERE " + pair,
  });
}

bool DeleteOtherReferencedDocSet(SQLiteDatabase* db, qint64 primaryDocSetID, qint64 otherDocSetID) {
  return Required(db).ExecuteAll({
      "DELETE FROM docSetOtherReferencedDocSets WHERE primaryDocSetID=" + SQLID(primaryDocSetID) +
          " AND otherDocSetID=" + SQLID(otherDocSetID),
  });
}

}  // namespace DB_Routines
