#include "templates/ParallelChunks.h"

#include "platform/KillableThread.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int kMostThreads = 16;
// Below this many items the work runs on the calling thread.
constexpr qint64 kFewestItems = 256;
constexpr qint64 kItemsPerThread = 64;
// Chunks no larger than this, so that a kill is answered soon when the
// calling thread works alone; several per thread, so that the threads end
// close together.
constexpr qint64 kLargestChunk = 64;
constexpr qint64 kChunksPerThread = 8;

// One run of the chunks over its threads.
class ChunkRun {
 public:
  ChunkRun(qint64 chunks, const std::function<void(qint64)>& work)
      : chunks(chunks), work(work), failures(static_cast<size_t>(chunks)) {}

  ~ChunkRun() {
    stopped = true;
    for (std::thread& thread : threads)
      if (thread.joinable()) thread.join();
  }

  void Start(int count) {
    try {
      for (int t = 0; t < count; ++t) threads.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      // Fewer threads than asked for; with none, the caller works alone.
    }
  }

  bool Started() const { return !threads.empty(); }

  // Waits until every thread has stopped, checking for a kill now and then.
  void Wait() {
    std::unique_lock lock(mutex);
    while (ended < threads.size()) {
      done.wait_for(lock, std::chrono::milliseconds(20));
      if (ended < threads.size() && KillableThread::StopRequestedHere()) {
        stopped = true;
        lock.unlock();
        yieldPoint();  // raises the end of the thread
        lock.lock();
      }
    }
  }

  void RaiseFirstFailure() const {
    for (const std::exception_ptr& failure : failures)
      if (failure) std::rethrow_exception(failure);
  }

 private:
  void Work() {
    for (;;) {
      // A run taken is worked out: every run before a failing one is.
      if (stopped.load()) break;
      const qint64 chunk0 = next.fetch_add(1);
      if (chunk0 >= chunks) break;
      try {
        work(chunk0);
      } catch (...) {
        failures[static_cast<size_t>(chunk0)] = std::current_exception();
        stopped = true;  // the runs after it are not needed: the failure is raised
      }
    }
    {
      std::lock_guard lock(mutex);
      ++ended;
    }
    done.notify_all();
  }

  const qint64 chunks;
  const std::function<void(qint64)>& work;
  std::vector<std::exception_ptr> failures;  // each written by the thread that ran its chunk
  std::vector<std::thread> threads;
  std::atomic<qint64> next{0};
  std::atomic<bool> stopped{false};
  std::mutex mutex;  // guards the count of threads ended
  std::condition_variable done;
  size_t ended = 0;
};

}  // namespace

ThreadBudget::Share ParallelChunks::ThreadsFor(qint64 items, int wanted) {
  // One thread asked for (a build that renders on one): the caller's own,
  // whatever the budget would give.
  if (wanted <= 1) return ThreadBudget::Share();
  return ThreadBudget::Machine().Take({items, std::min(wanted, kMostThreads), kItemsPerThread, kFewestItems});
}

ParallelChunks::ParallelChunks(qint64 items, ThreadBudget::Share threads)
    : pThreads(std::move(threads)), pItems(std::max<qint64>(0, items)) {
  const qint64 wanted = pThreads.Threads() * kChunksPerThread;
  pSize = pThreads.Threads() > 1 ? std::clamp<qint64>((pItems + wanted - 1) / wanted, 1, kLargestChunk) : kLargestChunk;
  pCount = (pItems + pSize - 1) / pSize;
}

void ParallelChunks::Run(const std::function<void(qint64)>& work) const { RunEach(pCount, work); }

void ParallelChunks::RunEach(qint64 jobs, const std::function<void(qint64)>& work) const {
  const int count = static_cast<int>(std::min<qint64>(pThreads.Threads(), jobs));
  if (count > 1) {
    ChunkRun run(jobs, work);
    run.Start(count);
    if (run.Started()) {
      run.Wait();
      run.RaiseFirstFailure();
      for (qint64 job0 = 0; job0 < jobs; ++job0) yieldPoint();
      return;
    }
  }
  for (qint64 job0 = 0; job0 < jobs; ++job0) {
    work(job0);
    yieldPoint();
  }
}

void ParallelChunks::RunBeside(int wanted, const std::function<void()>& side, const std::function<void()>& main) {
  if (wanted <= 1) {
    main();
    side();
    return;
  }
  const ThreadBudget::Share share = ThreadBudget::Machine().Take({1, 1});
  std::exception_ptr sideFailure;
  std::thread thread;
  try {
    thread = std::thread([&] {
      try {
        side();
      } catch (...) {
        sideFailure = std::current_exception();
      }
    });
  } catch (const std::system_error&) {
    main();
    side();
    return;
  }
  // Joined however `main` ends: `side` reads what the caller holds.
  struct Join {
    std::thread& thread;
    ~Join() {
      if (thread.joinable()) thread.join();
    }
  } join{thread};
  main();
  thread.join();
  if (sideFailure) std::rethrow_exception(sideFailure);
}
