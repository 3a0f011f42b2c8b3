#pragma once

#include "model/records/DocSetStatusUpdate.h"
#include "platform/FileLocation.h"

#include <QString>
#include <QStringList>
#include <memory>

class BuildChangeListThread;
class RoadFace;
class zobDatabase;
class zob_DB_SourceChanges;
namespace kova_XojoProjectProcessing {
class xojoProject_Core;
}

// Rescanning one source and storing what is accepted, for the window and
// the command line alike: the change-list thread, the problems the reader
// met, what it left out, the review, and the store (RescanStore::Save with
// its data-version check, the scan details and the sets' flags, in one
// transaction). What the face answers decides whether it goes on.

// The source a rescan reads, and what its scan found.
struct ScannedSource {
  qint64 sourceID = 0;
  QString name;           // the source's name as stored
  FileLocation manifest;  // the project file read
  std::shared_ptr<kova_XojoProjectProcessing::xojoProject_Core> project;
  std::shared_ptr<zob_DB_SourceChanges> changes;
  QStringList skippedExternalFiles;
};

// What a rescan stored, handed to the face once it is stored.
struct StoredRescan {
  bool changes = false;        // the accepted changes, with the sets' flags
  bool scanDetails = false;    // the manifest's modification and size, with the item files read
  bool detailsFailed = false;  // a scan without changes whose details could not be stored
  // With detailsFailed: SQLite's message, and whether another program kept
  // the database locked for all of the wait.
  QString cause;
  bool locked = false;
  const DocSetStatusUpdates* updates = nullptr;  // with the changes: the flags stored
};

namespace RescanAndStore {

enum class End {
  Stopped,    // cancelled, failed, declined or not stored; the database is as it was
  Unchanged,  // nothing to change; the scan details stored when the manifest is there
  Stored,     // the accepted changes stored
};

// The change-list thread for the source's project, on the connection
// without owning it.
std::unique_ptr<BuildChangeListThread> NewScan(zobDatabase& db, const FileLocation& manifest, qint64 sourceID);

// Scans the source's project `manifest` with `thread`, made by NewScan or a
// stand-in, and stores what the face accepts. `sourceName` is for the
// face's messages. A store that fails is told with SQLite's cause beside
// the step's message; one that met another program's lock for all of the
// wait is told as that (DatabaseInUse).
End Run(zobDatabase& db, qint64 sourceID, const QString& sourceName, const FileLocation& manifest,
        const std::shared_ptr<BuildChangeListThread>& thread, RoadFace& face);

}  // namespace RescanAndStore
