#pragma once

#include "database/kova_SQLiteDBInfoException.h"
#include "platform/CIDictionary.h"

#include <QString>
#include <QtGlobal>

class SQLiteDatabase;

// The table structure of one SQLite database as its CREATE TABLE texts state
// it: table names, field names and each field's type text (everything after
// the field's name, constraints included). Indexes, views, triggers, rows and
// SQLite's own tables take no part. Read once by the constructor, read-only
// afterwards.
class kova_SQLiteDBInfo {
 public:
  // Field name to type text; names compare without regard to case.
  using FieldDictionary = CIDictionary<QString>;

  // Reads the structure of an open connection; raises
  // kova_SQLiteDBInfoException when any part of it cannot be read, with the
  // name of the table that did not read as its message.
  explicit kova_SQLiteDBInfo(SQLiteDatabase& database);

  // The differences between this structure and `other`, one per line, this
  // one's names and type texts first; the empty text when they are equal.
  QString Compare(const kova_SQLiteDBInfo& other) const;

  // Cuts one CREATE TABLE text into its fields, in every form SQLite keeps:
  // names in any of its quotes, parentheses (sizes, CHECK clauses) and quoted
  // texts (DEFAULT values) whose commas end nothing, "IF NOT EXISTS",
  // keywords in any case, comments (left out). A table constraint is kept
  // whole as a name with an empty type text. Still refused: a field name of
  // one character, a field without a type, options after the field list.
  // Raises kova_SQLiteDBInfoException.
  static FieldDictionary BuildTableFieldInfo(const QString& tableName, const QString& createText);

  // 1-based position of the first `character` at or after `start1` that lies
  // outside quotes ("", '', ``, []) and outside parentheses opened after the
  // start, or 0. Raises kova_SQLiteDBInfoException for a start outside the
  // text, a character argument that is not one character or is the double
  // quote, and a quote that is never closed.
  static qint64 PositionOfUnquotedChar(qint64 start1, const QString& text, const QString& character);

 private:
  void AddTableInfo(const QString& tableName, const QString& createText);

  CIDictionary<FieldDictionary> pTables;
};
