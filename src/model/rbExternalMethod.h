#pragma once

#include "model/rbMethodCore.h"

// A function declared from a library: the library, the exported name when it
// differs, and whether the declaration is soft.
class rbExternalMethod : public rbMethodCore {
 public:
  // The member's fields, then "Soft", "Lib" and the first "Alias".
  void ReadDeclaration(qint64 parentTypeCode, const DeclarationDictionary* declaration) override;
  void LoadFromRow(SQLiteDatabase* db, RowSet* rows) override;
  void PopulateDatabaseRecord(DatabaseRecord& record) override;
  bool UpdateDBRecord(SQLiteDatabase* db, RowSet* row) override;
  void GatherTopLevelModificationsFromDBRecord(RowSet* row, zob_DB_Change* change) override;

  qint64 GetTypeID() const override;
  // "LIB" and "ALIAS"; any other key goes to the method base.
  QString GetInfo(const QString& key) const override;
  void SetNoteFromLookup(const NotesDictionary* notes, bool overloaded) override {
    SetMethodNoteFromLookup(notes, QStringLiteral("EM:"), overloaded);
  }

  QString Alias() const { return pAlias; }
  bool IsSoft() const { return pSoft; }

 protected:
  QString pAlias;
  QString pLib;
  bool pSoft = false;
};
