#include "model/rbMethodCore.h"

// The row forms add "sharedNote"; filled by the row layer.
void rbMethodCore::LoadFromRow(SQLiteDatabase* db, RowSet* rows) { rbSubElement::LoadFromRow(db, rows); }
void rbMethodCore::PopulateDatabaseRecord(DatabaseRecord& record) { rbSubElement::PopulateDatabaseRecord(record); }
bool rbMethodCore::UpdateDBRecord(SQLiteDatabase* db, RowSet* row) { return rbSubElement::UpdateDBRecord(db, row); }
void rbMethodCore::GatherTopLevelModificationsFromDBRecord(RowSet* row, zob_DB_Change* change) {
  rbSubElement::GatherTopLevelModificationsFromDBRecord(row, change);
}

QString rbMethodCore::BuildSignature() const {
  return pName + u'(' + GetParameterTypeList() + u')';
}

bool rbMethodCore::HasNote() const { return !pSharedNote.isEmpty() || rbSubElement::HasNote(); }
