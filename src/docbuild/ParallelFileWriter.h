#pragma once

#include "platform/FileLocation.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>

// Writes a run of new UTF-8 text files into one folder on a few threads at once.
// A build's pages are tens of thousands of small files, and creating and
// filling them is kernel work that overlaps well across threads.
//
// The calling thread makes each file ready in its order (its text may still
// be worked out then, such as a page's links) and hands it to the threads,
// never more than a few files ahead of them, so that only a few finished
// texts wait at any time; every thread finishes the file it holds. The
// calling thread writes nothing itself (unless the system gives no thread
// at all): besides the yield points of making the files ready, it passes
// one yield point for each file written, as a serial loop would, so a kill
// stops the run there and the run always passes the same number of yield
// points.
class ParallelFileWriter {
 public:
  // The name and UTF-8 text of file `index0` (0-based). Called on the
  // calling thread, once per file, in the files' order.
  using FileAt = std::function<std::pair<QString, QByteArray>(qint64 index0)>;

  // The threads a build writes with: a few, never more than the machine has.
  static int DefaultThreads();

  // Writes files 0 .. count-1 with OutputFiles::WriteNewUtf8File. On the
  // first failure no further file is started, and once every thread has
  // stopped the failure is raised here; every file before the failing one
  // is then written. A kill at a yield point also waits for the threads.
  static void WriteAll(const FileLocation& folder, qint64 count, const FileAt& fileAt, int threads);
};
