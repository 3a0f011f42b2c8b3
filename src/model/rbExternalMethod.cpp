#include "model/rbExternalMethod.h"

#include "model/ItemTypeCodes.h"
#include "platform/TextCase.h"

void rbExternalMethod::ReadDeclaration(qint64 parentTypeCode, const DeclarationDictionary* declaration) {
  rbMethodCore::ReadDeclaration(parentTypeCode, declaration);
  if (textEquals(ExtractStringPropertyFromDictionary(declaration, "Soft").trimmed(), u"Soft")) pSoft = true;
  pLib = ExtractStringPropertyFromDictionary(declaration, "Lib").trimmed();
  pAlias = ExtractStringPropertyFromSequenceDict(declaration, "Alias", 1, "Alias").trimmed();
}

// The row forms add "alias", "lib" and "soft"; filled by the row layer.
void rbExternalMethod::LoadFromRow(SQLiteDatabase* db, RowSet* rows) { rbMethodCore::LoadFromRow(db, rows); }
void rbExternalMethod::PopulateDatabaseRecord(DatabaseRecord& record) {
  rbMethodCore::PopulateDatabaseRecord(record);
}
bool rbExternalMethod::UpdateDBRecord(SQLiteDatabase* db, RowSet* row) { return rbMethodCore::UpdateDBRecord(db, row); }
void rbExternalMethod::GatherTopLevelModificationsFromDBRecord(RowSet* row, zob_DB_Change* change) {
  rbMethodCore::GatherTopLevelModificationsFromDBRecord(row, change);
}

qint64 rbExternalMethod::GetTypeID() const { return MemberType::ExternalMethod; }
