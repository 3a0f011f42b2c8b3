#pragma once

#include "scanningparser/Core.h"

#include <QStringList>

namespace kova_ScanningParser::Components {

// Matches the first of several fixed texts, in list order, that the text
// begins with (case ignored); reports that choice as configured. A choice that
// begins with an earlier one is therefore never taken.
class Choice : public Core {
 public:
  // Raises BadComponent for an empty list or an empty entry.
  Choice(const QString& identifier, const QStringList& choices, qint64 qualifier);

  QStringView Process(QStringView text) override;

 private:
  QStringList pChoices;
};

}  // namespace kova_ScanningParser::Components
