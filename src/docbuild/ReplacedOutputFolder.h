#pragma once

#include "docbuild/OutputFiles.h"
#include "docbuild/OutputManifest.h"
#include "platform/FileLocation.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <atomic>
#include <memory>

// One output folder of a build under the set option "replaceEarlierOutput":
// the folder of an earlier build of the same owner, written in place, or a
// folder just made. Either way it keeps its list (OutputManifest) of what
// its owner's builds wrote.
//
// In place, a file that would get the bytes it holds is not touched, a
// changed one is replaced in one step (OutputFiles::ReplaceUnlessSame),
// and once every file is written the earlier build's files that this build
// did not write are removed. A file is known to hold the bytes without
// being read when it has the size and time its status in the list gives
// it and the bytes have the status's digest; any other file is read and
// compared. The list keeps the status of each file this build wrote or
// found holding its bytes, also in a folder just made.
//
// The list names the earlier files and the new ones while the build
// writes, so that a build that stops part way, by a failure or a kill,
// leaves a folder that the next build still knows as its own, every file
// in it the old one or the new one.
class ReplacedOutputFolder {
 public:
  struct Counts {
    qint64 written = 0;    // files written in place, new or changed
    qint64 unchanged = 0;  // files that held their bytes already
    qint64 removed = 0;    // files of an earlier build that this one did not write
    qint64 compared = 0;   // files in place that their statuses did not vouch for: opened and compared
  };

  // The owner names of a source's folder and of a set's top-level folder.
  static QString SourceOwner(const QString& sourceName);
  static QString SetOwner(const QString& setName);

  // The folder written in place when it is that owner's: a folder (not a
  // link) with that owner's list, every entry of it named there. What a
  // build that ended without its clean-up left beside its files is removed
  // now. None for anything else of that name, or nothing: a file, a folder
  // without a list, of another owner, or holding more.
  static std::unique_ptr<ReplacedOutputFolder> ReuseIfOwn(const FileLocation& folder, const QString& owner);
  // A folder just made, written as every new folder is; only its list is kept.
  static std::unique_ptr<ReplacedOutputFolder> Fresh(const FileLocation& folder, const QString& owner);

  bool WritesInPlace() const { return pInPlace; }
  const FileLocation& Folder() const { return pFolder; }

  // The build is about to write these files and source folders into it;
  // the list names them from now on. Raises OutputFileException.
  void WillWrite(const QStringList& files, const QStringList& folders = {});
  // Writes the file in place unless it holds the bytes already, and keeps
  // the file's status for the list. Raises OutputFileException.
  void Write(const QString& name, const QByteArray& bytes);
  // The same for the many files of a run on many threads at once: the
  // status is the caller's to keep once the run is over. Safe on any
  // thread.
  OutputManifest::FileStatus WriteUnkept(const QString& name, const QByteArray& bytes);
  // The status of a file written with the bytes, elsewise than by Write,
  // that had that time then (OutputFiles::ModifiedTimeOf).
  static OutputManifest::FileStatus StatusOfWritten(const QByteArray& bytes, qint64 modified);
  // The list keeps the status of the file of that name, written by this
  // build or found holding what it would write; a status without a time
  // is not kept.
  void Keep(const QString& name, const OutputManifest::FileStatus& status);
  // That many statuses are kept next.
  void WillKeep(qsizetype count) { pLater.statuses.reserve(pLater.statuses.size() + count); }
  // Every file was written: the earlier files not written again go, and so
  // do the source folders of earlier builds whose sources are no longer
  // built, when they hold only what their lists name; the list then names
  // what this build wrote. Raises OutputFileException.
  void Finish();

  Counts GetCounts() const;

 private:
  ReplacedOutputFolder(const FileLocation& folder, const QString& owner, const OutputManifest& earlier, bool inPlace);
  void WriteList() const;
  // The file's earlier status when that status vouches for it holding
  // bytes of that size and digest; else none.
  const OutputManifest::FileStatus* KnownToHold(const QString& name, const OutputManifest::FileStatus& wanted) const;

  const FileLocation pFolder;
  std::unique_ptr<const OutputFiles::OpenFolder> pOpened;  // held open in place, where files are looked up
  const OutputManifest pEarlier;
  OutputManifest pLater;  // what this build writes
  QSet<QString> pLaterFiles;
  QSet<QString> pLaterFolders;
  QSet<QString> pEarlierNames;  // of files and folders
  const bool pInPlace;
  std::atomic<qint64> pWritten{0};
  std::atomic<qint64> pUnchanged{0};
  std::atomic<qint64> pCompared{0};
  qint64 pRemoved = 0;
};
