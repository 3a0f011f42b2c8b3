#pragma once

#include <QByteArray>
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
struct Texts {
  std::vector<std::string> bound;
  QStringEncoder encoder{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
  std::string scratch;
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

}  // namespace SQLiteValues
