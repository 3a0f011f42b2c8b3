#include "platform/kova_Progress.h"

#include "platform/ProgressBar.h"

#include <QThread>
#include <atomic>

namespace {

// Atomic, as a worker thread may ask while the main thread registers.
std::atomic<ProgressBar*> gBar{nullptr};
std::atomic<QThread*> gBarThread{nullptr};  // the thread that registered the bar

// The registered bar, when the caller runs on the bar's thread.
ProgressBar* bar() {
  ProgressBar* registered = gBar;
  return registered != nullptr && QThread::currentThread() == gBarThread ? registered : nullptr;
}

}  // namespace

namespace kova_Progress {

void SetBar(ProgressBar* bar) {
  gBarThread = bar != nullptr ? QThread::currentThread() : nullptr;
  gBar = bar;
}

void ForgetBar(ProgressBar* bar) {
  ProgressBar* expected = bar;
  if (gBar.compare_exchange_strong(expected, nullptr)) gBarThread = nullptr;
}

void ShowBar(qint64 value, qint64 maximum) {
  if (ProgressBar* shown = bar()) {
    shown->SetValue(value);
    shown->SetMaximum(maximum);
    shown->SetVisible(true);
    shown->RedrawNow();
  }
}

void SetValues(qint64 value, qint64 maximum) {
  if (ProgressBar* shown = bar()) {
    shown->SetValue(value);
    shown->SetMaximum(maximum);
    shown->RedrawNow();
  }
}

void SetValue(qint64 value) {
  if (ProgressBar* shown = bar()) {
    shown->SetValue(value);
    shown->RedrawNow();
  }
}

void HideBar() {
  if (ProgressBar* shown = bar()) {
    shown->SetVisible(false);
    shown->RedrawNow();
  }
}

}  // namespace kova_Progress
