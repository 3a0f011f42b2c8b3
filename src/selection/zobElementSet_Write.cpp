// Writing an element set as a documentation set's selection of a source.

#include "selection/zobElementSet.h"

#include "platform/sqlite/DatabaseRecord.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "model/rbSubElement.h"
#include "platform/KillableThread.h"

bool zobElementSet::CreateDocSetContentsInDB(SQLiteDatabase* db, qint64 sourceID, qint64 docSetID) const {
  if (db == nullptr) return false;
  bool allWritten = true;
  try {
    for (const ElementRef& element : GetAllElements()) {
      DatabaseRecord elementRow;
      elementRow.Int64Column("docSetID", docSetID);
      elementRow.Int64Column("sourceID", sourceID);
      elementRow.Int64Column("elementID", element->GetDBID());
      elementRow.IntegerColumn("type", element->GetTypeID());
      if (!db->InsertRecord("docSetElements", elementRow)) {
        // Members without their element row would be taken from nothing.
        allWritten = false;
        yieldPoint();
        continue;
      }
      for (const rbSubElementRef& member : element->GetAllSubElements()) {
        DatabaseRecord memberRow;
        memberRow.Int64Column("docSetID", docSetID);
        memberRow.Int64Column("sourceID", sourceID);
        memberRow.Int64Column("subElementID", member->GetDBID());
        memberRow.Int64Column("elementID", member->GetParentElementDBID());
        memberRow.IntegerColumn("type", member->GetTypeID());
        if (!db->InsertRecord("docSetSubElements", memberRow)) allWritten = false;
        yieldPoint();
      }
      yieldPoint();
    }
  } catch (const RuntimeException&) {
    return false;
  }
  return allWritten;
}
