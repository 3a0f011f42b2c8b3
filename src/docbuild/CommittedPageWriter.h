#pragma once

#include "platform/FileLocation.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

class EmptyPageFiles;

// Writes pages while the others still render: the build hands over a page
// whose text and links are final as soon as it is committed, and a few
// threads of this writer fill its file once it exists (EmptyPageFiles),
// so that the page's bytes are let go long before the last page renders.
// A page written is told to the files' keeper at once, so it stays however
// the build ends; one still waiting when the writer stops stays unwritten,
// its file empty, and is removed as every unfilled file is.
class CommittedPageWriter {
 public:
  CommittedPageWriter(EmptyPageFiles& files, int threads);
  // Stops the threads; pages not yet written stay so.
  ~CommittedPageWriter();
  CommittedPageWriter(const CommittedPageWriter&) = delete;
  CommittedPageWriter& operator=(const CommittedPageWriter&) = delete;

  // The text of the folder's page `index0`, named so, to be written.
  void Write(int folder, qint64 index0, const FileLocation& location, const QString& fileName, QByteArray bytes);
  // Waits until every page handed over is written, or could not be.
  void Drain();
  // What kept a page of the folder from being written, once drained; none
  // when every one was.
  std::exception_ptr Failure(int folder) const;
  // Failures are forgotten: the pages are rendered again.
  void ForgetFailures();

 private:
  struct Page {
    int folder;
    qint64 index0;
    FileLocation location;
    QString fileName;
    QByteArray bytes;
  };
  void Work();
  void WriteOne(Page& page);

  EmptyPageFiles& pFiles;
  mutable std::mutex pMutex;  // guards what follows
  std::condition_variable pQueued;  // a page is handed over, or the writer stops
  std::condition_variable pIdle;    // nothing is queued or being written
  std::deque<Page> pQueue;
  int pWriting = 0;
  bool pStopping = false;
  std::map<int, std::exception_ptr> pFailures;  // by folder, the first
  std::vector<std::thread> pThreads;  // none: each page is written as it is handed over
};
