#pragma once

#include "scanningparser/CompoundCore.h"
#include "scanningparser/ScanResults.h"

namespace kova_ScanningParser::Components {

// Runs its sub-components over the text pass after pass while the passes
// succeed, and records what each completed pass captured. A failed pass is
// dropped: nothing it consumed is taken from the text. Success is told by
// returning, failure by FailedMatch; the sequence's own contents stay empty.
class Sequence : public CompoundCore {
 public:
  // The most passes one Process runs.
  static constexpr qint64 MaxPasses = 5000;

  // A minimum below 1 and a maximum below 1 set no limit.
  Sequence(const QString& identifier, qint64 minOccurrences, qint64 maxOccurrences, qint64 qualifier);

  // What the sub-components hold now, as a pass dictionary. A nested
  // sequence contributes its sub-components' contents (not its passes); where
  // two contribute one identifier, the first in list order wins.
  virtual PassDictionary BuildSequencePass() const;

  // The passes of the last Process, in text order.
  virtual const PassList& ContentsArray() const;

  qint64 MinOccurrences() const { return pMinOccurrences; }
  qint64 MaxOccurrences() const { return pMaxOccurrences; }

  void ClearContents() override;

  // Returns the text after the last completed pass. Raises FailedMatch when
  // no pass completed and the sequence is required, or when the number of
  // passes is below the minimum or above the maximum. Matched means at least
  // one pass completed.
  QStringView Process(QStringView text) override;

 private:
  PassList pContentsArray;
  qint64 pMaxOccurrences;
  qint64 pMinOccurrences;
};

}  // namespace kova_ScanningParser::Components
