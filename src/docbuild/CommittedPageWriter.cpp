/*
 * Fills page files from a queue that worker threads empty. Write queues a page and wakes one
 * worker, which writes it without holding the lock, then reports it to EmptyPageFiles or keeps the
 * exception under the page's folder. One mutex guards the queue, the count of pages in progress,
 * the stop flag and the failures. Failure gives a complete answer only after Drain.
 */
#include "docbuild/CommittedPageWriter.h"

#include "docbuild/EmptyPageFiles.h"
#include "docbuild/OutputFiles.h"

#include <system_error>

CommittedPageWriter::CommittedPageWriter(EmptyPageFiles& files, int threads) : pFiles(files) {
  try {
    for (int t = 0; t < threads; ++t) pThreads.emplace_back([this] { Work(); });
  } catch (const std::system_error&) {
    // Fewer threads; with none, pages are written as they are handed over.
  }
}

CommittedPageWriter::~CommittedPageWriter() {
  {
    std::lock_guard lock(pMutex);
    // Set under the lock, so that a worker between testing the flag and going to sleep cannot miss
    // the wake-up that follows.
    pStopping = true;
    pQueue.clear();
  }
  pQueued.notify_all();
  // A thread waiting for its page's file to be created is woken.
  pFiles.StopWaits();
  for (std::thread& thread : pThreads) thread.join();
}

void CommittedPageWriter::Write(int folder, qint64 index0, const FileLocation& location, const QString& fileName,
                                QByteArray bytes) {
  Page page{folder, index0, location, fileName, std::move(bytes)};
  if (pThreads.empty()) {
    WriteOne(page);
    return;
  }
  {
    std::lock_guard lock(pMutex);
    pQueue.push_back(std::move(page));
  }
  pQueued.notify_one();
}

void CommittedPageWriter::Drain() {
  std::unique_lock lock(pMutex);
  // An empty queue is not enough: while the last page is being written the queue is empty but
  // pWriting is 1.
  pIdle.wait(lock, [&] { return pQueue.empty() && pWriting == 0; });
}

std::exception_ptr CommittedPageWriter::Failure(int folder) const {
  std::lock_guard lock(pMutex);
  const auto found = pFailures.find(folder);
  return found == pFailures.end() ? nullptr : found->second;
}

void CommittedPageWriter::ForgetFailures() {
  std::lock_guard lock(pMutex);
  pFailures.clear();
}

void CommittedPageWriter::Work() {
  std::unique_lock lock(pMutex);
  for (;;) {
    pQueued.wait(lock, [&] { return pStopping || !pQueue.empty(); });
    if (pStopping) return;
    Page page = std::move(pQueue.front());
    pQueue.pop_front();
    // Counted under the same lock as the pop, so Drain cannot see the page in neither place.
    ++pWriting;
    lock.unlock();
    WriteOne(page);
    // Frees the page's bytes before the lock is taken again.
    page = Page();
    lock.lock();
    --pWriting;
    if (pQueue.empty() && pWriting == 0) pIdle.notify_all();
  }
}

void CommittedPageWriter::WriteOne(Page& page) {
  try {
    pFiles.WaitUntilCreated(page.folder, page.index0);
    OutputFiles::FillEmptyFile(page.location, page.fileName, page.bytes);
    pFiles.FilledOne(page.folder, page.index0);
  } catch (...) {
    std::lock_guard lock(pMutex);
    pFailures.try_emplace(page.folder, std::current_exception());
  }
}
