#pragma once

#include "model/rbSubElement.h"

// The base of the four property kinds: a property's documentation comments
// may also stand in its "Notes" text.
class rbPropertyCore : public rbSubElement {
 public:
  void ReadDeclaration(qint64 parentTypeCode, const DeclarationDictionary* declaration) override;
  // "FULLTEXT": the name, " as " and the type, also when the type is empty;
  // any other key goes to the member base.
  QString GetInfo(const QString& key) const override;

 protected:
  rbPropertyCore() = default;

  // A value written in double quotes loses them, and each doubled quote
  // inside becomes one; any other value stays as it is.
  void UnquoteValue();
};
