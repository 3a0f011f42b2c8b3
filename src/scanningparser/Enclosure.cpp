#include "scanningparser/Enclosure.h"

#include "platform/KillableThread.h"
#include "scanningparser/Exceptions.h"

namespace kova_ScanningParser::Components {

Enclosure::Enclosure(const QString& identifier, const QString& pair, qint64 qualifier)
    : Core(identifier, qualifier) {
  if (pair.size() != 2) throw Exceptions::BadComponent();
  pEnclosureStart = pair[0];
  pEnclosureEnd = pair[1];
  pFoldedStart = pEnclosureStart.toCaseFolded();
  pFoldedEnd = pEnclosureEnd.toCaseFolded();
}

Enclosure::Scan Enclosure::ScanFrom(QStringView text, qsizetype from) const {
  Scan scan;
  qsizetype depth = 0;
  for (qsizetype at = from; at < text.size(); ++at) {
    const QChar c = text[at].toCaseFolded();
    // The closing mark is tested first, so that a pair of one character
    // closes at its next occurrence instead of nesting.
    if (c == pFoldedEnd) {
      if (depth == 0) {
        scan.balancingEnd = at;
        return scan;
      }
      if (--depth == 0) scan.afterInner1 = at + 2;  // 1-based position after this mark
    } else if (c == pFoldedStart) {
      ++depth;
    }
    yieldPoint();
  }
  if (depth > 0) scan.afterInner1 = text.size() + 1;  // an inner pair never closes
  return scan;
}

qsizetype Enclosure::SkipInnerEnclosuresOfSameType(QStringView text, qsizetype pos1) const {
  return ScanFrom(text, qMax<qsizetype>(pos1 - 1, 0)).afterInner1;
}

QStringView Enclosure::Process(QStringView text) {
  ClearContents();
  ClearMatch();
  if (text.isEmpty() || text[0].toCaseFolded() != pFoldedStart) return text;
  const Scan scan = ScanFrom(text, 1);
  if (scan.balancingEnd < 0) return text;
  pWasMatched = true;
  pContents = text.mid(1, scan.balancingEnd - 1).toString();
  return text.mid(scan.balancingEnd + 1);
}

}  // namespace kova_ScanningParser::Components
