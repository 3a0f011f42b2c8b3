#include "platform/sqlite/SQLiteValues.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <QByteArray>
#include <QString>
#include <cstring>

namespace SQLiteValues {

namespace {

const size_t kMostRoomKept = 1 << 16;

// A text's UTF-8, byte for byte as QString::toUtf8 makes it, written over
// what the string held before: its room is reused.
void Utf8Into(std::string& into, const QString& value, QStringEncoder& encoder) {
  into.resize(static_cast<size_t>(encoder.requiredSpace(value.size())));
  const char* end = encoder.appendToBuffer(into.data(), value);
  if (encoder.hasError()) {
    // A lone surrogate, which the encoder writes as U+FFFD and toUtf8 as "?".
    encoder.resetState();
    const QByteArray bytes = value.toUtf8();
    into.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
    return;
  }
  into.resize(static_cast<size_t>(end - into.data()));
}

// Bound with its length, so a text with a NUL in it is stored whole.
void BindText(SQLite::Statement& statement, int index1, const QString& value, Texts& texts) {
  std::string& into = texts.bound[static_cast<size_t>(index1 - 1)];
  Utf8Into(into, value, texts.encoder);
  if (into.capacity() > kMostRoomKept) texts.longHeld = true;
  statement.bindNoCopy(index1, into);
}

}  // namespace

void Bind(SQLite::Statement& statement, int index1, const QVariant& value, Texts& texts) {
  if (!value.isValid()) return;  // unbound, so NULL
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

void Texts::Ready(size_t placeholders) {
  if (bound.size() < placeholders) bound.resize(placeholders);
  // A long text's room is not held on to for the runs after.
  if (!longHeld) return;
  for (std::string& text : bound)
    if (text.capacity() > kMostRoomKept) std::string().swap(text);
  longHeld = false;
}

void BindAll(SQLite::Statement& statement, const std::vector<QVariant>& values, Texts& texts) {
  texts.Ready(values.size());
  for (size_t i = 0; i < values.size(); ++i) Bind(statement, static_cast<int>(i) + 1, values[i], texts);
}

void RowReader::Text(int column, const char* utf8, int bytes) {
  LastText& last = pLast[static_cast<size_t>(column)];
  if (last.held && last.utf8.size() == bytes && std::memcmp(last.utf8.constData(), utf8, static_cast<size_t>(bytes)) == 0) {
    pTable.AppendSharedText(last.text);
    return;
  }
  last.text = pTable.AppendText(QString::fromUtf8(utf8, bytes));
  last.utf8.resize(bytes);  // keeps its room: no allocation once it has grown
  std::memcpy(last.utf8.data(), utf8, static_cast<size_t>(bytes));
  last.held = true;
}

void RowReader::Read(int column, const SQLite::Column& value) {
  switch (value.getType()) {  // SQLiteCpp's types are SQLite's own codes
    case SQLITE_INTEGER:
      pTable.AppendInteger(static_cast<qint64>(value.getInt64()));
      return;
    case SQLITE_FLOAT:
      pTable.AppendReal(value.getDouble());
      return;
    case SQLITE_TEXT: {
      const char* text = value.getText();  // before the size, as SQLite asks
      Text(column, text, value.getBytes());
      return;
    }
    case SQLITE_BLOB: {
      const void* bytes = value.getBlob();
      pTable.AppendBlob(QByteArray(static_cast<const char*>(bytes), value.getBytes()));
      return;
    }
    default:
      pTable.AppendNull();
  }
}

void RowReader::Read(int column, sqlite3_value* value) {
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
      pTable.AppendInteger(static_cast<qint64>(sqlite3_value_int64(value)));
      return;
    case SQLITE_FLOAT:
      pTable.AppendReal(sqlite3_value_double(value));
      return;
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));  // before the size
      Text(column, text, sqlite3_value_bytes(value));
      return;
    }
    case SQLITE_BLOB: {
      const void* bytes = sqlite3_value_blob(value);
      pTable.AppendBlob(QByteArray(static_cast<const char*>(bytes), sqlite3_value_bytes(value)));
      return;
    }
    default:
      pTable.AppendNull();
  }
}

}  // namespace SQLiteValues
