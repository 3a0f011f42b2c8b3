/*
 * Keeps members in pMembers, which decides every order, beside two indexes made on demand: counts
 * of row ids and members by folded name. Append, File and RemoveFirstWithDBID report each change
 * through noteAdded or noteRemoved, so an index in use stays in step with the list. The lookups
 * walk a short list and use an index for a long one; both ways must give the same answer. Const
 * lookups may therefore fill the mutable fields.
 */
#include "model/SubElementList.h"

#include "model/ModelExceptions.h"
#include "model/rbSubElement.h"
#include "platform/KillableThread.h"
#include "platform/TextCase.h"

#include <algorithm>

void SubElementList::Append(const rbSubElementRef& member) {
  if (!member) throw NilObjectException();
  // Comparing with the last member is enough, as earlier pairs were judged when they were filed.
  // The flag never goes back to true, even if the member out of order is removed later.
  if (!pMembers.isEmpty() && textCompare(pMembers.last()->GetSignature(), member->GetSignature()) > 0)
    pInSignatureOrder = false;
  noteAdded(member);
  pMembers.append(member);
}

void SubElementList::File(const rbSubElementRef& member, bool sorted) {
  if (!member) throw NilObjectException();
  yieldPoint();
  // Checked before anything changes, so a refused member leaves the list and its indexes as they
  // were.
  if (HasDBID(member->GetDBID())) throw DuplicateSubElementException();
  const qsizetype position = sorted ? firstGreaterPosition(member->GetSignature()) : -1;
  if (position < 0) {
    Append(member);
    return;
  }
  // Inserting before the first greater member never mends an existing
  // disorder, nor does it create one in an ordered list.
  noteAdded(member);
  pMembers.insert(position, member);
}

// Returns -1 when no member is greater, which File takes as "append". With the signatures a, c, c,
// e, filing another c gives position 3, behind its equals.
qsizetype SubElementList::firstGreaterPosition(const QString& signature) const {
  if (pInSignatureOrder) {
    const auto it = std::upper_bound(
        pMembers.cbegin(), pMembers.cend(), signature,
        [](const QString& s, const rbSubElementRef& m) { return textCompare(s, m->GetSignature()) < 0; });
    return it == pMembers.cend() ? -1 : it - pMembers.cbegin();
  }
  for (qsizetype i = 0; i < pMembers.size(); ++i)
    if (textCompare(pMembers.at(i)->GetSignature(), signature) > 0) return i;
  return -1;
}

bool SubElementList::RemoveFirstWithDBID(qint64 id) {
  if (!HasDBID(id)) return false;
  for (qsizetype i = 0; i < pMembers.size(); ++i) {
    if (pMembers.at(i)->GetDBID() != id) continue;
    // The member is passed as a reference into pMembers, so this must come before removeAt ends
    // that entry.
    noteRemoved(pMembers.at(i));
    pMembers.removeAt(i);
    return true;
  }
  return false;
}

bool SubElementList::HasDBID(qint64 id) const {
  if (pMembers.size() < kCountedFrom) {
    for (const rbSubElementRef& member : pMembers)
      if (member->GetDBID() == id) return true;
    return false;
  }
  refreshIDCounts();
  return pIDCounts.value(id) > 0;
}

qsizetype SubElementList::CountNamed(const QString& name) const {
  // Once made, the name index is used even when removals bring the list below the threshold, since
  // noteAdded and noteRemoved keep it current.
  if (!pByNameMade && pMembers.size() < kIndexedByNameFrom) {
    qsizetype count = 0;
    for (const rbSubElementRef& member : pMembers)
      if (textEquals(member->GetName(), name)) ++count;
    return count;
  }
  const auto it = byName().constFind(textKey(name));
  return it == pByName.cend() ? 0 : it->size();
}

rbSubElementRef SubElementList::FirstNamed(const QString& name,
                                           const std::function<bool(const rbSubElement&)>& test) const {
  if (!pByNameMade && pMembers.size() < kIndexedByNameFrom) {
    for (const rbSubElementRef& member : pMembers)
      if (textEquals(member->GetName(), name) && test(*member)) return member;
    return nullptr;
  }
  const auto it = byName().constFind(textKey(name));
  if (it == pByName.cend()) return nullptr;
  rbSubElementRef found;
  // A sorted insert lands inside pMembers but at the end of its index entry, so the entry's order
  // cannot decide. A single match is returned as found; a second one sends the search back to
  // pMembers. The test can run more than once on a member and must answer the same each time.
  for (const rbSubElementRef& member : *it) {
    if (!test(*member)) continue;
    if (found) {
      // Several qualify: list order decides.
      for (const rbSubElementRef& inOrder : pMembers)
        if (textEquals(inOrder->GetName(), name) && test(*inOrder)) return inOrder;
    }
    found = member;
  }
  return found;
}

bool SubElementList::idCountsCurrent() const {
  return pIDCountsMade && pIDCountsAt == rbCore::DBIDChangeCount();
}

void SubElementList::refreshIDCounts() const {
  if (idCountsCurrent()) return;
  pIDCounts.clear();
  for (const rbSubElementRef& member : pMembers) ++pIDCounts[member->GetDBID()];
  pIDCountsAt = rbCore::DBIDChangeCount();
  pIDCountsMade = true;
}

void SubElementList::dropIDCounts() {
  pIDCounts = {};
  pIDCountsMade = false;
}

const QHash<QString, SubElementVector>& SubElementList::byName() const {
  if (!pByNameMade) {
    for (const rbSubElementRef& member : pMembers) pByName[textKey(member->GetName())].append(member);
    pByNameMade = true;
  }
  return pByName;
}

// Called before the member enters pMembers.
void SubElementList::noteAdded(const rbSubElementRef& member) {
  // Stale counts cannot be corrected by one, because the ids they were made from may have changed
  // since. They are dropped, and refreshIDCounts makes them again when next needed.
  if (idCountsCurrent())
    ++pIDCounts[member->GetDBID()];
  else
    dropIDCounts();
  if (pByNameMade) pByName[textKey(member->GetName())].append(member);
}

// Called before the member leaves pMembers.
void SubElementList::noteRemoved(const rbSubElementRef& member) {
  if (!idCountsCurrent())
    dropIDCounts();
  else if (--pIDCounts[member->GetDBID()] == 0)
    pIDCounts.remove(member->GetDBID());
  if (!pByNameMade) return;
  const QString key = textKey(member->GetName());
  SubElementVector& named = pByName[key];
  // Shared pointers compare by object, so another member of the same name stays. An object listed
  // twice loses one entry, just as the list does.
  named.removeOne(member);
  if (named.isEmpty()) pByName.remove(key);
}
