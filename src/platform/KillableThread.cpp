#include "platform/KillableThread.h"

#include "platform/RuntimeException.h"

#include <QtGlobal>
#include <limits>

namespace {
thread_local KillableThread* tCurrentWorker = nullptr;
thread_local bool tUncounted = false;  // the running thread's yield points are left out of the count
std::atomic<bool> gApplicationEnding{false};
std::atomic<qint64> gYieldPointsBeforeKill{0};  // the test-only kill count; 0 is off

// Counts one yield point of the worker; kills it at the last one. Never goes
// below 0, so two workers cannot count past the kill.
[[gnu::noinline]] void countTowardsKill(KillableThread* worker) {
  qint64 left = gYieldPointsBeforeKill.load();
  while (left > 0 && !gYieldPointsBeforeKill.compare_exchange_weak(left, left - 1)) {
  }
  if (left == 1) worker->Kill();
}
}  // namespace

void yieldPoint() {
  KillableThread* worker = tCurrentWorker;
  if (worker == nullptr) return;
  if (gYieldPointsBeforeKill.load(std::memory_order_relaxed) != 0 && !tUncounted) countTowardsKill(worker);
  if (worker->KillRequested()) throw ThreadEndException();
  if (gApplicationEnding) throw EndException();
}

KillableThread* KillableThread::Current() { return tCurrentWorker; }

bool KillableThread::StopRequestedHere() {
  const KillableThread* worker = tCurrentWorker;
  return worker != nullptr && (worker->KillRequested() || gApplicationEnding);
}

KillableThread::YieldsOf::YieldsOf(KillableThread* worker, Counting counting)
    : pBefore(tCurrentWorker), pUncountedBefore(tUncounted) {
  if (worker == nullptr) return;
  tCurrentWorker = worker;
  tUncounted = counting == Counting::Uncounted;
}

KillableThread::YieldsOf::~YieldsOf() {
  tCurrentWorker = pBefore;
  tUncounted = pUncountedBefore;
}

void requestApplicationEnd() { gApplicationEnding = true; }
void clearApplicationEnd() { gApplicationEnding = false; }
bool isApplicationEnding() { return gApplicationEnding; }

void KillAtYieldPointForTesting(qint64 n) { gYieldPointsBeforeKill = n > 0 ? n : 0; }
qint64 YieldPointsBeforeKillForTesting() { return gYieldPointsBeforeKill; }

void KillableThread::run() {
  pEndedByKill = false;
  pEndedByApplicationEnd = false;
  tCurrentWorker = this;
  try {
    Work();
  } catch (const ThreadEndException&) {
    pEndedByKill = true;
  } catch (const EndException&) {
    pEndedByApplicationEnd = true;
  } catch (const std::exception& e) {
    // An error must never escape a thread's run(): that would end the program.
    qWarning("worker thread ended by an unhandled error: %s", e.what());
  }
  tCurrentWorker = nullptr;
  pRunEnded.Ended();
}

bool KillableThread::wait(QDeadlineTimer deadline) {
  if (!QThread::wait(deadline)) return false;
  pRunEnded.Waited();
  return true;
}

bool KillableThread::wait(unsigned long milliseconds) {
  // As QThread's own: the largest value waits for ever.
  if (milliseconds == std::numeric_limits<unsigned long>::max()) return wait();
  return wait(QDeadlineTimer(static_cast<qint64>(milliseconds)));
}
