#include "model/rbComputedPropertyCore.h"

void rbComputedPropertyCore::ReadDeclaration(qint64 parentTypeCode, const DeclarationDictionary* declaration) {
  rbPropertyCore::ReadDeclaration(parentTypeCode, declaration);
  AddToComments(ExtractStringPropertyFromDictionary(declaration, "Getter"));
  // Stored as it stands, so the layout must not depend on which parts exist.
  pComments += u'\n';
  AddToComments(ExtractStringPropertyFromDictionary(declaration, "Setter"));
}
