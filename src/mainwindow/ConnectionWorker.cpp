#include "mainwindow/ConnectionWorker.h"

#include "changes/BuildChangeListThread.h"

#include <utility>

ConnectionWorker::ConnectionWorker(std::function<void()> work) : pWork(std::move(work)) {
  setStackSize(BuildChangeListThread::kStackSize);
}

void ConnectionWorker::RethrowFailure() {
  if (pFailure) std::rethrow_exception(std::exchange(pFailure, nullptr));
}

void ConnectionWorker::Work() {
  try {
    pWork();
  } catch (...) {
    // Every kind alike, the termination errors too: the main thread decides.
    pFailure = std::current_exception();
  }
}
