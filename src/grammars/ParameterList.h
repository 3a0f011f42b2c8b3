#pragma once

#include "scanningparser/Core.h"

namespace rbElementGrammars {

// A parameter list in parentheses at the start of the text: "(" up to the ")"
// that balances it, inner pairs skipped at any depth, and parentheses inside
// double-quoted text (a default value such as ")") ignored. Captures what lies
// between the outer parentheses.
class ParameterList : public kova_ScanningParser::Components::Core {
 public:
  using Core::Core;
  QStringView Process(QStringView text) override;
};

}  // namespace rbElementGrammars
