#include "platform/sqlite/SQLiteValues.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <QByteArray>
#include <QString>

namespace SQLiteValues {

namespace {

// A text's UTF-8, byte for byte as QString::toUtf8 makes it, in a string of
// its own, which holds a short text without an allocation: most bound texts
// are short (scopes, types, empty comments).
std::string Utf8Of(const QString& value, QStringEncoder& encoder, std::string& scratch) {
  scratch.resize(static_cast<size_t>(encoder.requiredSpace(value.size())));
  const char* end = encoder.appendToBuffer(scratch.data(), value);
  if (encoder.hasError()) {
    // A lone surrogate, which the encoder writes as U+FFFD and toUtf8 as "?".
    encoder.resetState();
    const QByteArray bytes = value.toUtf8();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
  }
  return std::string(scratch.data(), static_cast<size_t>(end - scratch.data()));
}

// Bound with its length, so a text with a NUL in it is stored whole.
void BindText(SQLite::Statement& statement, int index1, const QString& value, Texts& texts) {
  texts.bound.push_back(Utf8Of(value, texts.encoder, texts.scratch));
  statement.bindNoCopy(index1, texts.bound.back());
}

void BindOne(SQLite::Statement& statement, int index1, const QVariant& value, Texts& texts) {
  if (!value.isValid()) {
    statement.bind(index1);
    return;
  }
  switch (value.typeId()) {
    case QMetaType::QString:
      BindText(statement, index1, *static_cast<const QString*>(value.constData()), texts);
      return;
    case QMetaType::QByteArray: {
      const QByteArray bytes = value.toByteArray();
      statement.bind(index1, static_cast<const void*>(bytes.constData()), static_cast<int>(bytes.size()));
      return;
    }
    case QMetaType::Bool:
      statement.bind(index1, static_cast<int64_t>(value.toBool() ? 1 : 0));
      return;
    case QMetaType::Double:
    case QMetaType::Float:
      statement.bind(index1, value.toDouble());
      return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
      statement.bind(index1, static_cast<int64_t>(value.toLongLong()));
      return;
    default: {
      const QByteArray text = value.toString().toUtf8();
      statement.bind(index1, std::string(text.constData(), static_cast<size_t>(text.size())));
      return;
    }
  }
}

}  // namespace

void BindAll(SQLite::Statement& statement, const std::vector<QVariant>& values, Texts& texts) {
  texts.bound.clear();
  // Never grown while bound: a short text lives inside its string.
  texts.bound.reserve(values.size());
  for (size_t i = 0; i < values.size(); ++i) BindOne(statement, static_cast<int>(i) + 1, values[i], texts);
}

QVariant Read(const SQLite::Column& column) {
  const int type = column.getType();
  if (type == SQLite::INTEGER) return QVariant(static_cast<qint64>(column.getInt64()));
  if (type == SQLite::FLOAT) return QVariant(column.getDouble());
  if (type == SQLite::TEXT) {
    const char* text = column.getText();  // before the size, as SQLite asks
    return QVariant(QString::fromUtf8(text, column.getBytes()));
  }
  if (type == SQLite::BLOB) {
    const void* bytes = column.getBlob();
    return QVariant(QByteArray(static_cast<const char*>(bytes), column.getBytes()));
  }
  return QVariant();  // NULL
}

QVariant Read(sqlite3_value* value) {
  const int type = sqlite3_value_type(value);
  if (type == SQLITE_INTEGER) return QVariant(static_cast<qint64>(sqlite3_value_int64(value)));
  if (type == SQLITE_FLOAT) return QVariant(sqlite3_value_double(value));
  if (type == SQLITE_TEXT) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));  // before the size
    return QVariant(QString::fromUtf8(text, sqlite3_value_bytes(value)));
  }
  if (type == SQLITE_BLOB) {
    const void* bytes = sqlite3_value_blob(value);
    return QVariant(QByteArray(static_cast<const char*>(bytes), sqlite3_value_bytes(value)));
  }
  return QVariant();  // NULL
}

}  // namespace SQLiteValues
