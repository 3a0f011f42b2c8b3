/*
 * Searches the text for a terminator and captures what precedes it; without one, nothing is
 * captured or consumed.
 */
#include "scanningparser/ThroughMatch.h"

#include "platform/TextCase.h"
#include "scanningparser/Exceptions.h"

namespace kova_ScanningParser::Components {

ThroughMatch::ThroughMatch(const QString& identifier, const QString& terminator,
                           bool consumeTerminator, qint64 qualifier)
    : Core(identifier, qualifier), pConsumeTerminator(consumeTerminator), pMatchTermination(terminator) {
  if (pMatchTermination.isEmpty()) throw Exceptions::BadComponent();
}

QStringView ThroughMatch::Process(QStringView text) {
  ClearContents();
  ClearMatch();
  const qsizetype at = textFind(text, pMatchTermination);
  // Index 0 is still a match, with empty contents.
  if (at < 0) return text;
  pWasMatched = true;
  pContents = text.left(at).toString();
  // For the terminator ";" and the text "ab;c", `at` is 2: consuming leaves "c", otherwise ";c".
  return text.mid(pConsumeTerminator ? at + pMatchTermination.size() : at);
}

}  // namespace kova_ScanningParser::Components
