/*
 * Turns a built-in type's name into its page address by asking the shared type table, with one
 * flag, checked first, that makes every answer empty.
 */
#include "docbuild/LanguageReferenceLinks.h"

#include "docbuild/BuiltInXojoTypeTable.h"

LanguageReferenceLinks::LanguageReferenceLinks(const QString& baseURL)
    : pBaseURL(baseURL.isEmpty() ? BuiltInXojoTypeTable::LanguageReferenceBaseURL.toString() : baseURL) {}

LanguageReferenceLinks LanguageReferenceLinks::None() {
  LanguageReferenceLinks none;
  none.pLinks = false;
  return none;
}

QString LanguageReferenceLinks::URL(const QString& typeName) const {
  if (!pLinks) return QString();
  return BuiltInXojoTypeTable::Shared().LookupBuiltInXojoTypeURL(typeName, pBaseURL);
}
