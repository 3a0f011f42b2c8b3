#include "docbuild/ParallelFileWriter.h"

#include "docbuild/OutputFiles.h"
#include "platform/KillableThread.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr int kMostThreads = 3;  // past this, the threads mostly wait for the folder

// One run over the files, shared by its writing threads and the caller.
class WriteRun {
 public:
  WriteRun(const FileLocation& folder, qint64 count, const ParallelFileWriter::FileAt& fileAt)
      : folder(folder), count(count), fileAt(fileAt) {}

  ~WriteRun() { StopAndJoin(); }

  void Start(int threads) {
    try {
      for (int t = 0; t < threads; ++t) workers.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      // Fewer threads than asked for; with none, the caller writes.
    }
    running = static_cast<int>(workers.size());
    if (running == 0) {
      running = 1;
      Work();
    }
  }

  // One yield point per file written, until every thread has stopped; then
  // the first failure, if any, is raised.
  void PassYieldPointsUntilDone() {
    qint64 yielded = 0;
    for (;;) {
      qint64 written = 0;
      bool finished = false;
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return this->written > yielded || ended == running; });
        written = this->written;
        finished = ended == running;
      }
      for (; yielded < written; ++yielded) yieldPoint();
      if (finished) break;
    }
    StopAndJoin();
    if (failure) std::rethrow_exception(failure);
  }

 private:
  void Work() {
    for (;;) {
      const qint64 index0 = next.fetch_add(1);
      if (index0 >= count || stopped.load()) break;
      try {
        const auto [name, text] = fileAt(index0);
        OutputFiles::WriteNewUtf8File(folder, name, text);
        std::lock_guard lock(mutex);
        ++written;
      } catch (...) {
        std::lock_guard lock(mutex);
        if (!failure || index0 < failedAt) {
          failure = std::current_exception();
          failedAt = index0;
        }
        stopped = true;
      }
      changed.notify_one();
    }
    {
      std::lock_guard lock(mutex);
      ++ended;
    }
    changed.notify_one();
  }

  void StopAndJoin() {
    stopped = true;
    for (std::thread& worker : workers)
      if (worker.joinable()) worker.join();
  }

  const FileLocation folder;
  const qint64 count;
  const ParallelFileWriter::FileAt& fileAt;
  std::vector<std::thread> workers;
  std::atomic<qint64> next{0};
  std::atomic<bool> stopped{false};

  std::mutex mutex;  // guards what follows
  std::condition_variable changed;
  int running = 0;
  int ended = 0;
  qint64 written = 0;
  std::exception_ptr failure;
  qint64 failedAt = 0;
};

}  // namespace

int ParallelFileWriter::DefaultThreads() { return std::clamp(QThread::idealThreadCount(), 1, kMostThreads); }

void ParallelFileWriter::WriteAll(const FileLocation& folder, qint64 count, const FileAt& fileAt, int threads) {
  if (count < 1) return;
  WriteRun run(folder, count, fileAt);
  run.Start(static_cast<int>(std::clamp<qint64>(threads, 1, count)));
  run.PassYieldPointsUntilDone();
}
