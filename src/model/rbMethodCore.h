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

  // "MMD_SHARED_NOTE_PART"; any other key goes to the member base.
  QString GetInfo(const QString& key) const override;

 protected:
  rbMethodCore() = default;

  // The note lookup of the method kinds under prefix + name. All overloads
  // share one note: an overloaded method takes the shared part into
  // pSharedNote and its own overload part (by its parameter type list) into
  // pNote; a method that is not overloaded takes the whole note.
  void SetMethodNoteFromLookup(const NotesDictionary* notes, const QString& prefix, bool overloaded);

  QString pSharedNote;  // the part of the method's note all overloads share
};
