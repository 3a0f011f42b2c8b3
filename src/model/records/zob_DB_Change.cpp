#include "model/records/zob_DB_Change.h"

#include "model/records/DuplicateDescriptionSink.h"
#include "model/records/zob_DB_SubElementChange.h"
#include "platform/KillableThread.h"
#include "platform/TextCase.h"

#include <algorithm>

namespace {

// The place before the first entry that `key` compares below (`compare`
// answers as textCompare does), or the end: entries with equal keys keep
// their filing order. The lists are always in this order, so halving finds
// the same place a walk from the front would; and a key that the last entry
// does not exceed, as members filed in name order are, goes at the end
// after one comparison.
template <typename List, typename Key, typename Compare>
auto firstGreater(List& list, const Key& key, Compare compare) {
  yieldPoint();
  if (list.empty() || compare(key, list.back()) >= 0) return list.end();
  return std::upper_bound(list.begin(), list.end(), key, [&](const Key& k, const auto& entry) {
    yieldPoint();
    return compare(k, entry) < 0;
  });
}

}  // namespace

void zob_DB_Change::AddModification(const ModificationInfoRef& modification) {
  if (modification) pModifications.push_back(modification);
}

void zob_DB_Change::CompareAndAddModification(const QString& itemName, const QString& storedValue,
                                              const QString& newValue) {
  if (storedValue != newValue)
    AddModification(std::make_shared<zob_DB_ModificationInfo>(itemName, storedValue, newValue));
}

ModificationInfoRef zob_DB_Change::GetModification(qint64 index1) const {
  if (index1 < 1 || index1 > CountModifications()) return nullptr;
  return pModifications[index1 - 1];
}

SubElementChangeRef zob_DB_Change::GetSubElementChange(qint64 index1) const {
  if (index1 < 1 || index1 > CountSubElementChanges()) return nullptr;
  return pSubElementChanges[index1 - 1];
}

void zob_DB_Change::AddSubElementChange(const SubElementChangeRef& change) {
  if (!change) return;
  yieldPoint();
  FiledUnderKey& filed = pDuplicateSubElementLookup[change->DuplicateKey()];
  if (change->IsTwin() || filed.change) {
    // The first member of a signature is the one stored; the later ones are
    // only told about.
    reportDuplicate(filed, *change);
    return;
  }
  filed.change = change;
  pSubElementChanges.insert(
      firstGreater(pSubElementChanges, change,
                   [](const SubElementChangeRef& key, const SubElementChangeRef& entry) {
                     return key->CompareFullName(*entry);
                   }),
      change);
}

void zob_DB_Change::reportDuplicate(FiledUnderKey& filed, const zob_DB_SubElementChange& later) {
  if (filed.reported) return;
  filed.reported = true;
  // Named after the member kept, which a twin's change knows even when the
  // kept member itself brought no change.
  const QString signature = filed.change ? filed.change->GetSignature() : later.KeptTwinSignature();
  addDuplicateInfo({GetBestName() + u'.' + signature, later.GetTypeName()});
}

void zob_DB_Change::addDuplicateInfo(zoDuplicateInfo info) {
  const auto at = firstGreater(pDuplicateSubElementInfo, info.pFullName,
                               [](const QString& key, const zoDuplicateInfo& entry) {
                                 return textCompare(key, entry.pFullName);
                               });
  pDuplicateSubElementInfo.insert(at, std::move(info));
}

void zob_DB_Change::AddDuplicateSubElementDescriptionsToListBox(DuplicateDescriptionSink& sink) const {
  for (const zoDuplicateInfo& info : pDuplicateSubElementInfo) {
    sink.AddRow(info.pType, info.pFullName);
    yieldPoint();
  }
}

// A change of no particular item has nothing to store and no name.
bool zob_DB_Change::AddToDB(SQLiteDatabase*, qint64) { return false; }
bool zob_DB_Change::UpdateDBRecord(SQLiteDatabase*, RowSet*) { return false; }
qint64 zob_DB_Change::GetDBID() const { return 0; }
void zob_DB_Change::SetDBID(qint64) {}
QString zob_DB_Change::GetFullName() const { return QString(); }
QString zob_DB_Change::GetName() const { return QString(); }

QString zob_DB_Change::GetBestName() const {
  const QString fullName = GetFullName();
  return fullName.isEmpty() ? GetName() : fullName;
}
