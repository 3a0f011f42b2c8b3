#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Names as the language finds them: a name written inside a scope (a
// module, a class) is looked for first as a name of that scope, then of
// each enclosing scope outward, then among the global names. A dotted name
// is tried the same way ("Units.Length" written inside Geometry is
// Geometry.Units.Length when that exists); a name starting "Global." is
// global and nothing else.
namespace ScopedNames {

// The full names the name may stand for, in the order they are tried: for
// "Shape" in "Geometry.Circle", "Geometry.Circle.Shape", "Geometry.Shape",
// "Shape". Blanks around the name and its parts are dropped; an empty name
// has none.
QStringList EnclosingScopeCandidates(const QString& scopeFullName, const QString& name);

// The first candidate that isKnown accepts; the empty text when it accepts
// none. scopeFullName is the full name of the element the name is written
// in ("Geometry.Shape" for a member of that class); an empty scope leaves
// only the name alone. An empty name gives the empty text without asking.
QString ResolveInEnclosingScopes(const QString& scopeFullName, const QString& name,
                                 const std::function<bool(const QString&)>& isKnown);

// The type name with its ends trimmed and its array marker left out:
// "Circle()" and "Integer(,)" become "Circle" and "Integer".
QString WithoutArrayMarker(const QString& typeName);

}  // namespace ScopedNames
