#include "elements/grammars/AttributeClause.h"

#include "elements/grammars/DeclarationChars.h"
#include "platform/TextCase.h"

namespace rbElementGrammars {

namespace {

// Index of the parenthesis that closes the group opened just before `from`,
// or -1 when the line ends first.
qsizetype closingParenthesis(QStringView text, qsizetype from) {
  int depth = 1;
  for (qsizetype i = from; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\n') return -1;
    if (c == u'"') {
      const qsizetype close = text.indexOf(u'"', i + 1);
      const qsizetype lineEnd = text.indexOf(u'\n', i + 1);
      if (close < 0 || (lineEnd >= 0 && lineEnd < close)) return -1;
      i = close;
    } else if (c == u'(') {
      ++depth;
    } else if (c == u')' && --depth == 0) {
      return i;
    }
  }
  return -1;
}

bool beginsWithAsWord(QStringView text) {
  return textStartsWith(text, u"As") && (text.size() == 2 || isWhitespace(text[2]));
}

}  // namespace

QStringView AttributeClause::Process(QStringView text) {
  ClearContents();
  ClearMatch();
  static const QString kOpening = QStringLiteral("Attributes(");
  if (!textStartsWith(text, kOpening)) return text;
  const qsizetype close = closingParenthesis(text, kOpening.size());
  if (close < 0) return text;
  const QStringView after = text.mid(close + 1);
  qsizetype blanks = 0;
  while (blanks < after.size() && isBlankOrTab(after[blanks])) ++blanks;
  if (blanks == 0 || beginsWithAsWord(after.mid(blanks))) return text;
  pWasMatched = true;
  pContents = text.left(close + 1).toString();
  return after;
}

}  // namespace rbElementGrammars
