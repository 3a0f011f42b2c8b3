#pragma once

#include "scanningparser/Core.h"

namespace kova_ScanningParser::Components {

// Matches when a whitespace character occurs anywhere in the text; captures
// everything before the first one, possibly nothing, and leaves that
// whitespace character at the start of the rest. The sets are Whitespace's.
class ThroughWhitespace : public Core {
 public:
  ThroughWhitespace(const QString& identifier, bool sameLineOnly, qint64 qualifier);

  QStringView Process(QStringView text) override;

 private:
  QString pCharsToMatch;
};

}  // namespace kova_ScanningParser::Components
