#include "docbuild/ParallelFileWriter.h"

#include "docbuild/OutputFiles.h"
#include "platform/KillableThread.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr int kMostThreads = 3;  // past this, the threads mostly wait for the folder
// Files made ready ahead of the writing threads, per thread: enough that a
// thread never waits for the caller, few enough that the ready texts stay
// small beside the pages they come from.
constexpr size_t kReadyPerThread = 32;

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
    mostReady = kReadyPerThread * std::max<size_t>(workers.size(), 1);
  }

  // Makes the files ready in their order and hands them to the threads,
  // passing one yield point per file written, until every thread has
  // stopped; then the first failure, if any, is raised.
  void MakeReadyAndPassYieldPoints() {
    for (qint64 index0 = 0; index0 < count && !stopped.load(); ++index0) {
      Ready file{index0, {}, {}};
      std::tie(file.name, file.text) = fileAt(index0);
      if (workers.empty()) {
        WriteOne(file);
        PassYieldPoints();
        continue;
      }
      WaitForRoom();
      bool idle = false;
      {
        std::lock_guard lock(mutex);
        ready.push_back(std::move(file));
        idle = waiting > 0;
      }
      if (idle) toWrite.notify_one();
      PassYieldPoints();
    }
    {
      std::lock_guard lock(mutex);
      allReady = true;
    }
    toWrite.notify_all();
    for (;;) {
      bool finished = false;
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return written > yielded || ended == running; });
        finished = ended == running;
      }
      PassYieldPoints();
      if (finished) break;
    }
    StopAndJoin();
    if (failure) std::rethrow_exception(failure);
  }

 private:
  struct Ready {
    qint64 index0;
    QString name;
    QByteArray text;
  };

  // Passes a yield point for every file written since the last call.
  void PassYieldPoints() {
    qint64 now = 0;
    {
      std::lock_guard lock(mutex);
      now = written;
    }
    for (; yielded < now; ++yielded) yieldPoint();
  }

  // Waits, once the threads hold as many ready files as they may, until
  // they have taken half of them, so that the caller and the threads wake
  // each other now and then rather than for every file.
  void WaitForRoom() {
    {
      std::unique_lock lock(mutex);
      if (ready.size() < mostReady) return;
      callerWaits = true;
      changed.wait(lock, [&] { return ready.size() <= mostReady / 2 || ended == running; });
      callerWaits = false;
    }
    PassYieldPoints();
  }

  void WriteOne(const Ready& file) {
    try {
      OutputFiles::WriteNewUtf8File(folder, file.name, file.text);
      std::lock_guard lock(mutex);
      ++written;
    } catch (...) {
      std::lock_guard lock(mutex);
      if (!failure || file.index0 < failedAt) {
        failure = std::current_exception();
        failedAt = file.index0;
      }
      stopped = true;
    }
  }

  void Work() {
    for (;;) {
      Ready file;
      bool room = false;
      {
        std::unique_lock lock(mutex);
        ++waiting;
        toWrite.wait(lock, [&] { return !ready.empty() || allReady.load() || stopped.load(); });
        --waiting;
        if (ready.empty() || stopped.load()) break;
        file = std::move(ready.front());
        ready.pop_front();
        room = callerWaits && ready.size() <= mostReady / 2;
      }
      if (room) changed.notify_one();
      WriteOne(file);
      // Once every file is ready the caller only waits for the files written.
      if (allReady.load()) changed.notify_one();
    }
    {
      std::lock_guard lock(mutex);
      ++ended;
    }
    changed.notify_one();
  }

  void StopAndJoin() {
    {
      std::lock_guard lock(mutex);
      stopped = true;
    }
    toWrite.notify_all();
    for (std::thread& worker : workers)
      if (worker.joinable()) worker.join();
  }

  const FileLocation folder;
  const qint64 count;
  const ParallelFileWriter::FileAt& fileAt;
  std::vector<std::thread> workers;
  std::atomic<bool> stopped{false};
  size_t mostReady = kReadyPerThread;
  qint64 yielded = 0;  // the caller's alone

  std::mutex mutex;  // guards what follows
  std::condition_variable toWrite;  // a file is ready, or the run ends
  std::condition_variable changed;  // a file was taken or written, or a thread ended
  std::deque<Ready> ready;
  std::atomic<bool> allReady{false};  // read by the threads after each file, outside the lock
  bool callerWaits = false;  // for room among the ready files
  int waiting = 0;           // threads waiting for a ready file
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
  run.MakeReadyAndPassYieldPoints();
}
