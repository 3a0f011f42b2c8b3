#pragma once

#include "model/rbSubElement.h"

// The base of the three method kinds: a method's note part shared by all its
// overloads, and a signature that tells the overloads apart.
class rbMethodCore : public rbSubElement {
 public:
  void LoadFromRow(SQLiteDatabase* db, RowSet* rows) override;
  void PopulateDatabaseRecord(DatabaseRecord& record) override;
  bool UpdateDBRecord(SQLiteDatabase* db, RowSet* row) override;
  void GatherTopLevelModificationsFromDBRecord(RowSet* row, zob_DB_Change* change) override;

  // Name(type list), e.g. Resize(Integer,String()).
  QString BuildSignature() const override;
  // A shared note alone counts as a note.
  bool HasNote() const override;

  QString GetSharedNote() const { return pSharedNote; }
  bool HasSharedNote() const { return !pSharedNote.isEmpty(); }

 protected:
  rbMethodCore() = default;

  QString pSharedNote;  // the part of the method's note all overloads share
};
