#pragma once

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
  std::vector<std::string> bound;  // by placeholder, from 0
  QStringEncoder encoder{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
};

// Binds values to the placeholders 1..n. An invalid QVariant binds NULL; any
// text, even a null QString, binds as text, so an empty text is '' and never
// NULL. The UTF-8 of the texts goes into `texts` and is bound from there
// without a copy, so `texts` must outlive the statement's run: keep it until
// the statement is reset and its bindings cleared.
void BindAll(SQLite::Statement& statement, const std::vector<QVariant>& values, Texts& texts);

// A column of the current result row: qint64, double, QString, QByteArray, or
// an invalid QVariant for NULL.
QVariant Read(const SQLite::Column& column);
// The same for a value SQLite hands out (sqlite3_column_value), read while
// the caller holds the connection's mutex, as such a value requires.
QVariant Read(sqlite3_value* value);

// Reads the cells of a result row after row, as Read does. A text equal to
// the one the row before held in the same column (the element's name on each
// of its member rows, a scope, an empty text) shares that one's string rather
// than making another: a select of a whole source makes, and later frees,
// hundreds of thousands of texts.
class RowReader {
 public:
  explicit RowReader(int columnCount) : pLast(static_cast<size_t>(columnCount)) {}
  QVariant Read(int column, const SQLite::Column& value);
  QVariant Read(int column, sqlite3_value* value);

 private:
  QVariant Text(int column, const char* utf8, int bytes);

  struct LastText {
    QByteArray utf8;
    QString text;
    bool held = false;
  };
  std::vector<LastText> pLast;
};

}  // namespace SQLiteValues
