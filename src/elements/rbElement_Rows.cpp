// The row half of rbElement: its "interfaces" and "superclass" columns and
// the members it builds from member rows.

#include "elements/rbElement.h"

#include "model/ItemRowSupport.h"
#include "model/rbSubElement.h"
#include "platform/sqlite/DatabaseRecord.h"

using namespace ItemRowSupport;

void rbElement::LoadFromRows(SQLiteDatabase* db, RowSet* elementRows, RowSet* memberRows) {
  // Tested before the base runs, so a missing or exhausted row set fails before anything is
  // loaded.
  if (elementRows == nullptr || elementRows->AtEnd()) throw zobItemConstructionException();
  rbElementCore::LoadFromRows(db, elementRows, memberRows);
  // Reads from the current row of elementRows, so the base step must leave the row set on the
  // element's row.
  asConstructionStep([&] {
    pInterfaces = elementRows->TextColumn("interfaces");
    pSuperclass = elementRows->TextColumn("superclass");
  });
}

// The row counterpart of the public overload: here the caller names the kind, and the member is
// built from the row set instead of being passed in.
void rbElement::AddSubElement(qint64 memberTypeCode, SQLiteDatabase* db, RowSet* memberRows, bool sorted) {
  if (memberRows == nullptr) return;
  // Notes and unknown codes have no list; their rows are not read.
  SubElementList* list = SubElementListFor(memberTypeCode);
  if (list == nullptr) return;
  rbSubElementRef member = rbSubElement::BuildSubElement(memberTypeCode, db, memberRows);
  // A row that yields no member is passed over without an error.
  if (member) rbElementCore::AddSubElement(*list, member, sorted);
}

void rbElement::PopulateDatabaseRecord(DatabaseRecord& record) {
  rbElementCore::PopulateDatabaseRecord(record);
  record.TextColumn("interfaces", pInterfaces);
  record.TextColumn("superclass", pSuperclass);
}

bool rbElement::UpdateDBRecord(SQLiteDatabase* db, RowSet* row) {
  if (db == nullptr || row == nullptr) return false;
  // If the base part fails, neither column is touched.
  if (!rbElementCore::UpdateDBRecord(db, row)) return false;
  return falseOnRuntimeError([&] {
    row->SetTextColumn("interfaces", pInterfaces);
    row->SetTextColumn("superclass", pSuperclass);
    return true;
  });
}

void rbElement::GatherTopLevelModificationsFromDBRecord(RowSet* row, zob_DB_Change* change) {
  rbElementCore::GatherTopLevelModificationsFromDBRecord(row, change);
  // Both comparisons share one guarded step, so an error in the first also skips the second.
  silentlyOnRuntimeError([&] {
    compareText(row, change, "interfaces", pInterfaces);
    compareText(row, change, "superclass", pSuperclass);
  });
}
