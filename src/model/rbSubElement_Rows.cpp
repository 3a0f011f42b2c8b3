// The row half of rbSubElement: the columns every member stores, reads
// back, rewrites and compares. The factory from a stored row is in
// MemberKinds.cpp.

#include "model/rbSubElement.h"

#include "model/ItemRowSupport.h"
#include "model/records/eChangeType.h"
#include "model/records/zob_DB_SubElementChange.h"
#include "platform/RecentTexts.h"
#include "platform/sqlite/DatabaseRecord.h"
#include "platform/sqlite/SQLiteDatabase.h"

using namespace ItemRowSupport;

void rbSubElement::LoadFromRow(SQLiteDatabase* db, RowSet* rows) {
  if (rows == nullptr || rows->AtEnd()) throw zobItemConstructionException();
  asConstructionStep([&] {
    pParentElementDBID = rows->Int64Column("elementID");
    const QString parentName = rows->TextColumn("parentName").trimmed();
    const QString parentNamespace = rows->TextColumn("parentNamespace").trimmed();
    // An element's members are read one after another and share its name;
    // a type is mostly one of a few.
    thread_local RecentTexts parents;
    thread_local RecentTexts types;
    pParentFullName = parents.Shared(parentNamespace.isEmpty() ? parentName : parentNamespace + u'.' + parentName);
    pComments = rows->TextColumn("comments");
    SetParameters(rows->TextColumn("parameters"), true);
    pValue = rows->TextColumn("value");
    pValueType = types.Shared(rows->TextColumn("valueType"));
    // The note's keyword lines take their parameter types from the list
    // parsed above, and come before those of the comments.
    rbCore::LoadFromRow(db, rows);
    pSignature = BuildSignature();
    pRegularComments = ProcessSpecialComments(pComments);
  });
}

// A member is never stored without its parent's row id.
bool rbSubElement::AddToDB(SQLiteDatabase*, qint64) { return false; }

bool rbSubElement::AddToDB(SQLiteDatabase* db, qint64 sourceID, qint64 parentElementDBID) {
  if (parentElementDBID < 1) return false;
  pParentElementDBID = parentElementDBID;
  return rbCore::AddToDB(db, sourceID) && AddRowsBelowToDB(db, sourceID);
}

bool rbSubElement::MakeInsertRecord(qint64 sourceID, qint64 parentElementDBID, DatabaseRecord& record) {
  if (sourceID < 1 || parentElementDBID < 1) return false;
  return falseOnRuntimeError([&] {
    if (GetDBTableName().isEmpty()) return false;
    pParentElementDBID = parentElementDBID;
    FillInsertRecord(sourceID, record);
    return true;
  });
}

bool rbSubElement::AddRowsBelowToDB(SQLiteDatabase*, qint64) { return true; }

void rbSubElement::AppendInstanceRecords(qint64, std::vector<DatabaseRecord>&) const {}

void rbSubElement::PopulateDatabaseRecord(DatabaseRecord& record) {
  rbCore::PopulateDatabaseRecord(record);
  record.Int64Column("elementID", pParentElementDBID);
  record.TextColumn("comments", pComments);
  record.TextColumn("parameters", pParameters);
  record.TextColumn("value", pValue);
  record.TextColumn("valueType", pValueType);
}

bool rbSubElement::UpdateDBRecord(SQLiteDatabase* db, RowSet* row) {
  if (!rbCore::UpdateDBRecord(db, row)) return false;
  return falseOnRuntimeError([&] {
    row->SetTextColumn("comments", pComments);
    row->SetTextColumn("parameters", pParameters);
    row->SetTextColumn("value", pValue);
    row->SetTextColumn("valueType", pValueType);
    return true;
  });
}

void rbSubElement::GatherTopLevelModificationsFromDBRecord(RowSet* row, zob_DB_Change* change) {
  rbCore::GatherTopLevelModificationsFromDBRecord(row, change);
  silentlyOnRuntimeError([&] {
    compareText(row, change, "comments", pComments);
    compareText(row, change, "parameters", pParameters);
    compareText(row, change, "value", pValue);
    compareText(row, change, "valueType", pValueType);
  });
}

std::shared_ptr<zob_DB_SubElementChange> rbSubElement::GetChangesFromDBRecord(
    SQLiteDatabase* db, RowSet* row, const std::shared_ptr<rbElementCore>& parentElement) {
  if (db == nullptr || row == nullptr) return nullptr;
  auto change = std::make_shared<zob_DB_SubElementChange>(
      eChangeType::Modified, std::static_pointer_cast<rbSubElement>(shared_from_this()), parentElement);
  GatherTopLevelModificationsFromDBRecord(row, change.get());
  return change;
}
