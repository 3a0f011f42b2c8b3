#pragma once

#include "model/rbSubElement.h"

// The base of structures and enumerations: their components (fields or
// values) held in pValue as one text, trimmed and joined by tabs. Their
// access scope comes from the declaration's "Flags" number.
class zobComponentedSubElement : public rbSubElement {
 public:
  void ReadDeclaration(qint64 parentTypeCode, const DeclarationDictionary* declaration) override;
  void ExtractAccessScope(const DeclarationDictionary* declaration, qint64 parentTypeCode) override;

  using rbSubElement::GetValue;
  qint64 CountValues() const;
  // Component index1 (from 1), trimmed; empty outside 1 to CountValues.
  QString GetValue(qint64 index1) const;

 protected:
  zobComponentedSubElement() = default;
};
