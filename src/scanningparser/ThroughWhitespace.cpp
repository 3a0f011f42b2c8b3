#include "scanningparser/ThroughWhitespace.h"

#include "platform/KillableThread.h"
#include "scanningparser/Whitespace.h"

namespace kova_ScanningParser::Components {

ThroughWhitespace::ThroughWhitespace(const QString& identifier, bool sameLineOnly, qint64 qualifier)
    : Core(identifier, qualifier), pCharsToMatch(Whitespace::Characters(sameLineOnly)) {}

QStringView ThroughWhitespace::Process(QStringView text) {
  ClearContents();
  ClearMatch();
  // One walk to the first whitespace character of any kind, rather than one
  // search per kind over the whole text.
  for (qsizetype at = 0; at < text.size(); ++at) {
    if (pCharsToMatch.contains(text[at])) {
      pWasMatched = true;
      pContents = text.left(at).toString();
      return text.mid(at);
    }
    yieldPoint();
  }
  return text;
}

}  // namespace kova_ScanningParser::Components
