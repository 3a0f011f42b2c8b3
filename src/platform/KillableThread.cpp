#include "platform/KillableThread.h"

#include "platform/RuntimeException.h"

#include <QtGlobal>

namespace {
thread_local KillableThread* tCurrentWorker = nullptr;
std::atomic<bool> gApplicationEnding{false};
}  // namespace

void yieldPoint() {
  KillableThread* worker = tCurrentWorker;
  if (worker == nullptr) return;
  if (worker->KillRequested()) throw ThreadEndException();
  if (gApplicationEnding) throw EndException();
}

void requestApplicationEnd() { gApplicationEnding = true; }
void clearApplicationEnd() { gApplicationEnding = false; }
bool isApplicationEnding() { return gApplicationEnding; }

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
}
