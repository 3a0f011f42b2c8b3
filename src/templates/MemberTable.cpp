/*
 * Supplies what a table of an element's members shows: its rows, a one-line summary, the scope,
 * and tests for whether any summary, default value or description exists. Rows hands out single
 * members or merged sets, and SummaryLine and Scope take both, telling them apart with KindCast
 * and going through a merged set's members in order. AnySummaryLine rests on the same
 * MemberSummaryLine as SummaryLine, so the two agree on what counts as a summary.
 */
#include "templates/MemberTable.h"

#include "pages/zobMergedSubelementSet.h"
#include "model/ItemTypeCodes.h"
#include "model/rbElementCore.h"
#include "model/rbPropertyCore.h"
#include "model/rbStructure.h"
#include "model/rbSubElement.h"
#include "model/zobComponentedSubElement.h"
#include "platform/CIDictionary.h"
#include "platform/KillableThread.h"
#include "platform/KindCast.h"
#include "platform/TextCase.h"

#include <QRegularExpression>
#include <array>

namespace {

// The position here decides the order of the rows, and a member whose type code is not listed gets
// no row.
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
    // Trimming also drops the carriage return of a CRLF line end, so such a line counts as blank.
    // "  \r\n Adds a row.\nMore" gives "Adds a row.".
    const QString line = text.mid(start, end - start).trimmed();
    if (!line.isEmpty()) return line;
    start = end + 1;
  }
  return QString();
}

QString MemberSummaryLine(const rbSubElement& member) {
  // Read only when called: a member with a filled comment line does not have its note fetched,
  // unless it is a property with a declared note.
  const auto noteLine = [&] { return FirstFilledLine(member.GetNoteSection(QString(), QString())); };
  for (const QString& comment : member.CommentLines()) {
    const QString line = comment.trimmed();
    if (line.isEmpty()) continue;
    // A property's own note says more than its comments: its line follows.
    const auto* property = KindCast<rbPropertyCore>(&member);
    if (!property || !property->HasDeclaredNote()) return line;
    const QString more = noteLine();
    // A comment "Width." and a note "In pixels." give "Width. In pixels."; a blank note leaves the
    // comment line alone.
    return more.isEmpty() ? line : line + u' ' + more;
  }
  return noteLine();
}

}  // namespace

namespace MemberTable {

QList<Row> Rows(const rbElementCore& element, bool merge) {
  QList<Row> rows;
  rows.reserve(element.CountSubElements());
  for (const qint64 kind : kTableOrder) {
    const qint64 count = element.CountSubElements(kind);
    if (count == 0) continue;
    if (!merge) {
      // Members of a kind are numbered from 1 to count, and an empty reference is passed over.
      for (qint64 i = 1; i <= count; ++i)
        if (rbSubElementRef member = element.GetSubElement(kind, i)) rows.append({std::move(member), kind});
      continue;
    }
    // Grouped by name as the merging loops group them; a name with one
    // member needs no merged set, which would cost a whole element each.
    CIDictionary<SubElementVector> byName;
    for (qint64 i = 1; i <= count; ++i)
      if (rbSubElementRef member = element.GetSubElement(kind, i)) byName[member->GetName()].append(std::move(member));
    // A name enters byName only together with a member, so no group is empty and first() has
    // something to return.
    for (qsizetype g = 0; g < byName.count(); ++g) {
      const SubElementVector& group = byName.valueAt(g);
      if (group.size() == 1)
        rows.append({group.first(), kind});
      else
        rows.append({zobMergedSubelementSet::MergeMembers(group).first(), kind});
    }
    yieldPoint();
  }
  return rows;
}

QString SummaryLine(const rbCore& item) {
  if (const auto* member = KindCast<rbSubElement>(&item)) return MemberSummaryLine(*member);
  // An item that is neither a member nor a merged set falls through to the empty string.
  if (const auto* merged = KindCast<zobMergedSubelementSet>(&item))
    for (const rbSubElementRef& member : merged->GetAllSubElements()) {
      const QString line = MemberSummaryLine(*member);
      if (!line.isEmpty()) return line;
    }
  return QString();
}

QString SummaryMarkdown(const rbCore& item) {
  const QString line = SummaryLine(item);
  return line.isEmpty() ? QString() : u'\n' + line;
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
    // Scopes Public, Private, Public give "Public, Private". The comparison minds case, so
    // "public" would be listed beside "Public".
    if (!scope.isEmpty() && !scopes.contains(scope)) scopes.append(scope);
  }
  return scopes.join(QStringLiteral(", "));
}

bool AnyParameterDefault(const rbSubElement& member) { return member.HasParameterDefault(); }

bool AnyValueDescription(const rbSubElement& member) {
  static const QString kComponent = QStringLiteral("COMPONENT");
  const auto* components = KindCast<zobComponentedSubElement>(&member);
  if (!components) return false;
  // Most notes describe no component: then no value needs to be looked at.
  bool describesAny = false;
  // A component key whose section is empty does not count. Once one is found, the remaining keys
  // are no longer looked up.
  for (const QString& key : member.NoteSectionKeys())
    describesAny = describesAny || (textStartsWith(key, u"COMPONENT:") && !member.GetNoteSection(QString(), key).isEmpty());
  if (!describesAny) return false;
  // A field reads "name As type" and is described by its name; a value by
  // itself.
  // One per thread: the passes of a build may render on several.
  thread_local const QRegularExpression kAs(QStringLiteral(" as "), QRegularExpression::CaseInsensitiveOption);
  const bool fields = KindCast<rbStructure>(&member) != nullptr;
  const qint64 count = components->CountValues();
  for (qint64 i = 1; i <= count; ++i) {
    QString name = components->GetValue(i);
    if (fields) {
      const QStringList pieces = name.split(kAs);
      // "origin As Point" splits into "origin" and "Point", and "origin" is looked up. A field
      // with no " as ", or with more than one, is skipped and so never makes the answer true.
      if (pieces.size() != 2) continue;
      name = pieces[0].trimmed();
    }
    if (!member.GetNoteSection(kComponent, name).isEmpty()) return true;
  }
  return false;
}

}  // namespace MemberTable
