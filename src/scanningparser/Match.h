#pragma once

#include "scanningparser/Core.h"

namespace kova_ScanningParser::Components {

// Matches when the text begins with a fixed text (case ignored) and consumes
// it. Reports the fixed text as configured, so a named Match tells presence.
class Match : public Core {
 public:
  // Raises BadComponent for an empty text.
  Match(const QString& identifier, const QString& match, qint64 qualifier);

  // The configured text when the last Process matched, else empty.
  QString Contents() const override;

  QStringView Process(QStringView text) override;

 private:
  QString pMatch;
};

}  // namespace kova_ScanningParser::Components
