#pragma once

#include "scanningparser/Core.h"

namespace kova_ScanningParser::Components {

// Matches when a terminator occurs anywhere in the text (case ignored);
// captures everything before its first occurrence, possibly nothing. With
// `consumeTerminator` the rest starts after the terminator, else at it.
class ThroughMatch : public Core {
 public:
  // Raises BadComponent for an empty terminator.
  ThroughMatch(const QString& identifier, const QString& terminator, bool consumeTerminator,
               qint64 qualifier);

  QStringView Process(QStringView text) override;

 private:
  bool pConsumeTerminator;
  QString pMatchTermination;
};

}  // namespace kova_ScanningParser::Components
