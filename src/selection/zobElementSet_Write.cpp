// Writing an element set as a documentation set's selection of a source.

#include "selection/zobElementSet.h"

#include "platform/sqlite/PreparedStatement.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "model/rbSubElement.h"
#include "platform/KillableThread.h"

namespace {

// One statement per table for all its rows: the text the record insert
// would make, made once.
const QString kInsertElement = QStringLiteral(
    "INSERT INTO \"docSetElements\" (\"docSetID\",\"sourceID\",\"elementID\",\"type\") VALUES (?,?,?,?)");
const QString kInsertMember = QStringLiteral(
    "INSERT INTO \"docSetSubElements\" (\"docSetID\",\"sourceID\",\"subElementID\",\"elementID\",\"type\") "
    "VALUES (?,?,?,?,?)");

}  // namespace

bool zobElementSet::CreateDocSetContentsInDB(SQLiteDatabase* db, qint64 sourceID, qint64 docSetID) const {
  if (db == nullptr) return false;
  bool allWritten = true;
  try {
    PreparedStatement elementRow(db, kInsertElement);
    PreparedStatement memberRow(db, kInsertMember);
    elementRow.BindInt64(0, docSetID);
    elementRow.BindInt64(1, sourceID);
    memberRow.BindInt64(0, docSetID);
    memberRow.BindInt64(1, sourceID);
    for (const ElementRef& element : GetAllElements()) {
      elementRow.BindInt64(2, element->GetDBID());
      elementRow.BindInt64(3, element->GetTypeID());
      if (!elementRow.SQLExecute()) {
        // Members without their element row would be taken from nothing.
        allWritten = false;
        yieldPoint();
        continue;
      }
      for (const rbSubElementRef& member : element->GetAllSubElements()) {
        memberRow.BindInt64(2, member->GetDBID());
        memberRow.BindInt64(3, member->GetParentElementDBID());
        memberRow.BindInt64(4, member->GetTypeID());
        if (!memberRow.SQLExecute()) allWritten = false;
        yieldPoint();
      }
      yieldPoint();
    }
  } catch (const RuntimeException&) {
    return false;
  }
  return allWritten;
}
