#include "database/kova_SQLiteDBInfo.h"

#include "platform/FrameworkText.h"
#include "platform/KillableThread.h"
#include "platform/TextCase.h"
#include "platform/sqlite/SQLiteDatabase.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <optional>

namespace {

const QString kQuote = QStringLiteral("\"");
const QString kCreateTable = QStringLiteral("CREATE TABLE");
const QString kSeparator = QStringLiteral("  -  ");

[[noreturn]] void raise() { throw kova_SQLiteDBInfoException(); }

// SQLite's four ways of quoting: "name", [name], `name` and 'text'. The
// character that closes a section `opening` opens, or none.
std::optional<QChar> closingQuote(QChar opening) {
  switch (opening.unicode()) {
    case u'"': return u'"';
    case u'\'': return u'\'';
    case u'`': return u'`';
    case u'[': return u']';
    default: return std::nullopt;
  }
}

// Just after the quoted section that opens at the 0-based `at`; a doubled
// closing quote stays inside the section (brackets know no such escape).
// Raises for a section that is never closed.
qsizetype afterQuoted(const QString& text, qsizetype at) {
  const QChar close = *closingQuote(text[at]);
  for (qsizetype i = at + 1; i < text.size(); ++i) {
    if (text[i] != close) continue;
    if (close != u']' && i + 1 < text.size() && text[i + 1] == close) {
      ++i;
      continue;
    }
    return i + 1;
  }
  raise();
}

bool isSQLWhiteSpace(QChar c) {
  const char16_t u = c.unicode();
  return u == u' ' || (u >= u'\t' && u <= u'\r');
}

// The text with each comment ("--" to the line end, "/*" to "*/") outside
// quotes replaced by one blank.
QString withoutComments(const QString& text) {
  QString result;
  result.reserve(text.size());
  for (qsizetype i = 0; i < text.size();) {
    const QChar c = text[i];
    const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
    if (closingQuote(c)) {
      const qsizetype end = afterQuoted(text, i);
      result += QStringView(text).mid(i, end - i);
      i = end;
    } else if (c == u'-' && next == u'-') {
      const qsizetype end = text.indexOf(u'\n', i);
      i = end < 0 ? text.size() : end + 1;
      result += u' ';
    } else if (c == u'/' && next == u'*') {
      const qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
      i = end < 0 ? text.size() : end + 2;
      result += u' ';
    } else {
      result += c;
      ++i;
    }
  }
  return result;
}

// A name written in any of the quotes is stored without them, a doubled
// quote inside as one.
QString withoutEnclosingQuotes(const QString& name) {
  if (name.length() < 2) return name;
  const std::optional<QChar> close = closingQuote(name[0]);
  if (!close || !name.endsWith(*close)) return name;
  QString inner = name.mid(1, name.length() - 2);
  if (*close != u']') inner.replace(QString(2, *close), QString(*close));
  return inner;
}

// "IF NOT EXISTS" before the table name: SQLite leaves it out of the texts
// it keeps, but a text handed in may still carry it.
QString withoutIfNotExists(const QString& definitions) {
  static thread_local const QRegularExpression ifNotExists(QStringLiteral("^IF\\s+NOT\\s+EXISTS(?=[\\s\"'`\\[])"),
                                              QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = ifNotExists.match(definitions);
  return match.hasMatch() ? definitions.mid(match.capturedEnd()).trimmed() : definitions;
}

// A table constraint rather than a field: it begins with one of these
// keywords, which SQLite never takes for an unquoted field name.
bool isTableConstraint(const QString& definition) {
  qsizetype end = 0;
  while (end < definition.size() && definition[end].isLetter()) ++end;
  if (end < definition.size() && !isSQLWhiteSpace(definition[end]) && definition[end] != u'(') return false;
  const QStringView word = QStringView(definition).left(end);
  for (const char16_t* keyword : {u"CONSTRAINT", u"PRIMARY", u"UNIQUE", u"CHECK", u"FOREIGN"})
    if (textEquals(word, QStringView(keyword))) return true;
  return false;
}

// 1-based position of the first white space outside quotes and parentheses, or 0.
qint64 firstUnquotedWhiteSpace(const QString& definition) {
  qint64 first = 0;
  for (const QString& blank : {QStringLiteral(" "), QStringLiteral("\t"), QStringLiteral("\n"), QStringLiteral("\r"),
                               QStringLiteral("\f"), QStringLiteral("\v")}) {
    const qint64 at = kova_SQLiteDBInfo::PositionOfUnquotedChar(1, definition, blank);
    if (at > 0 && (first == 0 || at < first)) first = at;
  }
  return first;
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
  // Every refusal names the table, so the user knows which one to look at.
  try {
    if (tableName.trimmed().isEmpty() || createText.trimmed().isEmpty()) raise();
    if (pTables.hasKey(tableName)) raise();
    pTables.insert(tableName, BuildTableFieldInfo(tableName, createText));
  } catch (const kova_SQLiteDBInfoException&) {
    throw kova_SQLiteDBInfoException(tableName);
  }
}

kova_SQLiteDBInfo::FieldDictionary kova_SQLiteDBInfo::BuildTableFieldInfo(const QString& tableName,
                                                                           const QString& text) {
  const QString createText = withoutComments(text).trimmed();
  if (!textEquals(Left(createText, kCreateTable.length()), kCreateTable)) raise();
  if (!createText.endsWith(QLatin1Char(')'))) raise();

  // With the closing parenthesis turned into a comma, every field
  // definition, the last one too, ends at an unquoted comma.
  const QString definitions = withoutIfNotExists(
      Mid(createText.left(createText.length() - 1) + QLatin1Char(','), kCreateTable.length() + 1).trimmed());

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
    p = comma;

    // A table constraint is kept whole, as a name without a type text.
    if (isTableConstraint(definition)) {
      if (fields.hasKey(definition)) raise();
      fields.insert(definition, QString());
      continue;
    }

    // A field name has at least two characters.
    const qint64 blank = firstUnquotedWhiteSpace(definition);
    if (blank < 3) raise();

    const QString name = withoutEnclosingQuotes(Left(definition, blank - 1).trimmed());
    if (fields.hasKey(name)) raise();
    fields.insert(name, Mid(definition, blank).trimmed());
  }
  return fields;
}

qint64 kova_SQLiteDBInfo::PositionOfUnquotedChar(qint64 start1, const QString& text, const QString& character) {
  if (start1 < 1 || start1 > text.length()) raise();
  if (character.length() != 1 || character == kQuote) raise();

  // Each quoted section and each parenthesized group is skipped whole.
  const QChar wanted = character[0];
  qsizetype depth = 0;
  for (qsizetype i = start1 - 1; i < text.size();) {
    const QChar c = text[i];
    if (depth == 0 && c == wanted) return i + 1;
    if (closingQuote(c)) {
      i = afterQuoted(text, i);
      continue;
    }
    if (c == u'(')
      ++depth;
    else if (c == u')' && depth > 0)
      --depth;
    ++i;
  }
  return 0;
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
