/*
 * Consumes a fixed text from the front of the input and records only the match flag, from which
 * its contents are derived.
 */
#include "scanningparser/Match.h"

#include "platform/TextCase.h"
#include "scanningparser/Exceptions.h"

namespace kova_ScanningParser::Components {

Match::Match(const QString& identifier, const QString& match, qint64 qualifier)
    : Core(identifier, qualifier), pMatch(match) {
  if (pMatch.isEmpty()) throw Exceptions::BadComponent();
}

// pContents is never filled here, so clearing the flag is what empties the answer.
QString Match::Contents() const { return pWasMatched ? pMatch : QString(); }

QStringView Match::Process(QStringView text) {
  ClearContents();
  ClearMatch();
  if (!textStartsWith(text, pMatch)) return text;
  pWasMatched = true;
  return text.mid(pMatch.size());
}

}  // namespace kova_ScanningParser::Components
