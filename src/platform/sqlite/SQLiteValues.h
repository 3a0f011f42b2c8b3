#pragma once

#include <QVariant>
#include <vector>

namespace SQLite {
class Column;
class Statement;
}  // namespace SQLite

// Conversion between QVariant values and SQLite's column values.
namespace SQLiteValues {

// Binds values to the placeholders 1..n. An invalid QVariant binds NULL; any
// text, even a null QString, binds as text, so an empty text is '' and never
// NULL.
void BindAll(SQLite::Statement& statement, const std::vector<QVariant>& values);

// A column of the current result row: qint64, double, QString, QByteArray, or
// an invalid QVariant for NULL.
QVariant Read(const SQLite::Column& column);

}  // namespace SQLiteValues
