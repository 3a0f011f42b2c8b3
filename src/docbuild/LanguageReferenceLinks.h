#pragma once

#include <QString>

// Where a build links the names of the language's built-in types: to their
// pages under the online reference's address, or nowhere, for documentation
// read offline. A plain value, copied into whatever asks it from a render
// thread, and read only.
class LanguageReferenceLinks {
 public:
  // Under the address; the empty text stands for the reference's own
  // (BuiltInXojoTypeTable::LanguageReferenceBaseURL).
  explicit LanguageReferenceLinks(const QString& baseURL = QString());
  // Links nowhere: every built-in type's name stays plain text.
  static LanguageReferenceLinks None();

  // The address of the built-in type's page (the name found as
  // BuiltInXojoTypeTable finds it); empty when the name is no built-in type
  // or the links go nowhere.
  QString URL(const QString& typeName) const;

 private:
  QString pBaseURL;
  bool pLinks = true;
};
