// The row half of rbConstant: its "dynamic" column and its rows in
// "constantInstances", which an update replaces as a whole.

#include "model/rbConstant.h"

#include "model/ConstantInstanceCache.h"
#include "model/ItemRowSupport.h"
#include "model/records/zob_DB_SubElementChange.h"
#include "platform/KillableThread.h"
#include "platform/TextCase.h"
#include "platform/sqlite/DatabaseRecord.h"
#include "platform/sqlite/SQLiteDatabase.h"

using namespace ItemRowSupport;

namespace {

// The instances as the review shows them: one line per instance.
QString instancesText(const ConstantInstanceList& instances) {
  QString text;
  // The platform "P", language "L" and definition "5" give the line P,L,5, and a constant without
  // instances gives the empty text.
  for (const ConstantInstanceRef& instance : instances)
    text += instance->pPlatform + u',' + instance->pLanguage + u',' + instance->pDefinition + u'\n';
  return text;
}

// These two overloads let instancesDiffer read a list of shared pointers and a list of plain
// instances in the same way, so the cache's own list can be compared without converting it.
const zobConstantInstance& instanceAt(const ConstantInstanceList& list, qsizetype i) { return *list.at(i); }
const zobConstantInstance& instanceAt(const QList<zobConstantInstance>& list, qsizetype i) { return list.at(i); }

// Pairwise, without regard to case: a change of letter case alone is no
// difference, another order is.
template <typename Stored>
bool instancesDiffer(const Stored& stored, const ConstantInstanceList& current) {
  // Unequal counts settle the answer at once, and they also guard the loop below, which uses one
  // index for both lists.
  if (stored.size() != current.size()) return true;
  for (qsizetype i = 0; i < stored.size(); ++i) {
    const zobConstantInstance& a = instanceAt(stored, i);
    const zobConstantInstance& b = *current.at(i);
    if (!textEquals(a.pPlatform, b.pPlatform) || !textEquals(a.pLanguage, b.pLanguage) ||
        !textEquals(a.pDefinition, b.pDefinition))
      return true;
  }
  return false;
}

}  // namespace

// The base step fills the common fields first, then the same row supplies the flag and the keys of
// the instances. A null row, or one already at its end, raises zobItemConstructionException before
// any field is set.
void rbConstant::LoadFromRow(SQLiteDatabase* db, RowSet* rows) {
  if (rows == nullptr || rows->AtEnd()) throw zobItemConstructionException();
  rbSubElement::LoadFromRow(db, rows);
  asConstructionStep([&] {
    pDynamic = rows->BooleanColumn("dynamic");
    pInstances = BuildInstanceArray(db, rows);
  });
}

// The three keys come from the row and not from this object's fields. The method can therefore
// read the stored instances while the object itself holds different ones, which is what
// GetChangesFromDBRecord needs. A null database or row raises NilObjectException.
ConstantInstanceList rbConstant::BuildInstanceArray(SQLiteDatabase* db, RowSet* row) {
  if (db == nullptr || row == nullptr) throw NilObjectException();
  const qint64 sourceID = row->Int64Column("sourceID");
  const qint64 elementID = row->Int64Column("elementID");
  const qint64 id = row->Int64Column("id");
  // An active cache for this database answers in place of the query below.
  if (ConstantInstanceCache* cache = ConstantInstanceCache::ActiveFor(db)) return cache->Instances(sourceID, elementID, id);
  // In the order they were inserted, which is the order of the instances.
  RowSetRef rows = db->SQLSelect("SELECT * FROM constantInstances WHERE sourceID=" + QString::number(sourceID) +
                                 " AND elementID=" + QString::number(elementID) +
                                 " AND subElementID=" + QString::number(id) + " ORDER BY id");
  ConstantInstanceList instances;
  // A query that fails gives an empty list and raises nothing here.
  if (!rows || db->Error()) return instances;
  for (; !rows->AtEnd(); rows->MoveNext()) {
    auto instance = std::make_shared<zobConstantInstance>();
    instance->pPlatform = rows->TextColumn("platform");
    instance->pLanguage = rows->TextColumn("language");
    instance->pDefinition = rows->TextColumn("definition");
    instances.append(instance);
    yieldPoint();
  }
  return instances;
}

bool rbConstant::AddRowsBelowToDB(SQLiteDatabase* db, qint64 sourceID) { return AddConstantInstancesToDB(db, sourceID); }

