#pragma once

#include "scanningparser/Choice.h"
#include "scanningparser/Match.h"

namespace rbElementGrammars {

// A Choice that takes its word only when whitespace follows it, so that a
// name such as "PrivateKey" is not read as the scope word and the rest.
class WholeWordChoice : public kova_ScanningParser::Components::Choice {
 public:
  using Choice::Choice;
  QStringView Process(QStringView text) override;
};

// A Match that takes its word only when whitespace follows it ("SharedCount"
// is a name, not "Shared" and "Count").
class WholeWordMatch : public kova_ScanningParser::Components::Match {
 public:
  using Match::Match;
  QStringView Process(QStringView text) override;
};

}  // namespace rbElementGrammars
