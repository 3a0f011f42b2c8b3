#include "selection/SelectionStores.h"

#include "database/DB_Routines.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "selection/zobDocSetOptions.h"
#include "selection/zobElementSet.h"
#include "selection/zobFilter.h"

namespace {

// Runs the steps between BEGIN and COMMIT. Steps that fail, a commit that
// fails or any exception roll the transaction back (the exception then
// passes on), so False leaves the database as it was.
template <typename Steps>
bool runInTransaction(SQLiteDatabase& db, Steps steps) {
  if (!db.BeginTransaction()) return false;
  bool committed = false;
  try {
    committed = steps() && db.Commit();
  } catch (...) {
    db.Rollback();
    throw;
  }
  if (!committed) db.Rollback();
  return committed;
}

}  // namespace

bool StoreFilterSettings(SQLiteDatabase* db, const zobFilter& filter) {
  if (db == nullptr || filter.GetDBID() < 1) return false;
  return runInTransaction(*db, [&] {
    return db->SQLExecute("DELETE FROM filterSettings WHERE filterID=" + QString::number(filter.GetDBID())) &&
           filter.InsertSettingsIntoDB(db);
  });
}

bool StoreDocSetOptions(SQLiteDatabase* db, qint64 docSetID, const zobDocSetOptions& options, bool markNeedsExport) {
  if (db == nullptr || docSetID < 1) return false;
  return runInTransaction(*db, [&] {
    return db->SQLExecute("DELETE FROM docSetOptions WHERE docSetID=" + QString::number(docSetID)) &&
           options.InsertOptionsIntoDB(db, docSetID) &&
           (!markNeedsExport || DB_Routines::SetDocSetNeedsExport(db, docSetID, true));
  });
}

bool StoreDocSetSelection(SQLiteDatabase* db, qint64 sourceID, qint64 docSetID, const zobElementSet& selection) {
  if (db == nullptr) return false;
  return runInTransaction(*db, [&] {
    return DB_Routines::DeleteDocSetSourceComponents(db, docSetID, sourceID) &&
           selection.CreateDocSetContentsInDB(db, sourceID, docSetID);
  });
}
