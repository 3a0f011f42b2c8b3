/*
 * Reads a library name in quoted or bare form; the first character decides which. A form that does
 * not fit returns the text unchanged and unmatched.
 */
#include "grammars/LibraryName.h"

#include "grammars/DeclarationChars.h"

namespace rbElementGrammars {

QStringView LibraryName::Process(QStringView text) {
  ClearContents();
  ClearMatch();
  if (text.startsWith(u'"')) {
    const qsizetype close = text.indexOf(u'"', 1);
    if (close < 0) return text;
    pWasMatched = true;
    // For "libc" in quotes, close is 5, so four characters from index 1 are kept and the scan
    // resumes at 6.
    pContents = text.mid(1, close - 1).toString();
    return text.mid(close + 1);
  }
  qsizetype end = 0;
  while (end < text.size() && !isWhitespace(text[end]) && text[end] != u'(') ++end;
  // An empty bare name is no match, as when the text opens with "(".
  if (end == 0) return text;
  pWasMatched = true;
  pContents = text.left(end).toString();
  return text.mid(end);
}

}  // namespace rbElementGrammars
