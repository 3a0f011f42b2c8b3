#include "templates/MemberIndex.h"

#include "model/ItemTypeCodes.h"
#include "model/rbElementCore.h"
#include "model/rbSubElement.h"
#include "pages/zobSourceDocOutput.h"
#include "platform/KillableThread.h"
#include "platform/TextCase.h"
#include "templates/KindWords.h"
#include "templates/MemberPlace.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>

namespace {

bool IsListed(const ElementRef& element) { return element && element->GetTypeID() != ElementType::Folder; }

// Letters first, A to Z, then the names that start otherwise.
bool LetterBefore(const QString& a, const QString& b) {
  if (a == b) return false;
  if (a == MemberIndex::kOtherGroup) return false;
  if (b == MemberIndex::kOtherGroup) return true;
  return a < b;
}

}  // namespace

namespace MemberIndex {

QString LetterOf(const QString& name) {
  const QChar first = name.isEmpty() ? QChar() : name.front().toUpper();
  return first >= u'A' && first <= u'Z' ? QString(first) : kOtherGroup;
}

QStringList Letters(const ElementVector& elements, qsizetype* itemCount) {
  QSet<QString> letters;
  qsizetype count = 0;
  for (const ElementRef& element : elements) {
    if (!IsListed(element)) continue;
    letters.insert(LetterOf(element->GetName()));
    ++count;
    for (const rbSubElementRef& member : element->GetAllSubElements()) {
      if (!member) continue;
      letters.insert(LetterOf(member->GetName()));
      ++count;
    }
    yieldPoint();
  }
  if (itemCount) *itemCount = count;
  QStringList sorted(letters.begin(), letters.end());
  std::sort(sorted.begin(), sorted.end(), LetterBefore);
  return sorted;
}

QList<Group> Build(const ElementVector& elements, const zobSourceDocOutput& output) {
  std::map<QString, QList<Entry>, decltype(&LetterBefore)> groups(&LetterBefore);
  const auto add = [&](Entry entry) {
    entry.sortKey = textKey(entry.name) + u'\n' + textKey(entry.owner) + u'\n' + entry.kind;
    groups[LetterOf(entry.name)].append(std::move(entry));
  };
  QHash<qint64, QString> memberKinds;
  for (const ElementRef& element : elements) {
    if (!IsListed(element)) continue;
    const QString elementLink = output.ItemLink(element.get());
    const QString module = element->GetNamespace();
    if (!elementLink.isEmpty())
      add({element.get(), element->GetName(), KindWords::OfElementType(element->GetTypeID()), module, elementLink,
           module.isEmpty() ? QString() : output.GetElementPageLink(module), QString()});
    const QString owner = element->GetFullName();
    QSet<QString> listed;
    for (const rbSubElementRef& member : element->GetAllSubElements()) {
      if (!member) continue;
      MemberPlace place = MemberPlace::Of(output, *member, elementLink);
      if (place.link.isEmpty() || listed.contains(place.key)) continue;
      listed.insert(place.key);
      auto kind = memberKinds.find(member->GetTypeID());
      if (kind == memberKinds.end()) kind = memberKinds.insert(member->GetTypeID(), KindWords::OfMemberType(member->GetTypeID()));
      add({member.get(), member->GetName(), kind.value(), owner, std::move(place.link), elementLink, QString()});
    }
    yieldPoint();
  }
  QList<Group> result;
  for (auto& [letter, entries] : groups) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.sortKey < b.sortKey; });
    result.append({letter, std::move(entries)});
  }
  return result;
}

}  // namespace MemberIndex
