/*
 * Finds a handles clause at the end of a declaration line and keeps it out of the captured return
 * type. Both components rely on TrailingHandlesClause: one stops the type in front of the clause,
 * the other then consumes the clause, leaving the line feed to the grammar.
 */
#include "grammars/HandlesClause.h"

#include "grammars/DeclarationChars.h"
#include "platform/TextCase.h"

namespace rbElementGrammars {

namespace {

QStringView firstLine(QStringView text) {
  const qsizetype lineEnd = text.indexOf(u'\n');
  return lineEnd < 0 ? text : text.left(lineEnd);
}

}  // namespace

// Works backwards from the line's end: trailing blanks, event name, blanks, the word, blanks. For
// "Boolean Handles Opening" the event starts at 16, the word at 8, and the result is 7, the blank
// after "Boolean".
qsizetype TrailingHandlesClause(QStringView line) {
  static const QString kWord = QStringLiteral("Handles");
  qsizetype end = line.size();
  while (end > 0 && isBlankOrTab(line[end - 1])) --end;
  qsizetype eventStart = end;
  while (eventStart > 0 && !isWhitespace(line[eventStart - 1])) --eventStart;
  if (eventStart == end) return -1;
  qsizetype wordEnd = eventStart;
  while (wordEnd > 0 && isBlankOrTab(line[wordEnd - 1])) --wordEnd;
  const qsizetype wordStart = wordEnd - kWord.size();
  // The word needs blanks after it and at least one character before it; the second test also
  // keeps the index wordStart - 1 below in range.
  if (wordEnd == eventStart || wordStart < 1) return -1;
  if (!textEquals(line.mid(wordStart, kWord.size()), kWord) || !isBlankOrTab(line[wordStart - 1])) return -1;
  qsizetype start = wordStart;
  while (start > 0 && isBlankOrTab(line[start - 1])) --start;
  return start;
}

QStringView HandlesClause::Process(QStringView text) {
  ClearContents();
  ClearMatch();
  const QStringView line = firstLine(text);
  // Only 0 means that the clause fills the whole line; -1 is no clause, and a larger index means
  // other text stands before it.
  if (TrailingHandlesClause(line) != 0) return text;
  pWasMatched = true;
  pContents = line.toString();
  return text.mid(line.size());
}

QStringView TypeBeforeHandles::Process(QStringView text) {
  ClearContents();
  ClearMatch();
  const qsizetype lineEnd = text.indexOf(u'\n');
  // Unlike HandlesClause, which accepts a last line without a line feed, a type needs one to end
  // it.
  if (lineEnd < 0) return text;
  const QStringView line = text.left(lineEnd);
  const qsizetype clause = TrailingHandlesClause(line);
  // With no clause, or one at index 0 that would leave an empty type, the whole line is taken.
  const qsizetype typeEnd = clause > 0 ? clause : lineEnd;
  pWasMatched = true;
  pContents = text.left(typeEnd).toString();
  return text.mid(typeEnd);
}

}  // namespace rbElementGrammars
