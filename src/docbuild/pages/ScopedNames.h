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

// The full names the name may stand for, in the order they are tried: for
// "Shape" in "Geometry.Circle", "Geometry.Circle.Shape", "Geometry.Shape",
// "Shape". Blanks around the name and its parts are dropped; an empty name
// has none.
QStringList EnclosingScopeCandidates(const QString& name, const QString& scope);

// The first candidate that isKnown takes; "" when none is.
QString ResolveInEnclosingScopes(const QString& name, const QString& scope,
                                 const std::function<bool(const QString&)>& isKnown);
