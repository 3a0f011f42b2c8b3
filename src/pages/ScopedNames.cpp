#include "pages/ScopedNames.h"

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

// Whether the dotted name is already as NameParts leaves it: no blanks, no
// empty part. Most names are, and are looked up without splitting them.
bool IsPlainDotted(const QString& name) {
  if (name.isEmpty() || name.front() == u'.' || name.back() == u'.') return false;
  for (qsizetype i = 0; i < name.size(); ++i) {
    const QChar c = name[i];
    if (c.isSpace() || (c == u'.' && name[i + 1] == u'.')) return false;
  }
  return true;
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
  // The candidates EnclosingScopeCandidates lists, made one by one.
  const qsizetype firstDot = name.indexOf(u'.');
  const bool global = firstDot > 0 && textEquals(QStringView(name).left(firstDot), u"Global");
  if (!global && IsPlainDotted(name) && (scopeFullName.isEmpty() || IsPlainDotted(scopeFullName))) {
    for (QStringView scope = scopeFullName; !scope.isEmpty();) {
      QString candidate;
      candidate.reserve(scope.size() + 1 + name.size());
      candidate.append(scope).append(u'.').append(name);
      if (isKnown(candidate)) return candidate;
      const qsizetype dot = scope.lastIndexOf(u'.');
      scope = dot < 0 ? QStringView() : scope.left(dot);
    }
    return isKnown(name) ? name : QString();
  }
  for (const QString& candidate : EnclosingScopeCandidates(scopeFullName, name))
    if (isKnown(candidate)) return candidate;
  return QString();
}

QString ResolveInInheritedScopes(const QString& scopeFullName, const QString& name, const ScopeWorld& world,
                                 const std::function<bool(const QString&)>& isKnown) {
  QStringList parts = NameParts(name);
  if (parts.isEmpty()) return QString();
  const bool global = parts.size() > 1 && textEquals(parts.first(), u"Global");
  if (global) parts.removeFirst();
  const QString head = parts.takeFirst();
  const QString rest = parts.join(u'.');

  // The full names the first part may stand for, in the order they are tried.
  QStringList heads;
  if (!global) {
    // An element of the enclosing scopes can only lead on to the rest
    // through what it inherits: its own types the enclosing walk tried.
    if (!rest.isEmpty()) heads = EnclosingScopeCandidates(scopeFullName, head);
    for (const QString& scope : world.InheritedScopes(scopeFullName)) heads.append(scope + u'.' + head);
  }
  const QString globalElement = world.GlobalElement(head);
  if (!globalElement.isEmpty()) heads.append(globalElement);

  for (const QString& found : heads) {
    if (rest.isEmpty()) {
      if (isKnown(found)) return found;
      continue;
    }
    const QString inside = found + u'.' + rest;
    if (isKnown(inside)) return inside;
    for (const QString& scope : world.InheritedScopes(found)) {
      const QString inherited = scope + u'.' + rest;
      if (isKnown(inherited)) return inherited;
    }
  }
  return QString();
}

QString WithoutGlobalPrefix(const QString& name) {
  const QStringList parts = NameParts(name);
  if (parts.size() < 2 || !textEquals(parts.first(), u"Global")) return name;
  return parts.mid(1).join(u'.');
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
  // A structure's fixed-length string: "String*32".
  const qsizetype star = type.lastIndexOf(u'*');
  if (star > 0) {
    const QStringView length = type.mid(star + 1).trimmed();
    bool digits = !length.isEmpty();
    for (const QChar c : length) digits = digits && c.isDigit();
    if (digits) type = type.left(star).trimmed();
  }
  return type.toString();
}

}  // namespace ScopedNames
