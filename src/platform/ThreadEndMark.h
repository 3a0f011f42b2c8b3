#pragma once

#include <atomic>

// What threads did before they ended, seen as done by the thread that waited
// for their end: each thread marks its end as its very last step, and the
// waiter reads the marks once its wait is over (a release and an acquire).
// QThread::wait() orders the two already, but through a lock inside Qt's
// library, which a ThreadSanitizer build cannot see into; with the marks it
// sees the order the program has, so a report it makes is a race of ours.
class ThreadEndMark {
 public:
  // The ending thread's last step.
  void Ended() noexcept { ended.fetch_add(1, std::memory_order_release); }
  // The waiter's first step after the wait for every marking thread.
  void Waited() const noexcept { static_cast<void>(ended.load(std::memory_order_acquire)); }

 private:
  std::atomic<int> ended{0};
};
