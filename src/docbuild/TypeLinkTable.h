#pragma once

#include "docbuild/LanguageReferenceLinks.h"
#include "platform/CIDictionary.h"

#include <QByteArray>
#include <QString>

// The links of the type names a source's pages may hold in placeholders, as
// seen from that source's pages: worked out once on the build's thread when
// every page is rendered, then only read, so that the threads that fill the
// pages replace placeholders without a lookup of their own (the lookups read
// options and pass yield points, which belong to the build's thread).
class TypeLinkTable {
 public:
  // Built-in types that no source knows link as `referenceLinks` says.
  explicit TypeLinkTable(const LanguageReferenceLinks& referenceLinks) : pReferenceLinks(referenceLinks) {}

  // The link of a name the set knows as a type; "" for none.
  void Insert(const QString& typeName, const QString& link);
  bool Has(const QString& typeName) const { return pLinks.hasKey(typeName); }
  // The link written for a placeholder of that name, UTF-8: the one
  // inserted, else the address of a built-in type of that name (while the
  // set links to the reference), else the page of types found nowhere. Safe
  // on any thread.
  QByteArray Link(const QString& typeName) const;

 private:
  CIDictionary<QByteArray> pLinks;  // without a link: the page of types found nowhere
  LanguageReferenceLinks pReferenceLinks;
};
