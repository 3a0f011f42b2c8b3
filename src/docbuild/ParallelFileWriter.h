#pragma once

#include "platform/FileLocation.h"
#include "platform/ThreadBudget.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <utility>

// Fills a run of files of one folder on many threads at once. The files
// exist already, empty (EmptyPageFiles): writing into files that exist runs
// side by side in the kernel, where adding names to one folder does not.
//
// Each thread takes the next file in order, asks for its name and text
// (worked out there, such as a page's links), writes it without creating
// or truncating it (OutputFiles::FillEmptyFile, unless the owner stores it
// otherwise) and tells the run's owner.
// The calling thread writes nothing itself (unless the system gives no
// thread at all): it passes one yield point for each file written, as a
// serial loop would, so a kill stops the run there and the run always
// passes the same number of yield points.
class ParallelFileWriter {
 public:
  // What the writing threads ask of the run's owner, several at once. They
  // are no KillableThread: neither call may pass a yield point.
  class Files {
   public:
    virtual ~Files() = default;
    // The name and UTF-8 text of file `index0` (0-based), asked once per
    // file and only once the file may be opened; raises what keeps it from
    // being written.
    virtual std::pair<QString, QByteArray> Take(qint64 index0) = 0;
    // Writes file `index0` as taken; by default into its empty file
    // (OutputFiles::FillEmptyFile).
    virtual void Store(qint64 index0, const FileLocation& folder, const QString& name, const QByteArray& bytes);
    // File `index0` is written whole and closed.
    virtual void Written(qint64 index0) = 0;
  };

  // The threads a build fills that many pages with, from the budget: the
  // cores the other parts leave, within reason.
  static ThreadBudget::Share ThreadsFor(qint64 count);

  // Fills files 0 .. count-1. On the first failure no further file is
  // started, and once every thread has stopped the failure is raised here;
  // every file before the failing one is then written. A kill at a yield
  // point also waits for the threads.
  static void FillAll(const FileLocation& folder, qint64 count, Files& files, int threads);
};
