#include "templates/ValueDisplay.h"

#include "platform/TextCase.h"

namespace ValueDisplay {

namespace {

// The position where the first lines of the value end: at the line break
// that ends line kSummaryLines, or the value's end. A carriage return, a
// line feed and the pair of them each end a line, as the project's
// platforms write them.
qsizetype EndOfFirstLines(const QString& value) {
  qsizetype at = 0;
  for (qsizetype line = 1;; ++line) {
    while (at < value.size() && value[at] != u'\n' && value[at] != u'\r') ++at;
    if (at == value.size() || line == kSummaryLines) return at;
    at += value.mid(at, 2) == u"\r\n" ? 2 : 1;
  }
}

}  // namespace

bool IsLong(const QString& value) {
  return value.size() > kSummaryCharacters || EndOfFirstLines(value) < value.size();
}

QString Summary(const QString& value) {
  if (!IsLong(value)) return value;
  qsizetype end = qMin(EndOfFirstLines(value), kSummaryCharacters);
  if (end > 0 && value.at(end - 1).isHighSurrogate()) --end;
  return value.left(end);
}

bool IsQuotedType(const QString& type) {
  const QString bare = type.trimmed();
  return textEquals(bare, u"String") || textEquals(bare, u"Text");
}

}  // namespace ValueDisplay
