#include "model/records/zob_DB_SourceChanges.h"

#include "model/rbCore.h"
#include "platform/KillableThread.h"
#include "platform/TextCase.h"

#include <algorithm>

void zob_DB_SourceChanges::AddChange(const ElementChangeRef& change) {
  if (!change) return;
  // Before the first change whose full name compares greater: the list is
  // always in that order, so halving finds the place a walk would, and a
  // change that the last one does not exceed (elements met in name order)
  // goes at the end after one comparison.
  const QString name = change->GetFullName();
  yieldPoint();
  const auto at = pDBChanges.empty() || textCompare(name, pDBChanges.back()->GetFullName()) >= 0
                      ? pDBChanges.end()
                      : std::upper_bound(pDBChanges.begin(), pDBChanges.end(), name,
                                         [](const QString& key, const ElementChangeRef& entry) {
                                           yieldPoint();
                                           return textCompare(key, entry->GetFullName()) < 0;
                                         });
  pDBChanges.insert(at, change);
  // Only an index that is still current is kept up to date here; one made
  // before some row id changed is rebuilt, this change included, at the next
  // look-up. Rebuilding it here instead would cost a walk over the list for
  // every change added while row ids are being given out.
  if (pByDBIDAt == rbCore::DBIDChangeCount()) pByDBID[change->GetDBID()].push_back(change);
}

ElementChangeRef zob_DB_SourceChanges::GetChange(qint64 index1) const {
  if (index1 < 1 || index1 > CountChanges()) return nullptr;
  return pDBChanges[index1 - 1];
}

InfoChangeRef zob_DB_SourceChanges::GetInfoChange(qint64 index1) const {
  if (index1 < 1 || index1 > CountInfoChanges()) return nullptr;
  return pInfoChanges.at(index1 - 1);
}

ElementChangeRef zob_DB_SourceChanges::GetChangeForElementWithDBID(qint64 changeType, qint64 elementDBID) const {
  if (elementDBID == 0) return nullptr;
  yieldPoint();
  refreshDBIDIndex();
  const auto bucket = pByDBID.constFind(elementDBID);
  if (bucket == pByDBID.cend()) return nullptr;
  ElementChangeRef found;
  for (const ElementChangeRef& change : *bucket) {
    if (change->GetChangeType() != changeType || change->GetDBID() != elementDBID) continue;
    if (found && found != change) {
      // Two different changes qualify: list order decides.
      for (const ElementChangeRef& inOrder : pDBChanges)
        if (inOrder->GetChangeType() == changeType && inOrder->GetDBID() == elementDBID) return inOrder;
    }
    found = change;
  }
  return found;
}

void zob_DB_SourceChanges::refreshDBIDIndex() const {
  const quint64 now = rbCore::DBIDChangeCount();
  if (pByDBIDAt == now) return;
  pByDBID.clear();
  for (const ElementChangeRef& change : pDBChanges) pByDBID[change->GetDBID()].push_back(change);
  pByDBIDAt = now;
}

bool zob_DB_SourceChanges::HasChanges() const {
  if (!pInfoChanges.isEmpty()) return true;
  for (const ElementChangeRef& change : pDBChanges) {
    yieldPoint();
    if (change->HasChanges()) return true;
  }
  return false;
}

bool zob_DB_SourceChanges::FoundDuplicateSubElements() const {
  for (const ElementChangeRef& change : pDBChanges) {
    yieldPoint();
    if (change->FoundDuplicateSubElements()) return true;
  }
  return false;
}

void zob_DB_SourceChanges::AddDuplicateSubElementDescriptionsToListBox(DuplicateDescriptionSink& sink) const {
  for (const ElementChangeRef& change : pDBChanges) {
    change->AddDuplicateSubElementDescriptionsToListBox(sink);
    yieldPoint();
  }
}
