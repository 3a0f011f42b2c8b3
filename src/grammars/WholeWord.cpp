/*
 * The base component matches first; when no whitespace follows its word, the match is undone and
 * the untouched text returned, so the next component starts at the same place.
 */
#include "grammars/WholeWord.h"

#include "grammars/DeclarationChars.h"

namespace rbElementGrammars {

namespace {

// The text's end does not count as whitespace.
bool followedByWhitespace(QStringView rest) { return !rest.isEmpty() && isWhitespace(rest.front()); }

}  // namespace

QStringView WholeWordChoice::Process(QStringView text) {
  const QStringView rest = Choice::Process(text);
  if (!WasMatched() || followedByWhitespace(rest)) return rest;
  ClearContents();
  ClearMatch();
  return text;
}

QStringView WholeWordMatch::Process(QStringView text) {
  const QStringView rest = Match::Process(text);
  if (!WasMatched() || followedByWhitespace(rest)) return rest;
  ClearContents();
  ClearMatch();
  return text;
}

}  // namespace rbElementGrammars
