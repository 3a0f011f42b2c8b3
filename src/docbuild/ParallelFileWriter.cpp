#include "docbuild/ParallelFileWriter.h"

#include "docbuild/OutputFiles.h"
#include "platform/KillableThread.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Past this the threads mostly wait for the disk and each other.
constexpr int kMostThreads = 16;
// How often the calling thread passes the yield points of the files
// written meanwhile: a kill waits at most this long, plus the files in hand.
constexpr auto kYieldEvery = std::chrono::milliseconds(2);

// One run over the files, shared by its writing threads and the caller.
class FillRun {
 public:
  FillRun(const FileLocation& folder, qint64 count, ParallelFileWriter::Files& files)
      : folder(folder), count(count), files(files) {}

  ~FillRun() { StopAndJoin(); }

  void Start(int threads) {
    try {
      for (int t = 0; t < threads; ++t) workers.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      // Fewer threads than asked for; with none, the caller writes.
    }
  }

  // Passes one yield point per file written until every thread has
  // stopped; then the first failure, if any, is raised.
  void PassYieldPointsUntilDone() {
    if (workers.empty()) {
      for (qint64 index0 = 0; index0 < count && !stopped.load(); ++index0) {
        FillOne(index0);
        PassYieldPoints();
      }
    } else {
      for (;;) {
        bool finished = false;
        {
          std::unique_lock lock(mutex);
          finished = ended.wait_for(lock, kYieldEvery, [&] { return stoppedThreads == workers.size(); });
        }
        PassYieldPoints();
        if (finished) break;
      }
      StopAndJoin();
    }
    if (failure) std::rethrow_exception(failure);
  }

 private:
  void PassYieldPoints() {
    for (const qint64 now = written.load(); yielded < now; ++yielded) yieldPoint();
  }

  void FillOne(qint64 index0) {
    try {
      const auto [name, text] = files.Take(index0);
      files.Store(index0, folder, name, text);
      files.Written(index0);
      ++written;
    } catch (...) {
      std::lock_guard lock(mutex);
      if (!failure || index0 < failedAt) {
        failure = std::current_exception();
        failedAt = index0;
      }
      stopped = true;
    }
  }

  void Work() {
    // A file taken is always written: every file before a failing one is
    // taken before it, and so written.
    while (!stopped.load()) {
      const qint64 index0 = next.fetch_add(1);
      if (index0 >= count) break;
      FillOne(index0);
    }
    {
      std::lock_guard lock(mutex);
      ++stoppedThreads;
    }
    ended.notify_one();
  }

  void StopAndJoin() {
    stopped = true;
    for (std::thread& worker : workers)
      if (worker.joinable()) worker.join();
  }

  const FileLocation folder;
  const qint64 count;
  ParallelFileWriter::Files& files;
  std::vector<std::thread> workers;
  std::atomic<qint64> next{0};
  std::atomic<bool> stopped{false};
  std::atomic<qint64> written{0};
  qint64 yielded = 0;  // the caller's alone

  std::mutex mutex;  // guards what follows
  std::condition_variable ended;  // a thread stopped
  size_t stoppedThreads = 0;
  std::exception_ptr failure;
  qint64 failedAt = 0;
};

}  // namespace

void ParallelFileWriter::Files::Store(qint64, const FileLocation& folder, const QString& name,
                                      const QByteArray& bytes) {
  OutputFiles::FillEmptyFile(folder, name, bytes);
}

ThreadBudget::Share ParallelFileWriter::ThreadsFor(qint64 count) {
  return ThreadBudget::Machine().Take({count, kMostThreads});
}

void ParallelFileWriter::FillAll(const FileLocation& folder, qint64 count, Files& files, int threads) {
  if (count < 1) return;
  FillRun run(folder, count, files);
  run.Start(static_cast<int>(std::clamp<qint64>(threads, 1, count)));
  run.PassYieldPointsUntilDone();
}
