#pragma once

#include "platform/FileLocation.h"
#include "platform/KillableThread.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>

class zobDatabase;
class zob_DB_SourceChanges;
namespace kova_XojoProjectProcessing {
class xojoProject_Core;
}

// The worker of one rescan: reads the source's project (the manifest and the
// item files it names) and compares it with what the database stores for the
// source, which gives the source's change list. It opens no window and never
// writes the database. A failure ends the run with an error text ("BCLT:
// ..."); after "BCLT: Other Exception" comes the error's own message as a
// second text when it carries one. A kill (or the application's end) ends the
// run at the next yield point with WasKilled() and no error text. The
// results are read once the thread has finished.
class BuildChangeListThread : public KillableThread {
 public:
  // The reader and the grammars recurse deeply on large item files.
  static constexpr uint kStackSize = 30000000;

  // Checks nothing: bad values are reported by the run.
  BuildChangeListThread(const FileLocation& file, qint64 sourceID, std::shared_ptr<zobDatabase> db,
                        QObject* parent = nullptr);
  // Hands the results over to BackgroundRelease.
  ~BuildChangeListThread() override;

  // A copy of the error texts, in the order they were collected. The results
  // are virtual so a scripted scan can answer what a real one cannot reach.
  virtual QStringList Errors() const;
  virtual std::shared_ptr<zob_DB_SourceChanges> GetChangeList() const { return pDBChanges; }
  QStringList GetSkippedExternalFiles() const { return pSkippedExternalFiles; }
  virtual std::shared_ptr<kova_XojoProjectProcessing::xojoProject_Core> Project() const { return pProject; }

 protected:
  void Work() override { Event_Run(); }

 private:
  void Event_Run();
  // Reads the manifest and, for a text project, builds the project and its
  // change list. Raises what the reader and the comparison raise.
  void ReadAndCompare();

  std::shared_ptr<zobDatabase> pDB;
  std::shared_ptr<zob_DB_SourceChanges> pDBChanges;
  QStringList pErrors;
  FileLocation pFile;
  std::shared_ptr<kova_XojoProjectProcessing::xojoProject_Core> pProject;
  QStringList pSkippedExternalFiles;
  qint64 pSourceID = 0;
};
