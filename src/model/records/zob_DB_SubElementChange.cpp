/*
 * Ties one member to the element holding it, so that the member can be stored, ordered and
 * compared by overload identity. Row ids, names and signatures are read through the two shared
 * objects on each call. Either object may be null, so the methods test for that first.
 */
#include "model/records/zob_DB_SubElementChange.h"

#include "model/rbElementCore.h"
#include "model/rbSubElement.h"
#include "platform/TextCase.h"

zob_DB_SubElementChange::zob_DB_SubElementChange(qint64 changeType, std::shared_ptr<rbSubElement> member,
                                                 std::shared_ptr<rbElementCore> parentElement)
    : zob_DB_Change(changeType), pParentElement(std::move(parentElement)), pSubElement(std::move(member)) {}

bool zob_DB_SubElementChange::AddToDB(SQLiteDatabase* db, qint64 sourceID) {
  if (!pSubElement || !pParentElement) return false;
  // Asked at the moment of writing, not at construction, so a parent that got its row after this
  // change was made is accepted.
  const qint64 parentDBID = pParentElement->GetDBID();
  if (parentDBID < 1) return false;
  return pSubElement->AddToDB(db, sourceID, parentDBID);
}

bool zob_DB_SubElementChange::UpdateDBRecord(SQLiteDatabase* db, RowSet* row) {
  if (db == nullptr || row == nullptr || !pSubElement) return false;
  return pSubElement->UpdateDBRecord(db, row);
}

qint64 zob_DB_SubElementChange::GetDBID() const { return pSubElement ? pSubElement->GetDBID() : 0; }

void zob_DB_SubElementChange::SetDBID(qint64 id) {
  if (pSubElement) pSubElement->SetDBID(id);
}

QString zob_DB_SubElementChange::GetFullName() const {
  if (!pSubElement) return QString();
  if (!pParentElement) return pSubElement->GetName();
  return pParentElement->GetName() + u'.' + pSubElement->GetName();
}

// Parents are matched as objects, not by name: two separate objects both named Shape lead to
// comparing "Shape.Draw" with "Shape.Fill". Two absent parents also match, since the full name is
// then the member's name alone.
int zob_DB_SubElementChange::CompareFullName(const zob_DB_SubElementChange& other) const {
  // Behind one parent name, the full names differ where the member names do.
  if (pSubElement && other.pSubElement && pParentElement == other.pParentElement)
    return textCompare(pSubElement->GetName(), other.pSubElement->GetName());
  return textCompare(GetFullName(), other.GetFullName());
}

QString zob_DB_SubElementChange::GetName() const { return pSubElement ? pSubElement->GetName() : QString(); }

qint64 zob_DB_SubElementChange::GetParentElementDBID() const {
  return pParentElement ? pParentElement->GetDBID() : 0;
}

qint64 zob_DB_SubElementChange::GetSubElementTypeID() const { return pSubElement ? pSubElement->GetTypeID() : 0; }

QString zob_DB_SubElementChange::GetSignature() const {
  return pSubElement ? pSubElement->GetSignature() : QString();
}

QString zob_DB_SubElementChange::GetTypeName() const {
  return rbSubElement::GetSubElementTypeName(GetSubElementTypeID(), false);
}

// Built from the member each time, even when SetDuplicateKey has supplied an identity; the
// fallback is type code 0 with no name.
QString zob_DB_SubElementChange::GetDuplicateLookupKey() const {
  return pSubElement ? DuplicateLookupKeyOf(*pSubElement) : QStringLiteral("0:");
}

QString zob_DB_SubElementChange::DuplicateLookupKeyOf(const rbSubElement& member) {
  return OverloadIdentity::Of(member).Text();
}

// A given identity wins unchecked, so it has to describe this member; without one it is worked out
// on each call.
OverloadIdentity zob_DB_SubElementChange::DuplicateKey() const {
  if (pIdentity) return *pIdentity;
  return pSubElement ? OverloadIdentity::Of(*pSubElement) : OverloadIdentity();
}

QString zob_DB_SubElementChange::KeptTwinSignature() const {
  return pKeptTwin ? pKeptTwin->GetSignature() : QString();
}
