// The row half of rbExternalMethod: its library, alias and soft flag.

#include "model/rbExternalMethod.h"

#include "model/ItemRowSupport.h"
#include "platform/sqlite/DatabaseRecord.h"

using namespace ItemRowSupport;

void rbExternalMethod::LoadFromRow(SQLiteDatabase* db, RowSet* rows) {
  // Checked before the base reads, so a null or exhausted row set raises the construction
  // exception with no field changed.
  if (rows == nullptr || rows->AtEnd()) throw zobItemConstructionException();
  rbMethodCore::LoadFromRow(db, rows);
  asConstructionStep([&] {
    pAlias = rows->TextColumn("alias");
    pLib = rows->TextColumn("lib");
    pSoft = rows->BooleanColumn("soft");
  });
}

// The column names "alias", "lib" and "soft" recur in the load, update and comparison here; a new
// stored field has to be added to all four methods.
void rbExternalMethod::PopulateDatabaseRecord(DatabaseRecord& record) {
  rbMethodCore::PopulateDatabaseRecord(record);
  record.TextColumn("alias", pAlias);
  record.TextColumn("lib", pLib);
  record.BooleanColumn("soft", pSoft);
}

bool rbExternalMethod::UpdateDBRecord(SQLiteDatabase* db, RowSet* row) {
  // When the base update fails, none of the three columns below is set on the row.
  if (!rbMethodCore::UpdateDBRecord(db, row)) return false;
  return falseOnRuntimeError([&] {
    row->SetTextColumn("alias", pAlias);
    row->SetTextColumn("lib", pLib);
    row->SetBooleanColumn("soft", pSoft);
    return true;
  });
}

void rbExternalMethod::GatherTopLevelModificationsFromDBRecord(RowSet* row, zob_DB_Change* change) {
  rbMethodCore::GatherTopLevelModificationsFromDBRecord(row, change);
  // The comparisons share one step, so an exception in the first skips the other two.
  silentlyOnRuntimeError([&] {
    compareText(row, change, "alias", pAlias);
    compareText(row, change, "lib", pLib);
    compareBoolean(row, change, "soft", pSoft);
  });
}
