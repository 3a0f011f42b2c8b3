#include "model/rbComputedPropertyCore.h"

void rbComputedPropertyCore::ReadDeclaration(qint64 parentTypeCode, const DeclarationDictionary* declaration) {
  rbPropertyCore::ReadDeclaration(parentTypeCode, declaration);
  AddToComments(ExtractStringPropertyFromDictionary(declaration, "Getter"));
  // Stored as it stands, so the layout must not depend on which parts exist.
  pComments += u'\n';
  // After a description alone, that line feed and the one before the
  // setter's lines leave the empty line between the paragraphs.
  pCommentsAreDescription = false;
  AddToComments(ExtractStringPropertyFromDictionary(declaration, "Setter"));
}
