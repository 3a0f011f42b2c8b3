/*
 * Takes an external method's library, alias and soft flag from its parsed declaration, after the
 * method base has read its share, and offers the two texts as template values.
 */
#include "model/rbExternalMethod.h"

#include "model/InfoKeys.h"
#include "model/ItemTypeCodes.h"
#include "platform/TextCase.h"

void rbExternalMethod::ReadDeclaration(qint64 parentTypeCode, const DeclarationDictionary* declaration) {
  rbMethodCore::ReadDeclaration(parentTypeCode, declaration);
  // Only ever sets the flag: a declaration without the word leaves pSoft as it was.
  if (textEquals(ExtractStringPropertyFromDictionary(declaration, "Soft").trimmed(), u"Soft")) pSoft = true;
  pLib = ExtractStringPropertyFromDictionary(declaration, "Lib").trimmed();
  pAlias = ExtractStringPropertyFromSequenceDict(declaration, "Alias", 1, "Alias").trimmed();
}

// The row operations are in rbExternalMethod_Rows.cpp.

qint64 rbExternalMethod::GetTypeID() const { return MemberType::ExternalMethod; }

QString rbExternalMethod::GetInfo(const QString& key) const {
  if (IsInfoKey(key, u"LIB")) return pLib;
  if (IsInfoKey(key, u"ALIAS")) return pAlias;
  return rbMethodCore::GetInfo(key);
}
