/*
 * Recognises an attribute clause at the start of a declaration, either as a grammar component that
 * consumes it or as a length to skip. Both entry points find the group's end with
 * closingParenthesis and treat an unclosed group as no clause.
 */
#include "elements/grammars/AttributeClause.h"

#include "elements/grammars/DeclarationChars.h"
#include "platform/TextCase.h"

namespace rbElementGrammars {

namespace {

// Index of the parenthesis that closes the group opened just before `from`,
// or -1 when the line ends first.
qsizetype closingParenthesis(QStringView text, qsizetype from) {
  // Starts at 1 for the group already open; each further ")" lowers it, and only the one that
  // reaches 0 ends the search.
  int depth = 1;
  for (qsizetype i = from; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\n') return -1;
    if (c == u'"') {
      // Parentheses inside quotes do not count, so the search jumps to the closing quote, which
      // must come before the line feed.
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

qsizetype skipBlanksAndTabs(QStringView text, qsizetype i) {
  while (i < text.size() && isBlankOrTab(text[i])) ++i;
  return i;
}

bool beginsWithAsWord(QStringView text) {
  // "As" must stand as a whole word: "Assembly" does not count.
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
  const qsizetype blanks = skipBlanksAndTabs(after, 0);
  if (blanks == 0 || beginsWithAsWord(after.mid(blanks))) return text;
  pWasMatched = true;
  pContents = text.left(close + 1).toString();
  // The blanks stay in the rest: "Attributes( Hidden ) Private" leaves " Private".
  return after;
}

qsizetype ElementAttributeClauseLength(QStringView line) {
  static const QString kWord = QStringLiteral("Attributes");
  if (!textStartsWith(line, kWord)) return 0;
  const qsizetype open = skipBlanksAndTabs(line, kWord.size());
  if (open >= line.size() || line[open] != u'(') return 0;
  const qsizetype close = closingParenthesis(line, open + 1);
  if (close < 0) return 0;
  // For «Attributes ( "x" ) Class» the closing parenthesis is at 17 and the result is 19, where
  // "Class" begins.
  return skipBlanksAndTabs(line, close + 1);
}

}  // namespace rbElementGrammars
