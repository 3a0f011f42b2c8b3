#include "database/DocSetLastExport.h"

#include "database/DB_Routines.h"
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
    if (!resolved.isEmpty() && QFileInfo(resolved).isDir()) return resolved;
  }
  const QString path = row->TextColumn(QStringLiteral("lastExportPath"));
  if (!path.isEmpty() && QFileInfo(path).isDir()) return path;
  return QString();
}

bool Write(SQLiteDatabase* db, qint64 docSetID, const QString& folder, const QString& baseFolder) {
  if (!db || docSetID < 1) return false;
  const SavedLocation location = SavedLocation::ForPath(folder, baseFolder);
  if (!location.IsValid()) return false;
  return db->ExecuteWith(QStringLiteral("UPDATE docSets SET lastExportSaveInfo=?, lastExportPath=? WHERE id=?"),
                         {location.ToBase64(), location.AbsolutePath(), docSetID});
}

bool MarkBuilt(SQLiteDatabase* db, qint64 docSetID, const QString& folder, const QString& baseFolder) {
  if (!db || docSetID < 1) return false;
  Transaction edit(*db);
  return edit.Run([&] {
    return edit.Step(QStringLiteral("sdne"), DB_Routines::SetDocSetNeedsExport(db, docSetID, false)) &&
           edit.Step(QStringLiteral("lexp"), Write(db, docSetID, folder, baseFolder));
  });
}

}  // namespace DocSetLastExport
