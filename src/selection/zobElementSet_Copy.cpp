// Filtered copies of a set and the comparison of two sets.

#include "selection/zobElementSet.h"

#include "model/rbSubElement.h"
#include "platform/KillableThread.h"
#include "platform/TextCase.h"
#include "selection/zobFilter.h"

// Nothing is cleared first, so entries this set already holds stay beside the copies.
void zobElementSet::CopyFromSet(const zobElementSet& source, const zobFilter* filter, bool sorted) {
  for (const ElementRef& element : source.GetAllElements()) {
    const bool matches = filter == nullptr || filter->MatchesElement(element.get());
    const ElementRef copy = CreateElementCopy(element.get(), eSubElementCopyType::Default);
    if (!copy) continue;
    bool memberMatches = false;
    for (const rbSubElementRef& member : element->GetAllSubElements()) {
      // Members are tested even when the element itself was refused, since one taken member is
      // enough to bring it in.
      if (filter == nullptr || filter->MatchesSubElement(member.get(), element->GetTypeID())) {
        copy->AddSubElement(member, false);
        memberMatches = true;
      }
      yieldPoint();
    }
    if (matches || memberMatches) {
      // A refused element with one taken member out of three arrives with that member and the flag
      // true. Without a filter the flag is false.
      copy->pOnlyMatchedBySubelement = !matches;
      AddElement(copy, sorted);
    }
    yieldPoint();
  }
}

// Entries are paired by index, so order counts: A, B against B, A gives false. A mismatch only
// clears the result and the walk goes on.
bool zobElementSet::CompareContentsBySignature(const zobElementSet* other) const {
  if (other == nullptr) return false;
  const ElementVector mine = GetAllElements();
  const ElementVector theirs = other->GetAllElements();
  if (mine.size() != theirs.size()) return false;
  bool same = true;
  for (qsizetype i = 0; i < mine.size(); ++i) {
    const ElementRef& a = mine[i];
    const ElementRef& b = theirs[i];
    if (!a || !b || !textEquals(a->GetFullName(), b->GetFullName())) {
      same = false;
    } else {
      const SubElementVector membersA = a->GetAllSubElements();
      const SubElementVector membersB = b->GetAllSubElements();
      // Equal counts must be established first, because the loop below indexes both lists by the
      // first one's size.
      if (membersA.size() != membersB.size()) {
        same = false;
      } else {
        for (qsizetype m = 0; m < membersA.size(); ++m) {
          if (!membersA[m] || !membersB[m] || !textEquals(membersA[m]->GetSignature(), membersB[m]->GetSignature()))
            same = false;
          yieldPoint();
        }
      }
    }
    yieldPoint();
  }
  return same;
}
