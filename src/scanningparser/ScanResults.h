#pragma once

#include "platform/CIDictionary.h"

#include <QList>
#include <QString>

namespace kova_ScanningParser {

// What one pass of a sequence captured: sub-component identifier -> text.
using PassDictionary = CIDictionary<QString>;

// The passes of a sequence, in text order.
using PassList = QList<PassDictionary>;

// One value of the scanning results: the text a component captured, or, for
// a sequence, its list of passes. Converts implicitly from both, so a grammar
// can add its own texts ("Contents") to the results directly.
class ScanValue {
 public:
  ScanValue() = default;
  ScanValue(const QString& text) : pText(text) {}
  ScanValue(const PassList& passes) : pPasses(passes), pIsPassList(true) {}

  bool isPassList() const { return pIsPassList; }

  // The captured text; empty for a pass list. Returned by value (cheap,
  // implicitly shared) so that a value read from a temporary stays valid.
  QString text() const { return pText; }

  // The passes of a sequence; empty for a text.
  PassList passes() const { return pPasses; }

 private:
  QString pText;
  PassList pPasses;
  bool pIsPassList = false;
};

// The results of a processor: component identifier -> value, keys compared
// without regard to case.
using ScanResults = CIDictionary<ScanValue>;

}  // namespace kova_ScanningParser
