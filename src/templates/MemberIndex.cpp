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
#include <map>
#include <vector>

namespace {

bool IsListed(const ElementRef& element) { return element && element->GetTypeID() != ElementType::Folder; }

// Letters first, A to Z, then the names that start otherwise.
bool LetterBefore(const QString& a, const QString& b) {
  if (a == b) return false;
  if (a == MemberIndex::kOtherGroup) return false;
  if (b == MemberIndex::kOtherGroup) return true;
  return a < b;
}

// The entries of each run of elements, in element order, each run listed
// on a thread of its own: joined run by run, each group holds them as one
// loop over the elements would.
std::vector<std::vector<MemberIndex::Entry>> ListEntries(const ElementVector& elements,
                                                         const zobSourceDocOutput& output, int wantedThreads) {
  using MemberIndex::Entry;
  const ParallelChunks chunks(elements.size(), ParallelChunks::ThreadsFor(elements.size(), wantedThreads));
  std::vector<std::vector<Entry>> found(static_cast<size_t>(chunks.Count()));
  chunks.Run([&](qint64 chunk0) {
    std::vector<Entry>& entries = found[static_cast<size_t>(chunk0)];
    QHash<qint64, QString> memberKinds;
    const auto add = [&](Entry entry) {
      entry.sortKey = textKey(entry.name) + u'\n' + textKey(entry.owner) + u'\n' + entry.kind;
      entries.push_back(std::move(entry));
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

QString LetterOf(const QString& name) {
  const QChar first = name.isEmpty() ? QChar() : name.front().toUpper();
  return first >= u'A' && first <= u'Z' ? QString(first) : kOtherGroup;
}

QStringList Letters(const ElementVector& elements, qsizetype* itemCount) {
  // Whether a name starts with each letter, A to Z, then with none.
  std::array<bool, 27> seen{};
  const auto see = [&seen](const QString& name) {
    const char16_t first = name.isEmpty() ? 0 : name.front().toUpper().unicode();
    seen[first >= u'A' && first <= u'Z' ? first - u'A' : 26] = true;
  };
  qsizetype count = 0;
  for (const ElementRef& element : elements) {
    if (!IsListed(element)) continue;
    see(element->GetName());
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
  for (char16_t letter = u'A'; letter <= u'Z'; ++letter)
    if (seen[letter - u'A']) letters.append(QString(QChar(letter)));
  if (seen[26]) letters.append(kOtherGroup);
  return letters;
}

QList<Group> Build(const ElementVector& elements, const zobSourceDocOutput& output, int wantedThreads) {
  std::vector<std::vector<Entry>> found = ListEntries(elements, output, wantedThreads);
  std::map<QString, QList<Entry>, decltype(&LetterBefore)> groups(&LetterBefore);
  for (std::vector<Entry>& entries : found)
    for (Entry& entry : entries) groups[LetterOf(entry.name)].append(std::move(entry));
  QList<Group> result;
  for (auto& [letter, entries] : groups) result.append({letter, std::move(entries)});
  // The groups sort apart from each other.
  Group* const sorted = result.data();
  const ParallelChunks byGroup(result.size(), ParallelChunks::ThreadsFor(elements.size(), wantedThreads));
  byGroup.Run([&](qint64 chunk0) {
    for (qint64 g = byGroup.First(chunk0); g < byGroup.End(chunk0); ++g)
      std::stable_sort(sorted[g].entries.begin(), sorted[g].entries.end(),
                       [](const Entry& a, const Entry& b) { return a.sortKey < b.sortKey; });
  });
  return result;
}

}  // namespace MemberIndex