// FillInsertRecord reaches this override through its virtual call, so the insert of the member row
// carries the flag together with the base columns.
void rbConstant::PopulateDatabaseRecord(DatabaseRecord& record) {
  rbSubElement::PopulateDatabaseRecord(record);
  record.BooleanColumn("dynamic", pDynamic);
}

// All records are built before the first insert. A constant without instances has nothing to
// insert and succeeds, even with a null database, because the pointer is only checked inside the
// loop.
bool rbConstant::AddConstantInstancesToDB(SQLiteDatabase* db, qint64 sourceID) {
  return falseOnRuntimeError([&] {
    bool allInserted = true;
    std::vector<DatabaseRecord> records;
    AppendInstanceRecords(sourceID, records);
    for (const DatabaseRecord& record : records) {
      if (db == nullptr) throw NilObjectException();
      // A failed insert fails the whole; the others are still tried.
      if (!db->InsertRecord("constantInstances", record) || db->Error()) allInserted = false;
      yieldPoint();
    }
    return allInserted;
  });
}

// The keys written here are the ones BuildInstanceArray selects by. pDBID and pParentElementDBID
// must already hold the stored row ids, so the member row has to be inserted first; otherwise the
// instances would be filed under id 0. The records follow the order of the list, which the reading
// by ascending id depends on.
void rbConstant::AppendInstanceRecords(qint64 sourceID, std::vector<DatabaseRecord>& records) const {
  for (const ConstantInstanceRef& instance : pInstances) {
    // This reference is good for one pass only, as the next emplace_back may move the vector's
    // contents.
    DatabaseRecord& record = records.emplace_back();
    record.Int64Column("sourceID", sourceID);
    record.Int64Column("elementID", pParentElementDBID);
    record.Int64Column("subElementID", pDBID);
    record.TextColumn("platform", instance->pPlatform);
    record.TextColumn("language", instance->pLanguage);
    record.TextColumn("definition", instance->pDefinition);
  }
}

// The base columns are written first, and a failure there leaves the instance rows untouched. A
// source id below 1 is refused before anything is written.
bool rbConstant::UpdateDBRecord(SQLiteDatabase* db, qint64 sourceID, RowSet* row) {
  if (db == nullptr || row == nullptr || sourceID < 1) return false;
  if (!rbSubElement::UpdateDBRecord(db, row)) return false;
  return falseOnRuntimeError([&] {
    row->SetBooleanColumn("dynamic", pDynamic);
    // The delete has to come before the inserts. Old and new instance rows carry the same three
    // keys, so a later delete would remove the new ones as well.
    db->SQLExecute("DELETE FROM constantInstances WHERE sourceID=" + QString::number(sourceID) +
                   " AND elementID=" + QString::number(pParentElementDBID) +
                   " AND subElementID=" + QString::number(pDBID));
    // After a failed delete nothing is inserted, since the old and the new instances would then
    // stand side by side.
    if (db->Error()) return false;
    return AddConstantInstancesToDB(db, sourceID);
  });
}

void rbConstant::GatherTopLevelModificationsFromDBRecord(RowSet* row, zob_DB_Change* change) {
  rbSubElement::GatherTopLevelModificationsFromDBRecord(row, change);
  silentlyOnRuntimeError([&] { compareBoolean(row, change, "dynamic", pDynamic); });
}

std::shared_ptr<zob_DB_SubElementChange> rbConstant::GetChangesFromDBRecord(
    SQLiteDatabase* db, RowSet* row, const std::shared_ptr<rbElementCore>& parentElement) {
  std::shared_ptr<zob_DB_SubElementChange> change = rbSubElement::GetChangesFromDBRecord(db, row, parentElement);
  // Without a change object from the base there is nothing to add a modification to.
  if (!change) return nullptr;
  // With the instances read ahead, an unchanged constant is compared with
  // them as they are kept, and no copy of them is made.
  if (ConstantInstanceCache* cache = db ? ConstantInstanceCache::ActiveFor(db) : nullptr;
      cache && !instancesDiffer(cache->StoredInstances(row->Int64Column("sourceID"), row->Int64Column("elementID"),
                                                       row->Int64Column("id")),
                                pInstances))
    return change;
  // This point is reached when no cache is active or when the cached instances differ. The stored
  // list is now needed in full, because the modification shows its text as the old value. A null
  // database finds no cache and raises NilObjectException here.
  const ConstantInstanceList stored = BuildInstanceArray(db, row);
  if (instancesDiffer(stored, pInstances))
    change->AddModification(
        std::make_shared<zob_DB_ModificationInfo>("Instances", instancesText(stored), instancesText(pInstances)));
  return change;
}
