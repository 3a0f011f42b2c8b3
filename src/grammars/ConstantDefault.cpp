#include "grammars/ConstantDefault.h"

#include "grammars/DeclarationChars.h"

namespace rbElementGrammars {

namespace {

// Index just past the closing quote of the text that opens `text` with \",
// or -1 when the line ends first.
qsizetype textEnd(QStringView text) {
  for (qsizetype i = 2; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\n') return -1;
    if (c == u'"') return i + 1;
    if (c == u'\\') ++i;
  }
  return -1;
}

}  // namespace

QStringView ConstantDefault::Process(QStringView text) {
  ClearContents();
  ClearMatch();
  if (!text.startsWith(u"\\\"")) {
    const qsizetype comma = text.indexOf(u',');
    if (comma < 0) return text;
    pWasMatched = true;
    pContents = text.left(comma).toString();
    return text.mid(comma + 1);
  }
  const qsizetype end = textEnd(text);
  if (end < 0) return text;
  qsizetype comma = end;
  while (comma < text.size() && isBlankOrTab(text[comma])) ++comma;
  if (comma >= text.size() || text[comma] != u',') return text;
  pWasMatched = true;
  pContents = text.left(end).toString();
  return text.mid(comma + 1);
}

}  // namespace rbElementGrammars
