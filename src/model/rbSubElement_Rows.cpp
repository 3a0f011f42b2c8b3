// The row half of rbSubElement: the member factory and the columns every
// member stores, read back, rewrites and compares.

#include "model/rbSubElement.h"

#include "model/ItemRowSupport.h"
#include "model/ItemTypeCodes.h"
#include "model/rbComputedProperty.h"
#include "model/rbConstant.h"
#include "model/rbDelegate.h"
#include "model/rbEnum.h"
#include "model/rbEventDefinition.h"
#include "model/rbEventHandler.h"
#include "model/rbExternalMethod.h"
#include "model/rbMenuHandler.h"
#include "model/rbMethod.h"
#include "model/rbNote.h"
#include "model/rbProperty.h"
#include "model/rbSharedComputedProperty.h"
#include "model/rbSharedMethod.h"
#include "model/rbSharedProperty.h"
#include "model/rbStructure.h"
#include "model/records/eChangeType.h"
#include "model/records/zob_DB_SubElementChange.h"
#include "platform/sqlite/DatabaseRecord.h"
#include "platform/sqlite/SQLiteDatabase.h"

using namespace ItemRowSupport;

namespace {

// A new, empty member of the kind a stored type code names; none for codes
// outside the table.
std::shared_ptr<rbSubElement> newMemberOfType(qint64 typeCode) {
  switch (typeCode) {
    case MemberType::Constant: return std::make_shared<rbConstant>();
    case MemberType::EventHandler: return std::make_shared<rbEventHandler>();
    case MemberType::MenuHandler: return std::make_shared<rbMenuHandler>();
    case MemberType::Method: return std::make_shared<rbMethod>();
    case MemberType::EventDefinition: return std::make_shared<rbEventDefinition>();
    case MemberType::Property: return std::make_shared<rbProperty>();
    case MemberType::Note: return std::make_shared<rbNote>();
    case MemberType::ExternalMethod: return std::make_shared<rbExternalMethod>();
    case MemberType::SharedMethod: return std::make_shared<rbSharedMethod>();
    case MemberType::Delegate: return std::make_shared<rbDelegate>();
    case MemberType::ComputedProperty: return std::make_shared<rbComputedProperty>();
    case MemberType::SharedComputedProperty: return std::make_shared<rbSharedComputedProperty>();
    case MemberType::SharedProperty: return std::make_shared<rbSharedProperty>();
    case MemberType::Structure: return std::make_shared<rbStructure>();
    case MemberType::Enum: return std::make_shared<rbEnum>();
    default: return nullptr;
  }
}

}  // namespace

std::shared_ptr<rbSubElement> rbSubElement::BuildSubElement(qint64 typeCode, SQLiteDatabase* db, RowSet* rows) {
  if (rows == nullptr) return nullptr;
  std::shared_ptr<rbSubElement> member = newMemberOfType(typeCode);
  if (!member) return nullptr;
  member->LoadFromRow(db, rows);
  return member;
}

void rbSubElement::LoadFromRow(SQLiteDatabase* db, RowSet* rows) {
  if (rows == nullptr || rows->AtEnd()) throw zobItemConstructionException();
  asConstructionStep([&] {
    pParentElementDBID = rows->Int64Column("elementID");
    const QString parentName = rows->TextColumn("parentName").trimmed();
    const QString parentNamespace = rows->TextColumn("parentNamespace").trimmed();
    pParentFullName = parentNamespace.isEmpty() ? parentName : parentNamespace + u'.' + parentName;
    pComments = rows->TextColumn("comments");
    const QString parameters = rows->TextColumn("parameters");
    SetParameters(parameters, BuildParameterList(parameters));
    pValue = rows->TextColumn("value");
    pValueType = rows->TextColumn("valueType");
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
  return rbCore::AddToDB(db, sourceID);
}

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
