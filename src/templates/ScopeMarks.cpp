#include "templates/ScopeMarks.h"

#include "pages/zobMergedSubelementSet.h"
#include "model/rbSubElement.h"
#include "platform/KindCast.h"
#include "platform/TextCase.h"

#include <QStringList>

namespace ScopeMarks {

bool IsMarked(const QString& scope) { return textEquals(scope, u"Private") || textEquals(scope, u"Protected"); }

QString Label(const rbCore& item) {
  const auto* merged = KindCast<zobMergedSubelementSet>(&item);
  if (!merged) return IsMarked(item.GetScope()) ? item.GetScope() : QString();
  // A name with one public overload is public: its row is not marked, its
  // page marks each overload that is.
  QStringList scopes;
  for (const rbSubElementRef& member : merged->GetAllSubElements()) {
    if (!member) continue;
    const QString scope = member->GetScope();
    if (!IsMarked(scope)) return QString();
    if (!scopes.contains(scope, Qt::CaseInsensitive)) scopes.append(scope);
  }
  return scopes.join(QStringLiteral(", "));
}

}  // namespace ScopeMarks
