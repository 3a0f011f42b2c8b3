#pragma once

#include "scanningparser/Core.h"

namespace rbElementGrammars {

// The rest of a block's tag line when it carries attributes, as in
// «#tag Event , Description = 4F70656E73»: optional blanks, an optional
// comma, an attribute word, "=" and the rest of the line. Consumes the line
// with its line feed. A declaration line never fits, since its first word is
// followed by a name, not by "=".
class HeaderAttributeLine : public kova_ScanningParser::Components::Core {
 public:
  explicit HeaderAttributeLine(qint64 qualifier) : Core(QString(), qualifier) {}

  QStringView Process(QStringView text) override;
};

}  // namespace rbElementGrammars
