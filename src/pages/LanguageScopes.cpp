/*
 * Answers each lookup from the first of the set's hierarchies, in list order, that knows the name.
 */
#include "pages/LanguageScopes.h"

#include "pages/ElementHierarchy.h"
#include "elements/rbElement.h"

QStringList LanguageScopes::InheritedScopes(const QString& elementFullName) const {
  // Holding the element decides, not the answer: an empty list from the first holder stands, and
  // later sources are not asked.
  for (const ElementHierarchy* hierarchy : pHierarchies)
    if (hierarchy->Find(elementFullName)) return hierarchy->InheritedScopes(elementFullName);
  return {};
}

QString LanguageScopes::GlobalElement(const QString& shortName) const {
  for (const ElementHierarchy* hierarchy : pHierarchies) {
    const QString found = hierarchy->GlobalElement(shortName);
    // Empty means no match here, so the next source is tried.
    if (!found.isEmpty()) return found;
  }
  return QString();
}

QString LanguageScopes::OutsideSuperclass(const QString& elementFullName) const {
  for (const ElementHierarchy* hierarchy : pHierarchies)
    if (const rbElement* element = hierarchy->Find(elementFullName)) return hierarchy->OutsideSuperclass(*element);
  return QString();
}
