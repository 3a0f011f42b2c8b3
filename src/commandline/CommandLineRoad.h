#pragma once

#include "workflows/RoadFace.h"

// The command line's answers on the road: workers run to their end,
// problems the review would let a user continue past are printed and gone
// past, the review is accepted, and every line goes to standard error
// (CommandLineReport). Before it writes, a command waits its bounded time
// for any other writer (WriteAccess).
class CommandLineRoad : public RoadFace {
 public:
  void RunWorker(const std::shared_ptr<KillableThread>& worker) override;
  void RunStore(const std::function<void()>& store) override { store(); }
  bool MayWrite(zobDatabase& db) override;

  void Tell(const QString& message, const QString& cause = QString()) override;
  void TellList(const QString& title, const QString& info, const QStringList& lines) override;

  void ScanFailed(int code, const QStringList& errors) override;
  bool ContinuePastProblems(const QString& problems) override;
  void ReportLeftOut(const ScannedSource& scan) override;
  void NoChanges(const ScannedSource& scan) override;
  bool AcceptChanges(const ScannedSource&) override { return true; }
  void ChangedMeanwhile(const ScannedSource& scan) override;
  void Stored(const ScannedSource& scan, const StoredRescan& stored) override;

  void NotMarkedBuilt(const QString& cause) override;
};
