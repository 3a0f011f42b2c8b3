#include "templates/MemberTable.h"

#include "docbuild/pages/zobMergedSubelementSet.h"
#include "model/ItemTypeCodes.h"
#include "model/rbElementCore.h"
#include "model/rbEnum.h"
#include "model/rbStructure.h"
#include "model/rbSubElement.h"
#include "platform/KillableThread.h"
#include "platform/KindCast.h"

#include <QRegularExpression>
#include <array>

namespace {

constexpr std::array<qint64, 14> kTableOrder{
    MemberType::Method,           MemberType::SharedMethod,     MemberType::ExternalMethod,
    MemberType::Property,         MemberType::ComputedProperty, MemberType::SharedProperty,
    MemberType::SharedComputedProperty, MemberType::Constant,   MemberType::Enum,
    MemberType::Structure,        MemberType::Delegate,         MemberType::EventDefinition,
    MemberType::EventHandler,     MemberType::MenuHandler};

// The first line of the text that holds more than blanks, trimmed.
QString FirstFilledLine(const QString& text) {
  qsizetype start = 0;
  while (start < text.size()) {
    qsizetype end = text.indexOf(u'\n', start);
    if (end < 0) end = text.size();
    const QString line = text.mid(start, end - start).trimmed();
    if (!line.isEmpty()) return line;
    start = end + 1;
  }
  return QString();
}

QString MemberSummaryLine(const rbSubElement& member) {
  const qint64 comments = member.CountCommentLines();
  for (qint64 i = 1; i <= comments; ++i) {
    const QString line = member.GetCommentLine(i).trimmed();
    if (!line.isEmpty()) return line;
  }
  return FirstFilledLine(member.GetNoteSection(QString(), QString()));
}

}  // namespace

namespace MemberTable {

QList<Row> Rows(const rbElementCore& element, bool merge) {
  QList<Row> rows;
  rows.reserve(element.CountSubElements());
  for (const qint64 kind : kTableOrder) {
    const qint64 count = element.CountSubElements(kind);
    if (count == 0) continue;
    SubElementVector members;
    members.reserve(count);
    for (qint64 i = 1; i <= count; ++i)
      if (rbSubElementRef member = element.GetSubElement(kind, i)) members.append(std::move(member));
    if (merge)
      for (MergedSetRef& set : zobMergedSubelementSet::MergeMembers(members)) rows.append({std::move(set), kind});
    else
      for (rbSubElementRef& member : members) rows.append({std::move(member), kind});
    yieldPoint();
  }
  return rows;
}

QString SummaryLine(const rbCore& item) {
  if (const auto* member = KindCast<rbSubElement>(&item)) return MemberSummaryLine(*member);
  if (const auto* merged = KindCast<zobMergedSubelementSet>(&item))
    for (const rbSubElementRef& member : merged->GetAllSubElements()) {
      const QString line = MemberSummaryLine(*member);
      if (!line.isEmpty()) return line;
    }
  return QString();
}

bool AnySummaryLine(const rbElementCore& element) {
  for (const rbSubElementRef& member : element.GetAllSubElements()) {
    if (!MemberSummaryLine(*member).isEmpty()) return true;
    yieldPoint();
  }
  return false;
}

QString Scope(const rbCore& item) {
  const auto* merged = KindCast<zobMergedSubelementSet>(&item);
  if (!merged) return item.GetScope();
  QStringList scopes;
  for (const rbSubElementRef& member : merged->GetAllSubElements()) {
    const QString scope = member->GetScope();
    if (!scope.isEmpty() && !scopes.contains(scope)) scopes.append(scope);
  }
  return scopes.join(QStringLiteral(", "));
}

bool AnyParameterDefault(const rbSubElement& member) {
  for (const zobParameter& parameter : member.GetParameterList())
    if (!parameter.DefaultValue().isEmpty()) return true;
  return false;
}

bool AnyValueDescription(const rbSubElement& member) {
  static const QString kComponent = QStringLiteral("COMPONENT");
  if (const auto* enumeration = KindCast<rbEnum>(&member)) {
    const qint64 count = enumeration->CountValues();
    for (qint64 i = 1; i <= count; ++i)
      if (!enumeration->GetNoteSection(kComponent, enumeration->GetValue(i)).isEmpty()) return true;
    return false;
  }
  if (const auto* structure = KindCast<rbStructure>(&member)) {
    // A field reads "name As type"; its description is filed by its name.
    static const QRegularExpression kAs(QStringLiteral(" as "), QRegularExpression::CaseInsensitiveOption);
    const qint64 count = structure->CountValues();
    for (qint64 i = 1; i <= count; ++i) {
      const QStringList pieces = structure->GetValue(i).split(kAs);
      if (pieces.size() == 2 && !structure->GetNoteSection(kComponent, pieces[0].trimmed()).isEmpty()) return true;
    }
  }
  return false;
}

}  // namespace MemberTable
