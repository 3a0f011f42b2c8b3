#include "database/kova_SQLiteDBInfo.h"

#include "platform/FrameworkText.h"
#include "platform/KillableThread.h"
#include "platform/TextCase.h"
#include "platform/sqlite/SQLiteDatabase.h"

#include <QStringList>
#include <algorithm>

namespace {

const QString kQuote = QStringLiteral("\"");
const QString kCreateTable = QStringLiteral("CREATE TABLE");
const QString kSeparator = QStringLiteral("  -  ");

[[noreturn]] void raise() { throw kova_SQLiteDBInfoException(); }

// A name written in double quotes is stored without them; a doubled quote
// inside is kept as it is.
QString withoutEnclosingQuotes(const QString& name) {
  if (name.length() >= 2 && name.startsWith(kQuote) && name.endsWith(kQuote)) return name.mid(1, name.length() - 2);
  return name;
}

QStringList sortedNames(QStringList names) {
  std::sort(names.begin(), names.end(), TextLess());
  return names;
}

}  // namespace

kova_SQLiteDBInfo::kova_SQLiteDBInfo(SQLiteDatabase& database) {
  RowSetRef tables = database.SQLSelect(QStringLiteral("SELECT name,sql FROM sqlite_master WHERE type='table' ORDER BY name"));
  if (database.Error() || !tables) throw kova_SQLiteDBInfoException(database.ErrorMessage());
  if (tables->RowCount() == 0) raise();

  for (; !tables->AtEnd(); tables->MoveNext()) {
    yieldPoint();
    const QString name = tables->TextColumn(QStringLiteral("name"));
    // SQLite's own tables (the AUTOINCREMENT sequence, statistics) are not
    // part of any format.
    if (textEquals(Left(name, 7), u"sqlite_")) continue;
    AddTableInfo(name, tables->TextColumn(QStringLiteral("sql")).trimmed());
  }
}

void kova_SQLiteDBInfo::AddTableInfo(const QString& tableName, const QString& createText) {
  if (tableName.trimmed().isEmpty() || createText.trimmed().isEmpty()) raise();
  if (pTables.hasKey(tableName)) raise();
  pTables.insert(tableName, BuildTableFieldInfo(tableName, createText));
}

kova_SQLiteDBInfo::FieldDictionary kova_SQLiteDBInfo::BuildTableFieldInfo(const QString& tableName,
                                                                           const QString& createText) {
  if (!textEquals(Left(createText, kCreateTable.length()), kCreateTable)) raise();
  if (!createText.endsWith(QLatin1Char(')'))) raise();

  // With the closing parenthesis turned into a comma, every field
  // definition, the last one too, ends at an unquoted comma.
  const QString definitions = Mid(createText.left(createText.length() - 1) + QLatin1Char(','),
                                  kCreateTable.length() + 1)
                                  .trimmed();

  const qint64 open = PositionOfUnquotedChar(1, definitions, QStringLiteral("("));
  if (open == 0) raise();
  if (!textEquals(withoutEnclosingQuotes(Left(definitions, open - 1).trimmed()), tableName)) raise();

  FieldDictionary fields;
  const qint64 length = definitions.length();
  qint64 p = open;
  while (true) {
    yieldPoint();
    if (p >= length) break;
    const qint64 comma = PositionOfUnquotedChar(p + 1, definitions, QStringLiteral(","));
    if (comma == 0) break;
    const QString definition = Mid(definitions, p + 1, comma - p - 1).trimmed();
    if (definition.isEmpty()) raise();

    // A field name has at least two characters.
    const qint64 blank = PositionOfUnquotedChar(1, definition, QStringLiteral(" "));
    if (blank < 3) raise();

    const QString name = withoutEnclosingQuotes(Left(definition, blank - 1).trimmed());
    if (fields.hasKey(name)) raise();
    fields.insert(name, Mid(definition, blank).trimmed());
    p = comma;
  }
  return fields;
}

qint64 kova_SQLiteDBInfo::PositionOfUnquotedChar(qint64 start1, const QString& text, const QString& character) {
  if (start1 < 1 || start1 > text.length()) raise();
  if (character.length() != 1 || character == kQuote) raise();

  // Each quoted section is skipped whole; a doubled quote inside one closes
  // and reopens it, which changes nothing.
  qint64 from = start1;
  while (true) {
    const qint64 found = InStr(from, text, character);
    const qint64 quote = InStr(from, text, kQuote);
    if (quote == 0 || found < quote) return found;
    const qint64 closing = InStr(quote + 1, text, kQuote);
    if (closing == 0) raise();
    if (closing == text.length()) return 0;
    from = closing + 1;
  }
}

QString kova_SQLiteDBInfo::Compare(const kova_SQLiteDBInfo& other) const {
  if (pTables.count() != other.pTables.count()) return QStringLiteral("Different Number of Tables.");

  // Names pair up by their place after sorting, not by matching: once a
  // table is missing on one side, every later place reports a mismatch.
  QStringList lines;
  const QStringList tables = sortedNames(pTables.keys());
  const QStringList otherTables = sortedNames(other.pTables.keys());
  for (qsizetype t = 0; t < tables.count(); ++t) {
    yieldPoint();
    const QString& table = tables[t];
    if (!textEquals(table, otherTables[t])) {
      lines.append("Table names do not match: " + table + kSeparator + otherTables[t]);
      continue;
    }

    const FieldDictionary& fields = *pTables.find(table);
    const FieldDictionary& otherFields = *other.pTables.find(table);
    if (fields.count() != otherFields.count()) {
      lines.append("Different Number of Fields (" + table + ")");
      continue;
    }

    const QStringList names = sortedNames(fields.keys());
    const QStringList otherNames = sortedNames(otherFields.keys());
    for (qsizetype f = 0; f < names.count(); ++f) {
      yieldPoint();
      const QString& field = names[f];
      if (!textEquals(field, otherNames[f])) {
        lines.append("Field names do not match (" + table + "): " + field + kSeparator + otherNames[f]);
        continue;
      }
      const QString type = fields.value(field);
      const QString otherType = otherFields.value(field);
      if (!textEquals(type, otherType))
        lines.append("Field types do not match (" + table + "." + field + "): " + type + kSeparator + otherType);
    }
  }
  return lines.join(QLatin1Char('\n'));
}
