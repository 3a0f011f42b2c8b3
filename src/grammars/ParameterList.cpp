/*
 * Scans once from the left, counting the parentheses outside quotes; a list that never balances
 * gives back the whole text, unmatched.
 */
#include "grammars/ParameterList.h"

namespace rbElementGrammars {

QStringView ParameterList::Process(QStringView text) {
  ClearContents();
  ClearMatch();
  if (!text.startsWith(u'(')) return text;
  int depth = 0;
  bool quoted = false;  // a doubled quote inside a text toggles twice
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'"') {
      quoted = !quoted;
    } else if (!quoted && c == u'(') {
      ++depth;
    } else if (!quoted && c == u')' && --depth == 0) {
      // For "(a(b)) As X" this happens at i = 5: "a(b)" is kept and " As X" returned.
      pContents = text.mid(1, i - 1).toString();
      pWasMatched = true;
      return text.mid(i + 1);
    }
  }
  return text;
}

}  // namespace rbElementGrammars
