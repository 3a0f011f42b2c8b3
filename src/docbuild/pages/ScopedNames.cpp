#include "docbuild/pages/ScopedNames.h"

#include "platform/TextCase.h"

namespace {

// The parts of a dotted name, each trimmed; empty parts are left out, so a
// stray dot or blank never makes a name of its own.
QStringList NameParts(const QString& name) {
  QStringList parts;
  for (const QString& part : name.split(u'.')) {
    const QString trimmed = part.trimmed();
    if (!trimmed.isEmpty()) parts.append(trimmed);
  }
  return parts;
}

}  // namespace

namespace ScopedNames {

QStringList EnclosingScopeCandidates(const QString& scopeFullName, const QString& name) {
  QStringList parts = NameParts(name);
  if (parts.isEmpty()) return {};
  if (parts.size() > 1 && textEquals(parts.first(), u"Global")) {
    parts.removeFirst();
    return {parts.join(u'.')};
  }
  const QString written = parts.join(u'.');
  QStringList scopes = NameParts(scopeFullName);
  QStringList candidates;
  candidates.reserve(scopes.size() + 1);
  for (; !scopes.isEmpty(); scopes.removeLast()) candidates.append(scopes.join(u'.') + u'.' + written);
  candidates.append(written);
  return candidates;
}

QString ResolveInEnclosingScopes(const QString& scopeFullName, const QString& name,
                                 const std::function<bool(const QString&)>& isKnown) {
  for (const QString& candidate : EnclosingScopeCandidates(scopeFullName, name))
    if (isKnown(candidate)) return candidate;
  return QString();
}

QString WithoutArrayMarker(const QString& typeName) {
  QStringView type = QStringView(typeName).trimmed();
  // Dimensions are written with commas only: "()", "(,)", "(,,)".
  while (type.endsWith(u')')) {
    const qsizetype open = type.lastIndexOf(u'(');
    if (open < 0) break;
    bool onlyCommas = true;
    for (const QChar c : type.mid(open + 1, type.size() - open - 2))
      if (c != u',' && c != u' ') onlyCommas = false;
    if (!onlyCommas) break;
    type = type.left(open).trimmed();
  }
  return type.toString();
}

}  // namespace ScopedNames
