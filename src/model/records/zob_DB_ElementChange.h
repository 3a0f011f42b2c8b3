#pragma once

#include "model/records/zob_DB_Change.h"

#include <memory>

class DatabaseRecord;
class rbElementCore;

// The change of one element: the element of the freshly read project, or,
// for a removed element, one built from its stored rows.
class zob_DB_ElementChange : public zob_DB_Change {
 public:
  zob_DB_ElementChange(qint64 changeType, std::shared_ptr<rbElementCore> element);

  // The element's own insert for that source; it takes the new row id.
  bool AddToDB(SQLiteDatabase* db, qint64 sourceID) override;
  // For a caller that inserts many elements at once: the element's table and
  // the row AddToDB inserts there; false without an element or when the
  // element is not stored as one row.
  bool MakeInsertRecord(qint64 sourceID, QString& table, DatabaseRecord& record) const;
  // False without a database, row or element; else the element's update of
  // the row the caller opened for editing.
  bool UpdateDBRecord(SQLiteDatabase* db, RowSet* row) override;

  // Each answers 0 or the empty text without an element.
  qint64 GetDBID() const override;
  void SetDBID(qint64 id) override;
  QString GetFullName() const override;  // namespace-qualified
  QString GetName() const override;      // plain
  qint64 GetElementObjID() const;
  qint64 GetElementTypeID() const;

  // Added, Removed, or a field of the element's own row differs.
  bool HasElementLevelChange() const;
  // An element-level change or at least one member change.
  bool HasChanges() const;

 private:
  std::shared_ptr<rbElementCore> pElement;
};

using ElementChangeRef = std::shared_ptr<zob_DB_ElementChange>;
