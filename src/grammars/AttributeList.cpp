#include "grammars/AttributeList.h"

namespace rbElementGrammars {

namespace {

// The text without its surrounding quotation marks, doubled ones undoubled;
// a text that is not quoted is returned as it is.
QString unquoted(QStringView text) {
  if (text.size() < 2 || !text.startsWith(u'"') || !text.endsWith(u'"')) return text.toString();
  return text.mid(1, text.size() - 2).toString().replace(QStringLiteral("\"\""), QStringLiteral("\""));
}

ItemAttribute attributeOf(QStringView entry, qsizetype equals) {
  ItemAttribute attribute;
  if (equals < 0) {
    attribute.name = unquoted(entry.trimmed());
    return attribute;
  }
  attribute.name = unquoted(entry.left(equals).trimmed());
  attribute.value = unquoted(entry.mid(equals + 1).trimmed());
  attribute.hasValue = true;
  return attribute;
}

}  // namespace

QList<ItemAttribute> ParseAttributeList(QStringView text) {
  QList<ItemAttribute> attributes;
  qsizetype start = 0;
  qsizetype equals = -1;  // the entry's first "=" outside quotes, from start
  int depth = 0;
  bool quoted = false;
  for (qsizetype i = 0; i <= text.size(); ++i) {
    const QChar c = i < text.size() ? text[i] : QChar(u',');
    if (c == u'"') {
      quoted = !quoted;
    } else if (quoted && i < text.size()) {
      continue;
    } else if (c == u'(') {
      ++depth;
    } else if (c == u')') {
      if (depth > 0) --depth;
    } else if (c == u'=' && equals < 0) {
      equals = i - start;
    } else if (c == u',' && (depth == 0 || i == text.size())) {
      const QStringView entry = text.mid(start, i - start);
      if (!entry.trimmed().isEmpty()) attributes.append(attributeOf(entry, equals));
      start = i + 1;
      equals = -1;
    }
  }
  return attributes;
}

}  // namespace rbElementGrammars
