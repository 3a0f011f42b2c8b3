#pragma once

#include "pages/ScopedNames.h"

#include <QString>
#include <QStringList>
#include <vector>

class ElementHierarchy;

// The scopes beyond the enclosing modules through which the language finds
// a name written in one of a set's sources: the superclasses and interfaces
// of the class it is written in, and the Global elements of every module of
// the set. Asks the hierarchies of the set's sources, first source first;
// reads only what they hold, so it is safe on any thread once they are made.
class LanguageScopes : public ScopedNames::ScopeWorld {
 public:
  LanguageScopes() = default;
  explicit LanguageScopes(std::vector<const ElementHierarchy*> hierarchies) : pHierarchies(std::move(hierarchies)) {}

  QStringList InheritedScopes(const QString& elementFullName) const override;
  QString GlobalElement(const QString& shortName) const override;
  // The superclass outside the set that ends the project superclass chain
  // of the element of that full name; "" for none.
  QString OutsideSuperclass(const QString& elementFullName) const;

 private:
  std::vector<const ElementHierarchy*> pHierarchies;  // owned by the set's source contents
};
