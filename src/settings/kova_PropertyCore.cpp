/*
 * Gives the answers of a value that holds no other values: the public search starts with an empty
 * visited set, the search step finds nothing, and there is no element, unless a subclass overrides
 * them.
 */
#include "settings/kova_PropertyCore.h"

#include "settings/XMLNode.h"

bool kova_PropertyCore::Contains(const std::shared_ptr<kova_PropertyCore>& value) const {
  VisitedSet visited;
  return Contains(value, &visited);
}

bool kova_PropertyCore::Contains(const std::shared_ptr<kova_PropertyCore>&, VisitedSet*) const {
  return false;
}

std::unique_ptr<XMLNode> kova_PropertyCore::GetValueAsXMLElement(VisitedSet*, qint64) const {
  return nullptr;
}

QString kova_PropertyCore::RemoveWhiteSpace(const QString& text) {
  QString result;
  result.reserve(text.size());
  for (QChar c : text)
    if (c != u'\n' && c != u'\r' && c != u'\t' && c != u' ') result.append(c);
  return result;
}
