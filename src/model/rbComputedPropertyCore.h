#pragma once

#include "model/rbPropertyCore.h"

// The base of the two computed property kinds: documentation comments also
// come from the getter and the setter, with one line feed between the two
// parts. Its value is never unquoted.
class rbComputedPropertyCore : public rbPropertyCore {
 public:
  void ReadDeclaration(qint64 parentTypeCode, const DeclarationDictionary* declaration) override;

 protected:
  rbComputedPropertyCore() = default;
};
