#pragma once

#include "model/OverloadIdentity.h"
#include "model/records/zob_DB_Change.h"

#include <memory>
#include <optional>
#include <utility>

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
  // Orders by GetFullName without regard to case, as textCompare of the two
  // full names does; members of one parent are ordered by their names alone,
  // with no full name made.
  int CompareFullName(const zob_DB_SubElementChange& other) const;
  QString GetName() const override;
  qint64 GetParentElementDBID() const;  // the parent element's own row id
  qint64 GetSubElementTypeID() const;

  QString GetSignature() const;
  // The signature with what tells the member from another of the same
  // signature ("Lookup(String) as Variant", "Fill(ParamArray Color())").
  QString GetOverloadSignature() const { return DuplicateKey().NameAndOverload(); }
  // The singular display name of the member's kind.
  QString GetTypeName() const;
  // The member's overload identity as text (type code, ":", name and what
  // tells its overloads apart, OverloadIdentity::Text); compared without
  // regard to case.
  QString GetDuplicateLookupKey() const;
  // The same key for a member without a change.
  static QString DuplicateLookupKeyOf(const rbSubElement& member);
  // The key as the identity itself: two keys are equal exactly when their
  // texts compare equal, and no text is put together for it.
  OverloadIdentity DuplicateKey() const;
  // The member's identity, for a caller that has worked it out already.
  void SetDuplicateKey(OverloadIdentity identity) { pIdentity = std::move(identity); }

  // Marks the member as a later twin of `kept`: an earlier member of the
  // same element with the same overload identity. Only the first of such members is
  // stored and tracked; an element change reports a twin's change as a
  // duplicate, under the kept member's signature, and never files it.
  void MarkAsTwinOf(std::shared_ptr<rbSubElement> kept) { pKeptTwin = std::move(kept); }
  bool IsTwin() const { return pKeptTwin != nullptr; }
  // The kept member's signature; empty for a change that is no twin.
  QString KeptTwinSignature() const;

  // The member itself, for the kinds whose row update needs more than a row
  // (a constant also rewrites its instances).
  std::shared_ptr<rbSubElement> GetSubElement() const { return pSubElement; }

 private:
  std::shared_ptr<rbElementCore> pParentElement;
  std::shared_ptr<rbSubElement> pSubElement;
  std::shared_ptr<rbSubElement> pKeptTwin;  // set for a later twin only
  std::optional<OverloadIdentity> pIdentity;  // the member's, when given
};
