#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class KillableThread;
class zobDatabase;
struct ScannedSource;
struct StoredRescan;

// Where the window and the command line part ways on the one road of a
// rescan and a build: the window answers with its dialogs and the
// processing window, the command line with its arguments and standard
// error. The road itself (what runs, in which order, what is stored) is the
// same for both.
class RoadFace {
 public:
  virtual ~RoadFace() = default;

  // Starts the worker and returns once it has stopped running: at its end,
  // or when the user cancelled it (the worker then tells it was killed).
  virtual void RunWorker(const std::shared_ptr<KillableThread>& worker) = 0;
  // Runs a store on the database's connection.
  virtual void RunStore(const std::function<void()>& store) = 0;
  // Whether the road may write the database now; false (reported) stops it
  // before it writes.
  virtual bool MayWrite(zobDatabase& db) = 0;

  // A message; with a cause, the message and the cause that explains it.
  virtual void Tell(const QString& message, const QString& cause = QString()) = 0;
  // Problems that stop the road, one line each, under a title and a text.
  virtual void TellList(const QString& title, const QString& info, const QStringList& lines) = 0;

  // A scan that ended without a project (code 1) or a change list (code 2).
  virtual void ScanFailed(int code, const QStringList& errors) = 0;
  // The problems the project reader met: go on with the scan?
  virtual bool ContinuePastProblems(const QString& problems) = 0;
  // What the scan left out (skipped items, items not documented,
  // duplicates), before the changes are stored or found to be none.
  virtual void ReportLeftOut(const ScannedSource& scan) = 0;
  // The scan found nothing to change.
  virtual void NoChanges(const ScannedSource& scan) = 0;
  // The review of the changes: store them?
  virtual bool AcceptChanges(const ScannedSource& scan) = 0;
  // Another program wrote the database during the scan; nothing was stored.
  virtual void ChangedMeanwhile(const ScannedSource& scan) = 0;
  // What the rescan stored: the changes, or the scan details alone.
  virtual void Stored(const ScannedSource& scan, const StoredRescan& stored) = 0;

  // The pages were written but the set could not be marked built; `cause`
  // is the connection's error.
  virtual void NotMarkedBuilt(const QString& cause) = 0;
};
