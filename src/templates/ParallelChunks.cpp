#include "templates/ParallelChunks.h"

#include "platform/KillableThread.h"
#include "platform/ParallelTasks.h"

#include <algorithm>
#include <atomic>
#include <exception>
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
    // Jobs are taken in order, so every job before a failing one has been
    // taken and is worked out; those after it are not needed.
    std::vector<std::exception_ptr> failures(static_cast<size_t>(jobs));
    std::atomic<qint64> firstFailed{jobs};
    RunTasksOnThreads(jobs, count, [&](qsizetype job0) {
      if (job0 > firstFailed.load()) return;
      try {
        work(job0);
      } catch (...) {
        failures[static_cast<size_t>(job0)] = std::current_exception();
        for (qint64 seen = firstFailed.load(); job0 < seen && !firstFailed.compare_exchange_weak(seen, job0);) {
        }
      }
    });
    for (const std::exception_ptr& failure : failures)
      if (failure) std::rethrow_exception(failure);
    for (qint64 job0 = 0; job0 < jobs; ++job0) yieldPoint();
    return;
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
