#pragma once

#include "scanningparser/Core.h"

namespace kova_ScanningParser::Components {

// Matches the longest beginning of the text made only of characters of a set
// (at least one). Membership ignores case, like every comparison here.
class CharactersInSet : public Core {
 public:
  // The characters of `characters` form the set, in order of first
  // appearance, without repeats. Raises BadComponent for an empty text.
  CharactersInSet(const QString& identifier, const QString& characters, qint64 qualifier);

  // The set, one character after another.
  QString MatchingCharacters() const { return pMatchingCharacters; }

  QStringView Process(QStringView text) override;

 protected:
  bool IsInSet(QChar c) const;

 private:
  QString pMatchingCharacters;
  QString pFoldedCharacters;  // same order, case-folded for the membership test
};

}  // namespace kova_ScanningParser::Components
