#include "grammars/TagLineDescription.h"

#include "grammars/DeclarationChars.h"

#include <QByteArray>

namespace rbElementGrammars {

namespace {

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

qsizetype skipBlanks(QStringView text, qsizetype i) {
  while (i < text.size() && isBlankOrTab(text[i])) ++i;
  return i;
}

// A word that does not open with a digit, optional blanks and "=" at i.
bool isAttributeAt(QStringView text, qsizetype i) {
  const qsizetype wordStart = i;
  while (i < text.size() && isWordChar(text[i])) ++i;
  if (i == wordStart || text[wordStart].isDigit()) return false;
  i = skipBlanks(text, i);
  return i < text.size() && text[i] == u'=';
}

bool opensText(QStringView line, qsizetype at) {
  return at < line.size() && (line[at] == u'"' || line.mid(at).startsWith(u"\\\""));
}

// Just past the quote that closes the text opening at `at`: after \" a
// backslash escapes the character after it, after a plain quote two quotes
// stand for one. The line's end when the text does not close.
qsizetype textEnd(QStringView line, qsizetype at) {
  if (line[at] == u'\\') {
    for (qsizetype i = at + 2; i < line.size(); ++i) {
      if (line[i] == u'"') return i + 1;
      if (line[i] == u'\\') ++i;
    }
    return line.size();
  }
  for (qsizetype i = at + 1; i < line.size(); ++i) {
    if (line[i] != u'"') continue;
    if (i + 1 < line.size() && line[i + 1] == u'"') {
      ++i;
      continue;
    }
    return i + 1;
  }
  return line.size();
}

QString unquoted(QStringView value) {
  QString text;
  if (value.startsWith(u"\\\"")) {
    if (value.size() < 3 || !value.endsWith(u'"')) return QString();
    const QStringView inner = value.mid(2, value.size() - 3);
    for (qsizetype i = 0; i < inner.size(); ++i) {
      if (inner[i] == u'\\' && i + 1 < inner.size()) ++i;
      text += inner[i];
    }
    return text;
  }
  if (value.size() < 2 || !value.endsWith(u'"')) return QString();
  return value.mid(1, value.size() - 2).toString().replace(QStringLiteral("\"\""), QStringLiteral("\""));
}

bool isHexText(QStringView value) {
  if (value.isEmpty() || value.size() % 2 != 0) return false;
  for (const QChar c : value)
    if (!(c.isDigit() || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) return false;
  return true;
}

QString decoded(QStringView value) {
  QString text;
  if (opensText(value, 0))
    text = unquoted(value);
  else if (isHexText(value))
    text = QString::fromUtf8(QByteArray::fromHex(value.toLatin1()));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  return text.trimmed();
}

}  // namespace

qsizetype NextAttributeAt(QStringView text) {
  for (qsizetype comma = text.indexOf(u','); comma >= 0; comma = text.indexOf(u',', comma + 1))
    if (isAttributeAt(text, skipBlanks(text, comma + 1))) return comma;
  return text.size();
}

DescribedBlock TakeTagLineDescription(const QString& blockText) {
  const qsizetype lineFeed = blockText.indexOf(u'\n');
  const QStringView line = QStringView(blockText).left(lineFeed < 0 ? blockText.size() : lineFeed);
  qsizetype entry = skipBlanks(line, 0);
  // The comma that ends the entry before this one, or the one that opens
  // the line («#tag Event , Description = ...»).
  qsizetype commaBefore = -1;
  if (entry < line.size() && line[entry] == u',') {
    commaBefore = entry;
    entry = skipBlanks(line, entry + 1);
  }
  if (!isAttributeAt(line, entry)) return {QString(), blockText};

  for (;;) {
    qsizetype wordEnd = entry;
    while (isWordChar(line[wordEnd])) ++wordEnd;
    const qsizetype value = skipBlanks(line, skipBlanks(line, wordEnd) + 1);
    const qsizetype valueEnd = opensText(line, value) ? textEnd(line, value) : -1;
    const qsizetype entryEnd = valueEnd < 0 ? value + NextAttributeAt(line.mid(value))
                                            : valueEnd + NextAttributeAt(line.mid(valueEnd));
    if (line.mid(entry, wordEnd - entry).compare(u"Description", Qt::CaseInsensitive) == 0) {
      const QStringView written = line.mid(value, (valueEnd < 0 ? entryEnd : valueEnd) - value).trimmed();
      // The entry goes with the comma before it, or, when it comes first,
      // with the comma and blanks after it.
      const qsizetype cutFrom = commaBefore >= 0 ? commaBefore : entry;
      const qsizetype cutTo =
          commaBefore >= 0 || entryEnd >= line.size() ? entryEnd : skipBlanks(line, entryEnd + 1);
      return {decoded(written), blockText.left(cutFrom) + blockText.mid(cutTo)};
    }
    if (entryEnd >= line.size()) return {QString(), blockText};
    commaBefore = entryEnd;
    entry = skipBlanks(line, entryEnd + 1);
  }
}

}  // namespace rbElementGrammars
