#pragma once

#include "model/records/DocSetStatusUpdate.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <optional>

class zobDatabase;
class zob_DB_SourceChanges;
namespace kova_XojoProjectProcessing {
class xojoProject_Core;
}

// Storing an accepted rescan of a source as one change, in one transaction:
// the change list (zobDatabase::ProcessChanges), the new items that reach
// the sets that took everything (WholeSelections), the source's scan details
// with the item files the scan read (SourceSubFiles), and the flags of the
// documentation sets that use the source. A failure at any of them, or a
// kill before the commit, leaves all of them as they were; after the commit
// all are stored.
namespace RescanStore {

// The step code of every part of the store, as the save's message gives it.
inline const QString kSaveStep = QStringLiteral("pdc");

// The manifest's modification date and size, as the scan details record them.
struct ScanDetails {
  QDateTime modification;
  quint64 size = 0;
};

struct Outcome {
  bool saved = false;
  // After a failed save: the step that failed, as Transaction names it
  // (Transaction::kBeginStep, kSaveStep, Transaction::kCommitStep, or empty
  // when the steps answered false without naming one).
  QString failedStep;
  // After a failed save: SQLite's message about it, and whether another
  // program kept the lock the save needed for all of the wait.
  QString cause;
  bool locked = false;
  bool scanDetailsStored = false;
  // Another connection committed between the scan and the store, so the
  // change list no longer describes the stored rows: nothing was stored.
  bool changedMeanwhile = false;
  DocSetStatusUpdates updates;  // the flags stored, for the side bar
};

// SQLite's count of the commits other connections made to the database
// ("PRAGMA data_version"); -1 when it cannot be read. Read it before the
// scan and hand it to Save, which stores nothing when it has moved.
qint64 DataVersion(zobDatabase& db);

// Without scan details (the manifest is gone) the store writes none. Begins
// and ends its own transaction, so none may be open; it takes the write lock
// as it begins, so another writer is waited for before anything is read. The two termination
// errors and exceptions other than runtime errors pass through, after the
// rollback.
Outcome Save(zobDatabase& db, qint64 sourceID, const kova_XojoProjectProcessing::xojoProject_Core* project,
             const zob_DB_SourceChanges& changes, const std::optional<ScanDetails>& details,
             std::optional<qint64> dataVersionAtScan = std::nullopt);

}  // namespace RescanStore
