/*
 * Builds the A to Z index in two phases over the same division into runs: ListEntries fills one
 * set of groups per run of elements, then Build joins and sorts each group across the runs.
 * Letters is a separate pass that needs no output and looks only at names. Both place names with
 * GroupOf, so their letters agree, though Letters can report a letter for which Build ends up with
 * no entry.
 */
#include "templates/MemberIndex.h"

#include "model/ItemTypeCodes.h"
#include "model/rbElementCore.h"
#include "model/rbSubElement.h"
#include "pages/zobSourceDocOutput.h"
#include "platform/KillableThread.h"
#include "platform/TextCase.h"
#include "templates/KindWords.h"
#include "templates/MemberPlace.h"
#include "templates/ParallelChunks.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace {

bool IsListed(const ElementRef& element) { return element && element->GetTypeID() != ElementType::Folder; }

// The groups in index order: A to Z, then the names that start otherwise.
constexpr int kGroups = 27;
int GroupOf(const QString& name) {
  // An empty name gives 0 and so falls to the last group, as do digits, underscores and accented
  // capitals such as É. Upper-casing first puts "add" and "Add" both in group 0.
  const char16_t first = name.isEmpty() ? 0 : name.front().toUpper().unicode();
  return first >= u'A' && first <= u'Z' ? first - u'A' : kGroups - 1;
}
QString GroupLetter(int group) { return group < kGroups - 1 ? QString(QChar(u'A' + group)) : MemberIndex::kOtherGroup; }

// Each group's entries in element order.
using Grouped = std::array<std::vector<MemberIndex::Entry>, kGroups>;

// The entries of each run of elements by group, in element order, each
// run listed on a thread of its own: joined run by run, each group holds
// them as one loop over the elements would.
std::vector<Grouped> ListEntries(const ElementVector& elements, const zobSourceDocOutput& output,
                                 const ParallelChunks& chunks) {
  using MemberIndex::Entry;
  // One slot per run, all made before the runs start: each run writes only its own slot, so no
  // lock is needed and the vector never moves under a thread.
  std::vector<Grouped> found(static_cast<size_t>(chunks.Count()));
  chunks.Run([&](qint64 chunk0) {
    Grouped& groups = found[static_cast<size_t>(chunk0)];
    // Remembers the words for each member type already met. It is local to the run, so threads do
    // not share it.
    QHash<qint64, QString> memberKinds;
    const auto add = [&](Entry entry) {
      // Compared by name, then owner, then kind. The line feed sorts below every printable
      // character, so a name comes before longer names that begin with it.
      entry.sortKey = textKey(entry.name) + u'\n' + textKey(entry.owner) + u'\n' + entry.kind;
      groups[GroupOf(entry.name)].push_back(std::move(entry));
    };
    for (qint64 e = chunks.First(chunk0); e < chunks.End(chunk0); ++e) {
      const ElementRef& element = elements[e];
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
        // The keys are kept per element: overloads that share the element's page give one entry,
        // the first in member order, while the same name in another element still gets its own.
        if (place.link.isEmpty() || listed.contains(place.key)) continue;
        listed.insert(place.key);
        auto kind = memberKinds.find(member->GetTypeID());
        if (kind == memberKinds.end())
          kind = memberKinds.insert(member->GetTypeID(), KindWords::OfMemberType(member->GetTypeID()));
        add({member.get(), member->GetName(), kind.value(), owner, std::move(place.link), elementLink, QString()});
      }
    }
  });
  return found;
}

}  // namespace

namespace MemberIndex {

QString LetterOf(const QString& name) { return GroupLetter(GroupOf(name)); }

QStringList Letters(const ElementVector& elements, qsizetype* itemCount) {
  std::array<bool, kGroups> seen{};
  const auto see = [&seen](const QString& name) { seen[GroupOf(name)] = true; };
  qsizetype count = 0;
  for (const ElementRef& element : elements) {
    if (!IsListed(element)) continue;
    see(element->GetName());
    // Counts items, not entries: overloads and items without a link, which Build leaves out, are
    // included, so the count can be higher than the number of entries.
    ++count;
    for (const rbSubElementRef& member : element->GetAllSubElements()) {
      if (!member) continue;
      see(member->GetName());
      ++count;
    }
    yieldPoint();
  }
  if (itemCount) *itemCount = count;
  QStringList letters;
  for (int group = 0; group < kGroups; ++group)
    if (seen[group]) letters.append(GroupLetter(group));
  return letters;
}

QList<Group> Build(const ElementVector& elements, const zobSourceDocOutput& output, int wantedThreads) {
  const ParallelChunks chunks(elements.size(), ParallelChunks::ThreadsFor(elements.size(), wantedThreads));
  std::vector<Grouped> found = ListEntries(elements, output, chunks);
  // Each group joined from the runs in order, then sorted, apart from the
  // other groups.
  std::array<QList<Entry>, kGroups> joined;
  // Each call touches only its own group, in joined and in every run, so groups can be joined at
  // the same time. The entries are moved out, which leaves found spent.
  const std::function<void(qint64)> join = [&](qint64 group) {
    QList<Entry>& entries = joined[group];
    qsizetype size = 0;
    for (const Grouped& run : found) size += static_cast<qsizetype>(run[group].size());
    entries.reserve(size);
    for (Grouped& run : found)
      for (Entry& entry : run[group]) entries.append(std::move(entry));
    // Stable, so entries with equal keys stay in element order and the result does not depend on
    // how many runs there were.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.sortKey < b.sortKey; });
  };
  chunks.RunEach(kGroups, join);
  QList<Group> result;
  for (int group = 0; group < kGroups; ++group)
    if (!joined[group].isEmpty()) result.append({GroupLetter(group), std::move(joined[group])});
  return result;
}

}  // namespace MemberIndex
