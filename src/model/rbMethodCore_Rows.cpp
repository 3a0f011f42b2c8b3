// The row half of rbMethodCore: the note part that all overloads of a method
// share.

#include "model/rbMethodCore.h"

#include "model/ItemRowSupport.h"
#include "platform/sqlite/DatabaseRecord.h"

using namespace ItemRowSupport;

void rbMethodCore::LoadFromRow(SQLiteDatabase* db, RowSet* rows) {
  // Checked before the base reads, so a call without a current row throws with no field changed.
  if (rows == nullptr || rows->AtEnd()) throw zobItemConstructionException();
  rbSubElement::LoadFromRow(db, rows);
  asConstructionStep([&] { pSharedNote = rows->TextColumn("sharedNote"); });
}

void rbMethodCore::PopulateDatabaseRecord(DatabaseRecord& record) {
  rbSubElement::PopulateDatabaseRecord(record);
  record.TextColumn("sharedNote", pSharedNote);
}

bool rbMethodCore::UpdateDBRecord(SQLiteDatabase* db, RowSet* row) {
  // The base sets its columns first; when it reports false, the shared note is not written to the
  // row either.
  if (!rbSubElement::UpdateDBRecord(db, row)) return false;
  return falseOnRuntimeError([&] {
    row->SetTextColumn("sharedNote", pSharedNote);
    return true;
  });
}

void rbMethodCore::GatherTopLevelModificationsFromDBRecord(RowSet* row, zob_DB_Change* change) {
  // The base compares its own columns first, then the shared note is added, read from the same
  // column name that loading and saving use.
  rbSubElement::GatherTopLevelModificationsFromDBRecord(row, change);
  silentlyOnRuntimeError([&] { compareText(row, change, "sharedNote", pSharedNote); });
}
