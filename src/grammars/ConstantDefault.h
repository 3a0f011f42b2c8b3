#pragma once

#include "scanningparser/Core.h"

namespace rbElementGrammars {

// The value of a constant's Default attribute, as written, with the comma
// that ends it consumed. A value that opens with \" is a text: it runs to the
// first double quote that no backslash escapes (a backslash escapes the
// character after it, as the constant's unescaping reads it), so commas and
// the word Scope inside the text belong to it; blanks and tabs may follow
// before the comma. Any other value runs to the next comma. Does not match
// when a text does not close on its line or no comma follows it.
class ConstantDefault : public kova_ScanningParser::Components::Core {
 public:
  ConstantDefault(const QString& identifier, qint64 qualifier) : Core(identifier, qualifier) {}

  QStringView Process(QStringView text) override;
};

}  // namespace rbElementGrammars
