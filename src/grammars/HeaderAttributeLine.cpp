/*
 * Passes over a leading line of the form "word = value", with an optional comma in front. It looks
 * ahead by index and returns the text untouched unless the whole shape fits, so a declaration line
 * remains for the components that follow.
 */
#include "grammars/HeaderAttributeLine.h"

#include "grammars/DeclarationChars.h"

namespace rbElementGrammars {

namespace {

qsizetype skipBlanks(QStringView text, qsizetype i) {
  while (i < text.size() && isBlankOrTab(text[i])) ++i;
  return i;
}

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

}  // namespace

QStringView HeaderAttributeLine::Process(QStringView text) {
  ClearContents();
  ClearMatch();
  qsizetype i = skipBlanks(text, 0);
  if (i < text.size() && text[i] == u',') i = skipBlanks(text, i + 1);
  const qsizetype wordStart = i;
  while (i < text.size() && isWordChar(text[i])) ++i;
  // There must be a word, and it may not begin with a digit.
  if (i == wordStart || text[wordStart].isDigit()) return text;
  i = skipBlanks(text, i);
  // This tells the two kinds of line apart: in "Sub Opening()" the character after the word and
  // blank is "O", so nothing is consumed.
  if (i >= text.size() || text[i] != u'=') return text;
  const qsizetype lineEnd = text.indexOf(u'\n', i);
  if (lineEnd < 0) return text;
  pWasMatched = true;
  pContents = text.left(lineEnd).toString();
  return text.mid(lineEnd + 1);
}

}  // namespace rbElementGrammars
