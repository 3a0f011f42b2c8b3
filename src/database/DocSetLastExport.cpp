/*
 * Keeps the folder a set was built into and ties that write to a check that the build is still
 * current. Write stores the folder in two forms, and Folder tries them in turn, the saved location
 * before the plain path. MarkBuilt runs Write in its own transaction and compares the contents
 * afterwards, so a mismatch undoes the writes.
 */
#include "database/DocSetLastExport.h"

#include "database/DB_Routines.h"
#include "database/DocSetContentsStamp.h"
#include "platform/SavedLocation.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "platform/sqlite/Transaction.h"

#include <QFileInfo>

namespace DocSetLastExport {

QString Folder(SQLiteDatabase* db, qint64 docSetID, const QString& baseFolder) {
  if (!db || docSetID < 1) return QString();
  RowSetRef row = db->SelectWith(QStringLiteral("SELECT lastExportSaveInfo, lastExportPath FROM docSets WHERE id=?"),
                                 {docSetID});
  if (db->Error() || !row || row->AtEnd()) return QString();
  const QString saveInfo = row->TextColumn(QStringLiteral("lastExportSaveInfo"));
  if (!saveInfo.trimmed().isEmpty()) {
    const QString resolved = SavedLocation::FromBase64(saveInfo).Resolve(baseFolder);
    // A location that resolves to nothing, or to something that is not a directory, falls through
    // to the stored path.
    if (!resolved.isEmpty() && QFileInfo(resolved).isDir()) return resolved;
  }
  const QString path = row->TextColumn(QStringLiteral("lastExportPath"));
  if (!path.isEmpty() && QFileInfo(path).isDir()) return path;
  return QString();
}

bool Write(SQLiteDatabase* db, qint64 docSetID, const QString& folder, const QString& baseFolder) {
  if (!db || docSetID < 1) return false;
  const SavedLocation location = SavedLocation::ForPath(folder, baseFolder);
  // Tested before the update, so a folder that gives no valid location leaves the earlier one in
  // the row.
  if (!location.IsValid()) return false;
  return db->ExecuteWith(QStringLiteral("UPDATE docSets SET lastExportSaveInfo=?, lastExportPath=? WHERE id=?"),
                         {location.ToBase64(), location.AbsolutePath(), docSetID});
}

Mark MarkBuilt(SQLiteDatabase* db, qint64 docSetID, const QString& folder, const QString& baseFolder,
               const DocSetContentsStamp& readByTheBuild) {
  if (!db || docSetID < 1) return Mark::Failed;
  Transaction edit(*db);
  // Becomes true only when the second stamp was read and differs; a failed step or commit leaves
  // it false and is reported as Failed.
  bool changed = false;
  const bool marked = edit.Run([&] {
    if (!edit.Step(QStringLiteral("sdne"), DB_Routines::SetDocSetNeedsExport(db, docSetID, false)) ||
        !edit.Step(QStringLiteral("lexp"), Write(db, docSetID, folder, baseFolder)))
      return false;
    // Read after the writes: they hold the write lock, so no other
    // connection stores anything between this read and the commit.
    const std::optional<DocSetContentsStamp> now = DocSetContentsStamp::Read(*db, docSetID);
    if (!edit.Step(QStringLiteral("cnts"), now.has_value())) return false;
    // The folder columns and the needs-rebuild flag are in none of the stamp's queries, so the
    // mark itself does not count as a change.
    changed = *now != readByTheBuild;
    return !changed;
  });
  if (marked) return Mark::Built;
  return changed ? Mark::ContentsChanged : Mark::Failed;
}

}  // namespace DocSetLastExport
