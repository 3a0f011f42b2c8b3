// The row half of xojoProject_Core: the stored pages of the project's info
// module and, in the same table, the stored list of items not documented.

#include "projectreader/xojoProject_Core.h"

#include "elements/zobInfoModule.h"
#include "model/NotDocumentedRows.h"
#include "platform/SharedExceptions.h"
#include "platform/sqlite/SQLiteDatabase.h"

namespace kova_XojoProjectProcessing {

InfoChangeList xojoProject_Core::BuildInfoChanges(SQLiteDatabase* db, qint64 sourceID) const {
  InfoChangeList changes = pInfoModule ? pInfoModule->BuildChanges(db, sourceID) : InfoChangeList();
  changes.append(NotDocumentedRows::BuildChanges(db, sourceID, pNotDocumented));
  return changes;
}

void xojoProject_Core::UpdateSourceInfoModuleDocs(SQLiteDatabase* db, qint64 sourceID) const {
  if (db == nullptr || sourceID < 1) return;
  db->SQLExecute("DELETE FROM sourceInfoModuleDocs WHERE sourceID=" + QString::number(sourceID));
  if (db->Error()) throw DatabaseOperationFailedException(db->ErrorMessage());
  // With the old pages gone, a page that is not written must not be
  // committed as if it were.
  if (pInfoModule && !pInfoModule->AddToDB(db, sourceID)) throw DatabaseOperationFailedException(db->ErrorMessage());
  NotDocumentedRows::Insert(db, sourceID, pNotDocumented);
}

}  // namespace kova_XojoProjectProcessing
