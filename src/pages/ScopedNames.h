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

// What a set knows of the scopes beyond a name's enclosing ones.
class ScopeWorld {
 public:
  virtual ~ScopeWorld() = default;
  // The full names of the scopes a name written inside the element of that
  // full name is also found in, in the order they are tried: the element's
  // superclasses, nearest first, then the interfaces it and they implement.
  // None for an element that is no class or interface of the set.
  virtual QStringList InheritedScopes(const QString& elementFullName) const = 0;
  // The full name of the Global element of a module that has that short
  // name (case ignored); the empty text for none.
  virtual QString GlobalElement(const QString& shortName) const = 0;
};

// The full name a name stands for through the scopes the enclosing ones
// leave out, which isKnown accepts; the empty text for none. A name is
// found among the types its element's superclasses and interfaces declare
// (world.InheritedScopes), then as a Global element of a module by its
// short name. A dotted name is found by its parts: its first part as an
// element of the enclosing scopes, the inherited ones or the Global
// elements, the rest inside that element or the scopes it inherits
// ("Canvas1.DrawMode" for an enumeration Canvas1's superclass declares).
// "Global." names only the global scope: the Global elements are searched.
QString ResolveInInheritedScopes(const QString& scopeFullName, const QString& name, const ScopeWorld& world,
                                 const std::function<bool(const QString&)>& isKnown);

// The name without a leading "Global.", which names the global scope
// only: "Global.Date" is "Date"; other names are returned as they are.
QString WithoutGlobalPrefix(const QString& name);

// The type name with its ends trimmed and its array marker and fixed
// length left out: "Circle()", "Integer(,)" and "String*32" become
// "Circle", "Integer" and "String".
QString WithoutArrayMarker(const QString& typeName);

}  // namespace ScopedNames
