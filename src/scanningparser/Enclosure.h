#pragma once

#include "scanningparser/Core.h"

namespace kova_ScanningParser::Components {

// Matches a bracketed group at the start of the text, such as a parameter
// list: the opening mark, then everything up to the closing mark that
// balances it, inner pairs of the same marks skipped at any depth. Captures
// what lies between the two marks. Quotes get no special treatment.
class Enclosure : public Core {
 public:
  // `pair` is the opening mark followed by the closing mark, e.g. "()".
  // Raises BadComponent unless it is exactly two characters long. When both
  // marks are the same character (a quote pair) nothing nests: the next
  // occurrence closes.
  Enclosure(const QString& identifier, const QString& pair, qint64 qualifier);

  QChar EnclosureStart() const { return pEnclosureStart; }
  QChar EnclosureEnd() const { return pEnclosureEnd; }

  // Given the 1-based position just after an opening mark, returns the
  // position from which the first closing mark found balances that opening
  // mark: just after the last inner pair, or 0 when no inner pair stands
  // before the first closing mark. When the opening mark is never balanced,
  // no closing mark is found from the position returned.
  virtual qsizetype SkipInnerEnclosuresOfSameType(QStringView text, qsizetype pos1) const;

  QStringView Process(QStringView text) override;

 private:
  struct Scan {
    qsizetype balancingEnd = -1;  // 0-based index of the balancing closing mark, or -1
    qsizetype afterInner1 = 0;    // SkipInnerEnclosuresOfSameType's answer
  };

  // One walk with a depth count from `from` (0-based, just after an opening
  // mark); no recursion, so deep nesting in a file cannot exhaust the stack.
  Scan ScanFrom(QStringView text, qsizetype from) const;

  QChar pEnclosureEnd;
  QChar pEnclosureStart;
  QChar pFoldedEnd;
  QChar pFoldedStart;
};

}  // namespace kova_ScanningParser::Components
