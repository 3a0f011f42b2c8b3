#pragma once

#include "workflows/RoadFace.h"

class SQLiteDatabase;

// The command line's answers on the road: workers run to their end,
// problems the review would let a user continue past are printed and gone
// past, the review is accepted, and every line goes to standard error
// (CommandLineReport). Before it writes, a command waits its bounded time
// for any other writer (WriteAccess). A rescan's duplicates that its
// source's last stored scan met already are summed in one line, unless the
// command is verbose (CommandLineReport::Verbose); the new ones are listed.
class CommandLineRoad : public RoadFace {
 public:
  // `db`, the connection a rescan runs on, tells which duplicates were met
  // before; without one all are new.
  explicit CommandLineRoad(SQLiteDatabase* db = nullptr) : pDB(db) {}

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

 private:
  SQLiteDatabase* pDB;
};
