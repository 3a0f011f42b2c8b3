#pragma once

#include <QString>
#include <functional>

// How a type name written inside an element is found, as the language finds
// it: first among the types declared inside that element, then inside each
// enclosing module from the innermost outward, then among global names.
namespace ScopedNames {

// The first of scope + "." + name, each enclosing scope + "." + name
// (dropping one trailing ".part" of the scope at a time), and name alone
// that isKnown accepts; the empty text when it accepts none. scopeFullName
// is the full name of the element the name is written in ("Geometry.Shape"
// for a member of that class); an empty scope leaves only the name alone.
// An empty name gives the empty text without asking.
QString ResolveInEnclosingScopes(const QString& scopeFullName, const QString& name,
                                 const std::function<bool(const QString&)>& isKnown);

// The type name with its ends trimmed and its array marker left out:
// "Circle()" and "Integer(,)" become "Circle" and "Integer".
QString WithoutArrayMarker(const QString& typeName);

}  // namespace ScopedNames
