#pragma once

#include <QString>
#include <QtGlobal>

class DocSetContentsStamp;
class SQLiteDatabase;

// The folder a documentation set was last built into, kept in its docSets
// row: lastExportSaveInfo holds the folder's saved location as Base64 lines
// (the form of a source's saveinfo), lastExportPath its absolute path. A
// database stored before the folder was kept has both NULL, and a set never
// built has them NULL too: neither has a folder to offer.
namespace DocSetLastExport {

// The folder as it can be found now: the saved location resolved (from
// `baseFolder` first), else the stored path while it is a folder; empty
// when none was kept or it is gone.
QString Folder(SQLiteDatabase* db, qint64 docSetID, const QString& baseFolder);

// Keeps `folder` as the set's last build folder, in the caller's
// transaction when one is open. False for a null connection, an id below 1,
// a folder that does not exist or a failed statement.
bool Write(SQLiteDatabase* db, qint64 docSetID, const QString& folder, const QString& baseFolder);

enum class Mark {
  Built,
  // The set's contents are no longer those its build read (another
  // program stored a rescan or an edit meanwhile): nothing was written.
  ContentsChanged,
  // A statement failed; nothing was written.
  Failed,
};

// A build written into `folder` from the contents `readByTheBuild`: clears
// the set's needs-rebuild flag and keeps the folder, both or neither, in a
// transaction of its own, and only while the set's contents are still
// those.
Mark MarkBuilt(SQLiteDatabase* db, qint64 docSetID, const QString& folder, const QString& baseFolder,
               const DocSetContentsStamp& readByTheBuild);

}  // namespace DocSetLastExport
