/*
 * Replaces stored rows by deleting the old ones and inserting the current ones inside one
 * transaction. The steps of each store are joined with &&, so the first one that fails skips the
 * rest and makes the transaction's body answer false.
 */
#include "selection/SelectionStores.h"

#include "database/DB_Routines.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "platform/sqlite/Transaction.h"
#include "selection/zobDocSetOptions.h"
#include "selection/zobElementSet.h"
#include "selection/zobFilter.h"

bool StoreFilterSettings(SQLiteDatabase* db, const zobFilter& filter) {
  if (db == nullptr || filter.GetDBID() < 1) return false;
  return Transaction(*db).Run([&] {
    // The delete comes first because the insert adds rows without looking at those already there.
    return db->SQLExecute("DELETE FROM filterSettings WHERE filterID=" + QString::number(filter.GetDBID())) &&
           filter.InsertSettingsIntoDB(db);
  });
}

bool StoreDocSetOptions(SQLiteDatabase* db, qint64 docSetID, const zobDocSetOptions& options, bool markNeedsExport) {
  if (db == nullptr || docSetID < 1) return false;
  return Transaction(*db).Run([&] {
    return db->SQLExecute("DELETE FROM docSetOptions WHERE docSetID=" + QString::number(docSetID)) &&
           options.InsertOptionsIntoDB(db, docSetID) &&
           (!markNeedsExport || DB_Routines::SetDocSetNeedsExport(db, docSetID, true));
  });
}

bool StoreDocSetSelection(SQLiteDatabase* db, qint64 sourceID, qint64 docSetID, const zobElementSet& selection) {
  if (db == nullptr) return false;
  return Transaction(*db).Run([&] {
    return DB_Routines::DeleteDocSetSourceComponents(db, docSetID, sourceID) &&
           selection.CreateDocSetContentsInDB(db, sourceID, docSetID);
  });
}
