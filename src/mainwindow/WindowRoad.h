#pragma once

#include "mainwindow/ShownScanLists.h"
#include "workflows/RoadFace.h"

#include <optional>

class win_Main;

// The main window's answers on the road: workers run behind the modal
// processing window, problems and the review are dialogs, messages are
// message boxes, and what was stored shows in the side bar. The lists a
// rescan shows (skipped items, duplicates) are shown only when they differ
// from those the source's last rescan showed.
class WindowRoad : public RoadFace {
 public:
  // For a build.
  explicit WindowRoad(win_Main& window) : pWindow(window) {}
  // For a rescan of that source.
  WindowRoad(win_Main& window, qint64 sourceID);

  void RunWorker(const std::shared_ptr<KillableThread>& worker) override;
  void RunStore(const std::function<void()>& store) override;
  // The window writes at once: another writer is waited for by the
  // connection's busy timeout.
  bool MayWrite(zobDatabase&) override { return true; }

  void Tell(const QString& message, const QString& cause = QString()) override;
  void TellList(const QString& title, const QString& info, const QStringList& lines) override;

  void ScanFailed(int code, const QStringList& errors) override;
  bool ContinuePastProblems(const QString& problems) override;
  void ReportLeftOut(const ScannedSource& scan) override;
  void NoChanges(const ScannedSource& scan) override;
  bool AcceptChanges(const ScannedSource& scan) override;
  void ChangedMeanwhile(const ScannedSource& scan) override;
  void Stored(const ScannedSource& scan, const StoredRescan& stored) override;

  void NotMarkedBuilt(const QString& cause) override;

 private:
  win_Main& pWindow;
  std::optional<ShownScanLists> pShown;
};
