#include "docbuild/pages/ScopedNames.h"

namespace ScopedNames {

QString ResolveInEnclosingScopes(const QString& scopeFullName, const QString& name,
                                 const std::function<bool(const QString&)>& isKnown) {
  if (name.isEmpty()) return QString();
  QString candidate;
  for (qsizetype end = scopeFullName.size(); end > 0; end = scopeFullName.lastIndexOf(u'.', end - 1)) {
    candidate.clear();
    candidate.append(QStringView(scopeFullName).left(end)).append(u'.').append(name);
    if (isKnown(candidate)) return candidate;
  }
  return isKnown(name) ? name : QString();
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
