/*
 * Reads one source by its id and resolves the stored location to a path at the moment of the call.
 * A source whose file isn't found still gives a result, with its name.
 */
#include "database/SourceProjectFile.h"

#include "platform/SavedLocation.h"
#include "platform/sqlite/SQLiteDatabase.h"

std::optional<SourceProjectFile> SourceProjectFile::Find(SQLiteDatabase& db, qint64 sourceID,
                                                         const QString& baseFolder) {
  RowSetRef row = db.SelectWith(QStringLiteral("SELECT name, saveinfo FROM sources WHERE id=?"), {sourceID});
  if (db.Error() || !row || row->AtEnd()) return std::nullopt;
  return SourceProjectFile{row->TextColumn(QStringLiteral("name")),
                           SavedLocation::FromBase64(row->TextColumn(QStringLiteral("saveinfo"))).Resolve(baseFolder)};
}
