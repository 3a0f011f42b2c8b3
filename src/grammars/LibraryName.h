#pragma once

#include "scanningparser/Core.h"

namespace rbElementGrammars {

// The library of an external method: either a name between double quotes
// (contents without them; the closing quote may stand anywhere further on),
// or, as current IDE versions also write it, an unquoted constant's name
// running to the first whitespace or "(".
class LibraryName : public kova_ScanningParser::Components::Core {
 public:
  LibraryName(const QString& identifier, qint64 qualifier) : Core(identifier, qualifier) {}

  QStringView Process(QStringView text) override;
};

}  // namespace rbElementGrammars
