#include "database/RescanStore.h"

#include "database/DB_Routines.h"
#include "database/SourceSubFiles.h"
#include "database/WholeSelections.h"
#include "database/zobDatabase.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "platform/SharedExceptions.h"
#include "platform/sqlite/RowSet.h"
#include "platform/sqlite/Transaction.h"
#include "projectreader/xojoProject_Core.h"

namespace RescanStore {

qint64 DataVersion(zobDatabase& db) {
  const RowSetRef row = db.SQLSelect(QStringLiteral("PRAGMA data_version"));
  if (db.Error() || !row || row->RowCount() != 1) return -1;
  return row->Int64Column(QStringLiteral("data_version"));
}

Outcome Save(zobDatabase& db, qint64 sourceID, const kova_XojoProjectProcessing::xojoProject_Core* project,
             const zob_DB_SourceChanges& changes, const std::optional<ScanDetails>& details,
             std::optional<qint64> dataVersionAtScan) {
  Outcome outcome;
  Transaction save(db);
  const auto steps = [&] {
    // Read inside the transaction, which holds the write lock from its
    // begin: no other connection commits until this one ends, so the change
    // list meets the rows it was made from.
    if (dataVersionAtScan && *dataVersionAtScan >= 0 && (!db.SQLSelect(QStringLiteral("SELECT COUNT(*) FROM sources")) ||
                              DataVersion(db) != *dataVersionAtScan)) {
      outcome.changedMeanwhile = true;
      return false;
    }
    // What the sets took whole is read as the selections are before the change.
    WholeSelections::Before before;
    if (!save.Step(kSaveStep, WholeSelections::Read(db, sourceID, before))) return false;
    if (!save.Step(kSaveStep, db.ProcessChanges(sourceID, project, &changes))) return false;
    WholeSelections::Reaches reaches;
    if (!save.Step(kSaveStep, WholeSelections::Extend(db, sourceID, before, reaches))) return false;
    if (details) {
      if (!save.Step(kSaveStep, DB_Routines::WriteSourceUpdatedDetails(&db, sourceID, details->modification,
                                                                        details->size)))
        return false;
      outcome.scanDetailsStored = true;
    }
    if (project && !save.Step(kSaveStep, SourceSubFiles::Replace(&db, sourceID, project->ReadItemFiles())))
      return false;
    // Asked after the changes are in, as the stored rows now are.
    try {
      outcome.updates = changes.GetDocSetStatusUpdates(&db, sourceID);
    } catch (const DatabaseOperationFailedException&) {
      return save.Step(kSaveStep, false);
    }
    if (!save.Step(kSaveStep, WholeSelections::AdjustStatusUpdates(db, reaches, outcome.updates))) return false;
    return save.Step(kSaveStep, DB_Routines::WriteDocSetStatusFlags(&db, sourceID, outcome.updates));
  };
  outcome.saved = save.Run(steps);
  if (!outcome.saved) {
    outcome.failedStep = save.FailedStep();
    outcome.cause = save.Cause();
    outcome.locked = save.MetALock();
    outcome.scanDetailsStored = false;
    outcome.updates.clear();
  }
  return outcome;
}

}  // namespace RescanStore
