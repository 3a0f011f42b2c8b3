#pragma once

#include "model/records/zob_DB_Change.h"

#include <memory>

class rbElementCore;
class rbSubElement;

// The change of one member of an element: the member of the freshly read
// project (or, for a removed member, one built from its stored row) and the
// element it belongs to.
class zob_DB_SubElementChange : public zob_DB_Change {
 public:
  zob_DB_SubElementChange(qint64 changeType, std::shared_ptr<rbSubElement> member,
                          std::shared_ptr<rbElementCore> parentElement);

  // Inserts the member under its parent's current row id, so the parent's
  // row must be written first: false while the parent has no row id.
  bool AddToDB(SQLiteDatabase* db, qint64 sourceID) override;
  // False without a database, row or member; else the member's update of
  // the row the caller opened for editing.
  bool UpdateDBRecord(SQLiteDatabase* db, RowSet* row) override;

  // Each answers 0 or the empty text without a member (or parent).
  qint64 GetDBID() const override;
  void SetDBID(qint64 id) override;
  // The parent's plain name (not its namespace-qualified one), ".", and the
  // member's name; the member's name alone without a parent.
  QString GetFullName() const override;
  QString GetName() const override;
  qint64 GetParentElementDBID() const;  // the parent element's own row id
  qint64 GetSubElementTypeID() const;

  QString GetSignature() const;
  // The singular display name of the member's kind.
  QString GetTypeName() const;
  // Type code, ":", signature; compared without regard to case.
  QString GetDuplicateLookupKey() const;

  // The member itself, for the kinds whose row update needs more than a row
  // (a constant also rewrites its instances).
  std::shared_ptr<rbSubElement> GetSubElement() const { return pSubElement; }

 private:
  std::shared_ptr<rbElementCore> pParentElement;
  std::shared_ptr<rbSubElement> pSubElement;
};
