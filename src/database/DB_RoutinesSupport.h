#pragma once

// Helpers shared by the DB_Routines implementation files; not for callers.

#include "platform/RuntimeException.h"
#include "platform/sqlite/SQLiteDatabase.h"

#include <QString>
#include <QtGlobal>

namespace DB_Routines::Support {

// Ids are joined into statement text as plain decimal digits.
inline QString sqlID(qint64 id) { return QString::number(id); }

// The connection a routine cannot do without.
inline SQLiteDatabase& required(SQLiteDatabase* db) {
  if (!db) throw NilObjectException();
  return *db;
}

// Runs steps (returning bool) in a transaction of their own. False when the
// transaction cannot be begun (for example because the caller holds one open:
// that one is left alone). Afterwards no transaction is open: committed when
// the steps answer True and the commit succeeds; rolled back when they answer
// False, raise (the error is raised again) or the commit fails.
template <typename Steps>
bool inOwnTransaction(SQLiteDatabase& db, Steps steps) {
  if (!db.BeginTransaction()) return false;
  try {
    if (!steps()) {
      db.Rollback();
      return false;
    }
  } catch (...) {
    db.Rollback();
    throw;
  }
  if (db.Commit()) return true;
  // A commit that did not happen leaves the transaction open.
  db.Rollback();
  return false;
}

// Runs steps (returning bool), answering False for any runtime error they
// raise; the termination errors, which are not runtime errors, pass.
template <typename Steps>
bool falseOnRuntimeError(Steps steps) {
  try {
    return steps();
  } catch (const RuntimeException&) {
    return false;
  }
}

}  // namespace DB_Routines::Support
