#pragma once

#include "model/OverloadIdentity.h"
#include "model/records/zoDuplicateInfo.h"
#include "model/records/zob_DB_ChangeCore.h"
#include "model/records/zob_DB_ModificationInfo.h"

#include <QHash>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

class DuplicateDescriptionSink;
class RowSet;
class SQLiteDatabase;
class zob_DB_SubElementChange;

using SubElementChangeRef = std::shared_ptr<zob_DB_SubElementChange>;

// The change of one documented item, element or member: the fields that
// differ from the stored row, and (for an element) the changes of its
// members, kept in full-name order with the duplicates taken out.
class zob_DB_Change : public zob_DB_ChangeCore {
 public:
  explicit zob_DB_Change(qint64 changeType) : zob_DB_ChangeCore(changeType) {}

  qint64 GetChangeType() const { return GetType(); }

  // --- field modifications ---
  // Appends the modification; a missing one is ignored.
  void AddModification(const ModificationInfoRef& modification);
  // Records a modification when the two values differ in any way, letter
  // case included; no trimming or other normalisation.
  void CompareAndAddModification(const QString& itemName, const QString& storedValue, const QString& newValue);
  qint64 CountModifications() const { return static_cast<qint64>(pModifications.size()); }
  ModificationInfoRef GetModification(qint64 index1) const;  // none outside 1 to the count
  bool HasTopLevelModifications() const { return !pModifications.empty(); }

  // --- member changes ---
  // Files a member change in full-name order (case ignored, equal names in
  // filing order). The first change filed under a duplicate key (type code
  // and signature, case ignored) stays; a later change under that key, and
  // the change of a member marked as a later twin, is not filed, and one
  // duplicate entry per key reports them.
  void AddSubElementChange(const SubElementChangeRef& change);
  qint64 CountSubElementChanges() const { return static_cast<qint64>(pSubElementChanges.size()); }
  SubElementChangeRef GetSubElementChange(qint64 index1) const;  // none outside 1 to the count

  // --- duplicates ---
  bool FoundDuplicateSubElements() const { return !pDuplicateSubElementInfo.empty(); }
  // One row per duplicate entry, in full-name order.
  void AddDuplicateSubElementDescriptionsToListBox(DuplicateDescriptionSink& sink) const;

  // --- the item the change carries; answered by the subclasses ---
  virtual bool AddToDB(SQLiteDatabase* db, qint64 sourceID);
  virtual bool UpdateDBRecord(SQLiteDatabase* db, RowSet* row);
  virtual qint64 GetDBID() const;
  virtual void SetDBID(qint64 id);
  virtual QString GetFullName() const;
  virtual QString GetName() const;
  // The full name, or the plain name when the full name is empty.
  QString GetBestName() const;

 private:
  struct FiledUnderKey {
    SubElementChangeRef change;  // the change filed under the key; none when only twins came
    bool reported = false;       // the key's duplicate entry is made
  };

  void reportDuplicate(FiledUnderKey& filed, const zob_DB_SubElementChange& later);
  void addDuplicateInfo(zoDuplicateInfo info);

  std::vector<zoDuplicateInfo> pDuplicateSubElementInfo;     // by pFullName
  // Duplicate key (the member's overload identity) -> the change filed.
  QHash<OverloadIdentity, FiledUnderKey> pDuplicateSubElementLookup;
  std::vector<ModificationInfoRef> pModifications;           // in the order added
  std::vector<SubElementChangeRef> pSubElementChanges;       // by full name
};
