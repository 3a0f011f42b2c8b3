#pragma once

#include "support/sqlite/StatementFailure.h"

#include <QMetaType>
#include <QString>
#include <sqlite3.h>

// A StatementFailure described as data, for test tables; make() starts it.
struct FailureRule {
  int action = 0;
  QString target;
  int occurrence = 0;

  StatementFailure make() const { return StatementFailure(action, target, occurrence); }

  // Refuses nothing: SQLite asks no statement for the copy action any more.
  static FailureRule none() { return {SQLITE_COPY, QString(), 0}; }
  static FailureRule deleteFrom(const QString& table, int occurrence = 0) { return {SQLITE_DELETE, table, occurrence}; }
  static FailureRule updateOf(const QString& table) { return {SQLITE_UPDATE, table, 0}; }
  static FailureRule readFrom(const QString& table) { return {SQLITE_READ, table, 0}; }
  static FailureRule transaction(const QString& operation) { return {SQLITE_TRANSACTION, operation, 0}; }
};
Q_DECLARE_METATYPE(FailureRule)
