// The cascading deletes of DB_Routines.

#include "database/DB_Routines.h"

#include "database/DB_RoutinesSupport.h"
#include "platform/SharedExceptions.h"
#include "platform/TextCase.h"

using namespace DB_Routines::Support;

namespace {

// Does the row of the table with this id hold this name? The stored name
// must not be empty and must equal the given one without regard to case. A
// failed query answers no.
bool storedNameMatches(SQLiteDatabase& db, const QString& table, qint64 rowID, const QString& name) {
  RowSetRef rows = db.SQLSelect("SELECT name FROM " + table + " WHERE id=" + sqlID(rowID));
  if (!rows || rows->RowCount() != 1) return false;
  const QString stored = rows->TextColumn(QStringLiteral("name"));
  return !stored.isEmpty() && textEquals(stored, name);
}

// Runs the statements in order; raises DatabaseOperationFailedException at
// the first that fails.
void executeOrRaise(SQLiteDatabase& db, const QStringList& statements) {
  for (const QString& statement : statements) {
    db.SQLExecute(statement);
    if (db.Error()) throw DatabaseOperationFailedException();
  }
}

// Runs the statements in order; False at the first that fails, the rest
// skipped.
bool executeUntilFailure(SQLiteDatabase& db, const QStringList& statements) {
  for (const QString& statement : statements) {
    db.SQLExecute(statement);
    if (db.Error()) return false;
  }
  return true;
}

}  // namespace

namespace DB_Routines {

bool DeleteDocSet(qint64 docSetID, const QString& name, SQLiteDatabase* db) {
  if (!db) return false;
  if (!storedNameMatches(*db, QStringLiteral("docSets"), docSetID, name)) return false;
  const QString set = sqlID(docSetID);
  return inOwnTransaction(*db, [&] {
    return falseOnRuntimeError([&] {
      // The set's own row first, then what depends on it; the references go
      // in both directions, so no other set links to it afterwards.
      executeOrRaise(*db, {
          "DELETE FROM docSets WHERE id=" + set,
          "DELETE FROM docSetSources WHERE docSetID=" + set,
          "DELETE FROM docSetOptions WHERE docSetID=" + set,
          "DELETE FROM docSetSourceOptions WHERE docSetID=" + set,
          "DELETE FROM docSetElements WHERE docSetID=" + set,
          "DELETE FROM docSetSubElements WHERE docSetID=" + set,
          "DELETE FROM docSetFields WHERE docSetID=" + set,
          "DELETE FROM docSetOtherReferencedDocSets WHERE primaryDocSetID=" + set + " OR otherDocSetID=" + set,
      });
      return true;
    });
  });
}

bool DeleteSource(qint64 sourceID, const QString& name, SQLiteDatabase* db) {
  if (!db || sourceID < 1) return false;
  if (!storedNameMatches(*db, QStringLiteral("sources"), sourceID, name)) return false;
  const QString source = sqlID(sourceID);
  return inOwnTransaction(*db, [&] {
    return falseOnRuntimeError([&] {
      if (!RemoveContentsFromSource(sourceID, name, db)) return false;
      // Some of these repeat what the contents removal did; they find
      // nothing left, but a failure still counts.
      executeOrRaise(*db, {
          "DELETE FROM sources WHERE id=" + source,
          "DELETE FROM sourceSubFiles WHERE sourceID=" + source,
          "DELETE FROM sourceInfoModuleDocs WHERE sourceID=" + source,
          "DELETE FROM docSetSources WHERE sourceID=" + source,
          "DELETE FROM docSetSourceOptions WHERE sourceID=" + source,
          "DELETE FROM docSetElements WHERE sourceID=" + source,
          "DELETE FROM docSetSubElements WHERE sourceID=" + source,
      });
      return true;
    });
  });
}

bool RemoveContentsFromSource(qint64 sourceID, const QString& name, SQLiteDatabase* db) {
  if (!db) return false;
  if (!storedNameMatches(*db, QStringLiteral("sources"), sourceID, name)) return false;
  const QString source = sqlID(sourceID);
  // In the caller's transaction: what is removed before a failure stays
  // removed until the caller rolls back.
  return falseOnRuntimeError([&] {
    executeOrRaise(*db, {
        "DELETE FROM sourceInfoModuleDocs WHERE sourceID=" + source,
        "DELETE FROM elements WHERE sourceID=" + source,
        "DELETE FROM subelements WHERE sourceID=" + source,
        "DELETE FROM constantInstances WHERE sourceID=" + source,
        "DELETE FROM docSetElements WHERE sourceID=" + source,
        "DELETE FROM docSetSubElements WHERE sourceID=" + source,
    });
    return true;
  });
}

bool DeleteFilter(qint64 filterID, const QString& name, SQLiteDatabase* db) {
  if (!db) return false;
  if (!storedNameMatches(*db, QStringLiteral("filters"), filterID, name)) return false;
  const QString filter = sqlID(filterID);
  return inOwnTransaction(*db, [&] {
    return executeUntilFailure(*db, {
        "DELETE FROM filters WHERE id=" + filter,
        "DELETE FROM filterSettings WHERE filterID=" + filter,
    });
  });
}

bool DeleteDocSetSource(SQLiteDatabase* db, qint64 docSetID, qint64 sourceID) {
  const QString pair = "docSetID=" + sqlID(docSetID) + " AND sourceID=" + sqlID(sourceID);
  return executeUntilFailure(required(db), {
      "DELETE FROM docSetSources WHERE " + pair,
      "DELETE FROM docSetSourceOptions WHERE " + pair,
  });
}

bool DeleteDocSetSourceComponents(SQLiteDatabase* db, qint64 docSetID, qint64 sourceID) {
  const QString pair = "docSetID=" + sqlID(docSetID) + " AND sourceID=" + sqlID(sourceID);
  return executeUntilFailure(required(db), {
      "DELETE FROM docSetElements WHERE " + pair,
      "DELETE FROM docSetSubElements WHERE " + pair,
  });
}

bool DeleteOtherReferencedDocSet(SQLiteDatabase* db, qint64 primaryDocSetID, qint64 otherDocSetID) {
  return executeUntilFailure(required(db), {
      "DELETE FROM docSetOtherReferencedDocSets WHERE primaryDocSetID=" + sqlID(primaryDocSetID) +
          " AND otherDocSetID=" + sqlID(otherDocSetID),
  });
}

}  // namespace DB_Routines
