/*
 * Counts, element by element, which members have docs and turns the counts into a line of text.
 * IsCounted is the one filter that both ForElements and Undocumented apply, so a member listed as
 * undocumented is also one that lowers the percentage. ForElements sums its rows into totals as it
 * goes; Line words such totals through Percent and WithThousands.
 */
#include "templates/MemberCoverage.h"

#include "model/ItemTypeCodes.h"
#include "model/rbElementCore.h"
#include "model/rbSubElement.h"
#include "platform/KillableThread.h"
#include "platform/TextCase.h"
#include "templates/AttributeLabels.h"

#include <cmath>

namespace {

bool IsPublicScope(const QString& scope) {
  return scope.isEmpty() || textEquals(scope, u"Public") || textEquals(scope, u"Global");
}

}  // namespace

namespace MemberCoverage {

bool IsCounted(const rbSubElement& member) {
  const qint64 type = member.GetTypeID();
  if (type == MemberType::Note || type == MemberType::EventHandler || type == MemberType::MenuHandler) return false;
  return IsPublicScope(member.GetScope()) && !AttributeLabels::IsHidden(member);
}

SubElementVector Undocumented(const rbElementCore& element) {
  SubElementVector undocumented;
  for (const rbSubElementRef& member : element.GetAllSubElements())
    if (member && IsCounted(*member) && !member->HasDocs()) undocumented.append(member);
  return undocumented;
}

SourceRows ForElements(const ElementVector& elements) {
  SourceRows result;
  for (const ElementRef& element : elements) {
    if (!element || element->GetTypeID() == ElementType::Folder) continue;
    ElementRow row;
    row.element = element;
    for (const rbSubElementRef& member : element->GetAllSubElements()) {
      if (!member || !IsCounted(*member)) continue;
      ++row.total;
      if (member->HasDocs()) ++row.documented;
    }
    // An element without counted members gets no row; skipping it leaves the totals equal to the
    // sums of the rows.
    if (row.total > 0) {
      result.totals.documented += row.documented;
      result.totals.total += row.total;
      result.rows.append(std::move(row));
    }
    yieldPoint();
  }
  return result;
}

qint64 Percent(const Totals& totals) {
  if (totals.total <= 0) return 100;
  const qint64 rounded = std::llround(100.0 * double(totals.documented) / double(totals.total));
  // Rounding alone would blur both ends: 1,999 of 2,000 is 99.95, rounds to 100 and is returned as
  // 99; 1 of 1,000 rounds to 0 and is returned as 1.
  if (rounded >= 100 && totals.documented < totals.total) return 99;
  if (rounded <= 0 && totals.documented > 0) return 1;
  return rounded;
}

QString WithThousands(qint64 number) {
  const bool negative = number < 0;
  QString digits = QString::number(negative ? -number : number);
  // Works from the right, so an inserted comma does not shift the positions still to come: 1234567
  // gets one at 4, then at 1. The sign is kept out, else -123 would become "-,123".
  for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, u',');
  return negative ? u'-' + digits : digits;
}

QString Line(const Totals& totals) {
  return WithThousands(totals.documented) + QStringLiteral(" of ") + WithThousands(totals.total) +
         QStringLiteral(" public members documented (") + QString::number(Percent(totals)) + QStringLiteral(" %)");
}

}  // namespace MemberCoverage
