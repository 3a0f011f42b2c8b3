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

QStringList EnclosingScopeCandidates(const QString& name, const QString& scope) {
  QStringList parts = NameParts(name);
  if (parts.isEmpty()) return {};
  if (parts.size() > 1 && textEquals(parts.first(), u"Global")) {
    parts.removeFirst();
    return {parts.join(u'.')};
  }
  const QString written = parts.join(u'.');
  QStringList scopes = NameParts(scope);
  QStringList candidates;
  candidates.reserve(scopes.size() + 1);
  for (; !scopes.isEmpty(); scopes.removeLast()) candidates.append(scopes.join(u'.') + u'.' + written);
  candidates.append(written);
  return candidates;
}

QString ResolveInEnclosingScopes(const QString& name, const QString& scope,
                                 const std::function<bool(const QString&)>& isKnown) {
  for (const QString& candidate : EnclosingScopeCandidates(name, scope))
    if (isKnown(candidate)) return candidate;
  return QString();
}
