#include "grammars/AttributeClause.h"

#include "grammars/DeclarationChars.h"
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

qsizetype skipBlanksAndTabs(QStringView text, qsizetype i) {
  while (i < text.size() && isBlankOrTab(text[i])) ++i;
  return i;
}

bool beginsWithAsWord(QStringView text) {
  return textStartsWith(text, u"As") && (text.size() == 2 || isWhitespace(text[2]));
}

// The index of the "(" that opens a clause at the start of text: after the
// word "Attributes" and any blanks or tabs; -1 when text opens otherwise.
qsizetype clauseOpening(QStringView text) {
  static const QString kWord = QStringLiteral("Attributes");
  if (!textStartsWith(text, kWord)) return -1;
  const qsizetype open = skipBlanksAndTabs(text, kWord.size());
  return open < text.size() && text[open] == u'(' ? open : -1;
}

}  // namespace

QStringView AttributeClause::Process(QStringView text) {
  ClearContents();
  ClearMatch();
  const qsizetype open = clauseOpening(text);
  if (open < 0) return text;
  const qsizetype close = closingParenthesis(text, open + 1);
  if (close < 0) return text;
  const QStringView after = text.mid(close + 1);
  const qsizetype blanks = skipBlanksAndTabs(after, 0);
  if (blanks == 0 || beginsWithAsWord(after.mid(blanks))) return text;
  pWasMatched = true;
  pContents = text.mid(open + 1, close - open - 1).trimmed().toString();
  return after;
}

namespace {

// The leading blanks' length and the clause's parentheses after them; open
// and close are -1 when no closed clause follows the blanks.
struct ElementClause {
  qsizetype lead = 0;
  qsizetype open = -1;
  qsizetype close = -1;
};

ElementClause findElementClause(QStringView line) {
  ElementClause clause;
  clause.lead = skipBlanksAndTabs(line, 0);
  const qsizetype open = clauseOpening(line.mid(clause.lead));
  if (open < 0) return clause;
  const qsizetype close = closingParenthesis(line, clause.lead + open + 1);
  if (close < 0) return clause;
  clause.open = clause.lead + open;
  clause.close = close;
  return clause;
}

}  // namespace

qsizetype ElementDeclarationOffset(QStringView line) {
  const ElementClause clause = findElementClause(line);
  return clause.close < 0 ? clause.lead : skipBlanksAndTabs(line, clause.close + 1);
}

QString ElementAttributeClauseText(QStringView line) {
  const ElementClause clause = findElementClause(line);
  if (clause.close < 0) return QString();
  return line.mid(clause.open + 1, clause.close - clause.open - 1).trimmed().toString();
}

}  // namespace rbElementGrammars
