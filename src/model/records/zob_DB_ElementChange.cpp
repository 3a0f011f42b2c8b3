/*
 * Passes storage and identity calls on to the one element the change shares, so a row id set
 * through the change is the element's own. Without an element these calls fail, do nothing, or
 * answer 0 or empty text. The two tests at the end combine the change type with the field and
 * member lists kept by the base class.
 */
#include "model/records/zob_DB_ElementChange.h"

#include "model/rbElementCore.h"

zob_DB_ElementChange::zob_DB_ElementChange(qint64 changeType, std::shared_ptr<rbElementCore> element)
    : zob_DB_Change(changeType), pElement(std::move(element)) {}

bool zob_DB_ElementChange::AddToDB(SQLiteDatabase* db, qint64 sourceID) {
  return pElement && pElement->AddToDB(db, sourceID);
}

bool zob_DB_ElementChange::MakeInsertRecord(qint64 sourceID, QString& table, DatabaseRecord& record) const {
  // The caller's table name is touched only on success.
  if (!pElement || !pElement->MakeInsertRecord(sourceID, record)) return false;
  table = pElement->GetDBTableName();
  return true;
}

bool zob_DB_ElementChange::UpdateDBRecord(SQLiteDatabase* db, RowSet* row) {
  if (db == nullptr || row == nullptr || !pElement) return false;
  return pElement->UpdateDBRecord(db, row);
}

qint64 zob_DB_ElementChange::GetDBID() const { return pElement ? pElement->GetDBID() : 0; }

void zob_DB_ElementChange::SetDBID(qint64 id) {
  if (pElement) pElement->SetDBID(id);
}

QString zob_DB_ElementChange::GetFullName() const { return pElement ? pElement->GetFullName() : QString(); }
QString zob_DB_ElementChange::GetName() const { return pElement ? pElement->GetName() : QString(); }
qint64 zob_DB_ElementChange::GetElementObjID() const { return pElement ? pElement->GetObjID() : 0; }
qint64 zob_DB_ElementChange::GetElementTypeID() const { return pElement ? pElement->GetTypeID() : 0; }

bool zob_DB_ElementChange::HasElementLevelChange() const {
  // A Modified change whose members alone differ answers false here but true in HasChanges.
  return GetChangeType() == eChangeType::Added || GetChangeType() == eChangeType::Removed ||
         HasTopLevelModifications();
}

bool zob_DB_ElementChange::HasChanges() const { return HasElementLevelChange() || CountSubElementChanges() > 0; }
