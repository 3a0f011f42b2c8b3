#include "docbuild/TypeLinkTable.h"

#include "docbuild/DocSetProcessor.h"

namespace {

QByteArray LinkOrNotFound(const QString& link) { return (link.isEmpty() ? DocSetProcessor::kLinkNotFound : link).toUtf8(); }

}  // namespace

void TypeLinkTable::Insert(const QString& typeName, const QString& link) { pLinks.insert(typeName, LinkOrNotFound(link)); }

QByteArray TypeLinkTable::Link(const QString& typeName) const {
  if (const QByteArray* link = pLinks.find(typeName)) return *link;
  // A name no source knows as a type, which a template or a text wrote:
  // only the table of built-in types can know it.
  return LinkOrNotFound(pReferenceLinks.URL(typeName));
}
