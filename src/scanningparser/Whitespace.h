#pragma once

#include "scanningparser/CharactersInSet.h"

namespace kova_ScanningParser::Components {

// A run of blanks and tabs, and with `sameLineOnly` false also of carriage
// returns and line feeds.
class Whitespace : public CharactersInSet {
 public:
  Whitespace(const QString& identifier, bool sameLineOnly, qint64 qualifier)
      : CharactersInSet(identifier, Characters(sameLineOnly), qualifier) {}

  // The whitespace set, shared with ThroughWhitespace.
  static QString Characters(bool sameLineOnly) {
    return sameLineOnly ? QStringLiteral(" \t") : QStringLiteral(" \t\r\n");
  }
};

}  // namespace kova_ScanningParser::Components
