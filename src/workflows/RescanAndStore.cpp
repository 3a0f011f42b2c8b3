/*
 * Scans one source and stores the result, asking the face at each point where the user or another
 * program can stop the road. The scan's project and change list are gathered in one record that
 * the face calls receive. An empty change list leads to StoreUnchanged, which writes at most the
 * scan details, while accepted changes go through RescanStore::Save. Each early return before a
 * store leaves the database unwritten by this code.
 */
#include "workflows/RescanAndStore.h"

#include "changes/BuildChangeListThread.h"
#include "database/DatabaseInUse.h"
#include "database/RescanStore.h"
#include "database/SourceSubFiles.h"
#include "database/zobDatabase.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "platform/sqlite/Transaction.h"
#include "projectreader/xojoProject_Core.h"
#include "workflows/RoadFace.h"

#include <QFileInfo>
#include <optional>

namespace {

// The manifest as it is now; one gone records nothing.
std::optional<RescanStore::ScanDetails> ScanDetailsOf(const FileLocation& manifest) {
  const QFileInfo file(manifest.nativePath());
  if (!file.exists()) return std::nullopt;
  return RescanStore::ScanDetails{file.lastModified(), static_cast<quint64>(file.size())};
}

RescanAndStore::End StoreUnchanged(zobDatabase& db, const ScannedSource& source, RoadFace& face) {
  face.NoChanges(source);
  // With the manifest gone there is nothing to store: both flags stay false, and the scan still
  // ends as Unchanged.
  const auto details = ScanDetailsOf(source.manifest);
  StoredRescan stored;
  if (details) {
    stored.scanDetails = SourceSubFiles::StoreUnchangedScan(&db, source.sourceID, source.project->ReadItemFiles(),
                                                            details->modification, details->size);
    stored.detailsFailed = !stored.scanDetails;
    if (stored.detailsFailed) {
      // The store's transaction leaves its failure on the connection.
      stored.cause = db.ErrorMessage();
      stored.locked = SQLiteDatabase::IsLockCode(db.ErrorCode());
    }
  }
  face.Stored(source, stored);
  return stored.detailsFailed ? RescanAndStore::End::Stopped : RescanAndStore::End::Unchanged;
}

}  // namespace

namespace RescanAndStore {

std::unique_ptr<BuildChangeListThread> NewScan(zobDatabase& db, const FileLocation& manifest, qint64 sourceID) {
  // The empty deleter keeps the shared pointer from destroying the caller's database, which must
  // therefore outlive the thread.
  return std::make_unique<BuildChangeListThread>(manifest, sourceID,
                                                 std::shared_ptr<zobDatabase>(&db, [](zobDatabase*) {}));
}

End Run(zobDatabase& db, qint64 sourceID, const QString& sourceName, const FileLocation& manifest,
        const std::shared_ptr<BuildChangeListThread>& thread, RoadFace& face) {
  ScannedSource source;
  source.sourceID = sourceID;
  source.name = sourceName;
  source.manifest = manifest;
  // Another program may write the database beside this one.
  const qint64 versionAtScan = RescanStore::DataVersion(db);
  // The data version has to be read before the worker starts; read later, it would already include
  // a write made during the scan, and Save could not notice it.
  face.RunWorker(thread);
  thread->wait();
  if (thread->WasKilled()) return End::Stopped;
  source.project = thread->Project();
  source.changes = thread->GetChangeList();
  if (!source.project || !source.changes) {
    // A missing project gives code 1 even when the change list is missing too; code 2 means the
    // project was read.
    face.ScanFailed(source.project ? 2 : 1, thread->Errors());
    return End::Stopped;
  }
  source.skippedExternalFiles = thread->GetSkippedExternalFiles();
  if (source.project->HadProcessingError() &&
      !face.ContinuePastProblems(source.project->ProcessingErrors(QStringLiteral("\n"))))
    return End::Stopped;
  face.ReportLeftOut(source);

  if (!source.changes->HasChanges()) {
    // Asked here too, since a scan without changes still writes its details.
    if (!face.MayWrite(db)) return End::Stopped;
    return StoreUnchanged(db, source, face);
  }
  if (!face.AcceptChanges(source)) return End::Stopped;

  // The changes, the scan details and the sets' flags are one change: a
  // failure before the commit leaves all three as they were.
  const auto details = ScanDetailsOf(source.manifest);
  if (!face.MayWrite(db)) return End::Stopped;
  RescanStore::Outcome stored;
  // The lambda fills `stored` by reference and the result is read right after, so RunStore must
  // not return before the store has run.
  face.RunStore([&] {
    stored = RescanStore::Save(db, source.sourceID, source.project.get(), *source.changes, details, versionAtScan);
  });
  if (stored.changedMeanwhile) {
    face.ChangedMeanwhile(source);
    return End::Stopped;
  }
  if (!stored.saved) {
    if (stored.locked)
      face.Tell(DatabaseInUse::Message(DatabaseInUse::kChangesNotStored), stored.cause);
    else
      face.Tell(QStringLiteral("There was a problem trying to save the changes (code: %1). Please contact tech support.")
                    .arg(Transaction::MessageCode(stored.failedStep)),
                stored.cause);
    return End::Stopped;
  }
  StoredRescan saved;
  saved.changes = true;
  saved.scanDetails = stored.scanDetailsStored;
  // Points into the local outcome, so it is valid only during the call to Stored; a face that
  // needs the updates later has to copy them.
  saved.updates = &stored.updates;
  face.Stored(source, saved);
  return End::Stored;
}

}  // namespace RescanAndStore
