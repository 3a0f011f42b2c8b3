#pragma once

#include "platform/sqlite/RowTable.h"

#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <QVariant>
#include <string>
#include <vector>

namespace SQLite {
class Column;
class Statement;
}  // namespace SQLite
struct sqlite3_value;

// Conversion between QVariant values and SQLite's column values.
namespace SQLiteValues {

// The UTF-8 of the texts bound for one run of a statement, and what makes it.
// Kept from run to run, so the strings keep their room: a store binds row
// after row of texts of like lengths without allocating for them.
struct Texts {
  // Makes room for the texts of that many placeholders, before any of the
  // run is bound: a short text lives inside its string, which growing the
  // list would carry elsewhere.
  void Ready(size_t placeholders);

  std::vector<std::string> bound;  // by placeholder, from 0
  bool longHeld = false;           // has a string grown past the room kept?
  QStringEncoder encoder{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
};

// Binds values to the placeholders 1..n of a statement none of whose
// placeholders is bound yet (fresh, or its bindings cleared), so that an
// invalid QVariant, NULL, is left as it is. Any text, even a null QString,
// binds as text, so an empty text is '' and never NULL. The UTF-8 of the
// texts goes into `texts` and is bound from there without a copy, so `texts`
// must outlive the statement's run: keep it until the statement is reset and
// its bindings cleared.
void BindAll(SQLite::Statement& statement, const std::vector<QVariant>& values, Texts& texts);
// One value, as BindAll binds it, once `texts` is Ready for the placeholder.
void Bind(SQLite::Statement& statement, int index1, const QVariant& value, Texts& texts);

// Reads the cells of a result row after row into a table, each as SQLite
// typed it. A text equal to the one the row before held in the same column
// (the element's name on each of its member rows, a scope, an empty text)
// shares that one's string rather than making another: a select of a whole
// source would otherwise make, and later free, hundreds of thousands.
class RowReader {
 public:
  explicit RowReader(RowTable& table) : pTable(table), pLast(static_cast<size_t>(table.ColumnCount())) {}
  void Read(int column, const SQLite::Column& value);
  // A value SQLite hands out (sqlite3_column_value), read while the caller
  // holds the connection's mutex, as such a value requires.
  void Read(int column, sqlite3_value* value);

 private:
  void Text(int column, const char* utf8, int bytes);

  struct LastText {
    QByteArray utf8;
    size_t text = 0;  // in the table's texts
    bool held = false;
  };
  RowTable& pTable;
  std::vector<LastText> pLast;
};

}  // namespace SQLiteValues
