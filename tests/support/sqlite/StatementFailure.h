#pragma once

#include "platform/sqlite/SQLiteDatabase.h"

#include <QString>

// Makes chosen statements fail, for tests of failure paths. While an object
// lives, an SQLite authorizer refuses (SQLITE_AUTH) every statement that asks
// for the chosen action on the chosen target: a table for insert, update,
// delete, read and create table, or "BEGIN", "COMMIT" or "ROLLBACK" for a
// transaction statement. It is installed on every connection that opens while
// the object lives, so it reaches the statements a database's own creation
// runs; attach() puts it on a connection that is already open.
//
// The refusal happens when a statement is compiled. The connections it is
// installed on keep no compiled statements, so every run compiles its text
// and PreparedStatement compiles once when prepared and once on every run;
// with an occurrence, count those compiles.
//
// One object at a time. Its rule ends with it; the connections keep an
// authorizer that then allows everything.
class StatementFailure {
 public:
  // action: an SQLite authorizer action code (SQLITE_INSERT, ...). target:
  // compared without regard to case; empty matches any. occurrence: refuse
  // only the n-th matching compile (from 1); 0 refuses every one.
  StatementFailure(int action, const QString& target, int occurrence = 0);
  ~StatementFailure();
  StatementFailure(const StatementFailure&) = delete;
  StatementFailure& operator=(const StatementFailure&) = delete;

  static StatementFailure insertInto(const QString& table, int occurrence = 0);
  static StatementFailure updateOf(const QString& table, int occurrence = 0);
  static StatementFailure deleteFrom(const QString& table, int occurrence = 0);
  static StatementFailure readFrom(const QString& table, int occurrence = 0);
  static StatementFailure createTable(const QString& table, int occurrence = 0);
  static StatementFailure transaction(const QString& operation, int occurrence = 0);  // BEGIN, COMMIT, ROLLBACK

  void attach(SQLiteDatabase& database);

  int matches() const;   // matching compiles so far
  int refusals() const;  // statements refused so far

 private:
  friend struct StatementFailureRule;
  int pAction;
  QString pTarget;
  int pOccurrence;
  int pMatches = 0;
  int pRefusals = 0;
};
