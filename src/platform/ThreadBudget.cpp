/*
 * Counts the threads in use in one atomic, which Take and TakeOwnThread raise and the Share they
 * return lowers again. A Share keeps a plain pointer to its budget, so the budget must outlive it.
 * The count can pass the number of cores, because a part gets one thread even when none is left.
 */
#include "platform/ThreadBudget.h"

#include <QThread>
#include <algorithm>
#include <utility>

namespace {
std::atomic<int> gThreadsForTesting{0};
}  // namespace

// The share moved from becomes one thread holding nothing, so its destructor takes nothing off the
// count.
ThreadBudget::Share::Share(Share&& other) noexcept
    : pBudget(std::exchange(other.pBudget, nullptr)),
      pThreads(std::exchange(other.pThreads, 1)),
      pHeld(std::exchange(other.pHeld, 0)) {}

ThreadBudget::Share& ThreadBudget::Share::operator=(Share&& other) noexcept {
  if (this != &other) {
    GiveBack();
    pBudget = std::exchange(other.pBudget, nullptr);
    pThreads = std::exchange(other.pThreads, 1);
    pHeld = std::exchange(other.pHeld, 0);
  }
  return *this;
}

void ThreadBudget::Share::KeepOnly(int threads) {
  // With 4 held, KeepOnly(0) gives all 4 back yet leaves one thread to run on; a number above 4
  // changes nothing.
  const int kept = std::clamp(threads, 0, pHeld);
  if (pBudget != nullptr) pBudget->pHeld -= pHeld - kept;
  pHeld = kept;
  pThreads = std::clamp(threads, 1, pThreads);
}

void ThreadBudget::Share::GiveBack() {
  if (pBudget != nullptr) pBudget->pHeld -= pHeld;
  pBudget = nullptr;
  pHeld = 0;
  pThreads = 1;
}

ThreadBudget::ThreadBudget(int cores) : pCores(std::max(1, cores)) {}

ThreadBudget& ThreadBudget::Machine() {
  // Qt counts the cores the process may run on (its affinity), not the
  // machine's: a process held to two cores shares two.
  // Never destroyed: threads that outlive the statics (BackgroundRelease's)
  // still give their shares back.
  static ThreadBudget* const machine = new ThreadBudget(QThread::idealThreadCount());
  return *machine;
}

ThreadBudget::Share ThreadBudget::Take(const Work& work) {
  const qint64 items = std::max<qint64>(1, work.items);
  if (const int forced = gThreadsForTesting.load(); forced > 0) {
    const int threads = static_cast<int>(std::min<qint64>(forced, items));
    pHeld += threads;
    return Share(this, threads);
  }
  const qint64 perThread = std::max<qint64>(1, work.perThread);
  const int most = std::clamp(work.most, 1, pCores);
  // With 8 cores, 100 items at 10 a thread and a ceiling of 6, worth is 6; if 5 are held, the loop
  // grants 3.
  const int worth = work.items < work.fewest ? 1 : static_cast<int>(std::clamp<qint64>(items / perThread, 1, most));
  int held = pHeld.load();
  int threads = 1;
  // A failed exchange reloads held, so the share is worked out again from the current count.
  do {
    threads = std::clamp(pCores - held, 1, worth);
  } while (!pHeld.compare_exchange_weak(held, held + threads));
  return Share(this, threads);
}

ThreadBudget::Share ThreadBudget::TakeOwnThread() {
  ++pHeld;
  return Share(this, 1);
}

void ThreadBudget::SetThreadsForTesting(int threads) { gThreadsForTesting = threads; }
