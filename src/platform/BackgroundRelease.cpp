#include "platform/BackgroundRelease.h"

#include "platform/ThreadBudget.h"

#include <QCoreApplication>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Frees below the priority of the threads doing the user's work.
constexpr int kNiceSteps = 5;

class Releaser {
 public:
  ~Releaser() { Finish(); }

  void Add(std::shared_ptr<const void> object) {
    std::unique_lock lock(mutex);
    if (!Running()) {
      // Finish() is waiting for the thread, or none could be had: the
      // caller frees it itself.
      lock.unlock();
      object.reset();
      return;
    }
    try {
      queue.push_back(object);
    } catch (...) {
      lock.unlock();
      object.reset();
      return;
    }
    object.reset();  // the queue holds it now
    wake.notify_one();
  }

  // Gives freed memory back once the queue is empty; asked again before
  // then, it does so once.
  void AddTrim() {
    std::unique_lock lock(mutex);
    // Without the thread the memory stays with the allocator.
    if (!Running()) return;
    trimWanted = true;
    wake.notify_one();
  }

  void WaitUntilIdle() {
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return queue.empty() && !freeing && !trimWanted && !trimming; });
  }

  void Finish() {
    std::thread ending;
    {
      std::unique_lock lock(mutex);
      if (!thread.joinable()) return;
      finishing = true;
      ending = std::move(thread);
    }
    wake.notify_one();
    ending.join();
    std::unique_lock lock(mutex);
    finishing = false;
  }

  qint64 Pending() {
    std::unique_lock lock(mutex);
    return static_cast<qint64>(queue.size()) + (freeing ? 1 : 0);
  }

 private:
  // Whether the thread takes new work, started if need be; called locked.
  bool Running() {
    if (!finishing && !thread.joinable()) Start();
    return !finishing && thread.joinable();
  }

  void Start() {
    try {
      thread = std::thread([this] { Loop(); });
    } catch (...) {
      return;  // no thread to be had: Add() frees the object itself
    }
    // The application object's end waits for the queue, while every static
    // the destructors might touch is still alive.
    QCoreApplication* application = QCoreApplication::instance();
    if (application && application != finishedBy) {
      finishedBy = application;
      qAddPostRoutine(&BackgroundRelease::Finish);
    }
  }

  void Loop() {
#ifdef Q_OS_LINUX
    // On Linux the nice value belongs to the calling thread alone.
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, 0);
    if (errno == 0) setpriority(PRIO_PROCESS, 0, nice + kNiceSteps);
#endif
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [this] { return !queue.empty() || trimWanted || finishing; });
      if (!queue.empty()) {
        std::shared_ptr<const void> object = std::move(queue.front());
        queue.pop_front();
        freeing = true;
        Unlocked(lock, [&object] { object.reset(); });
        freeing = false;
      } else if (finishing) {
        return;
      } else {
        trimWanted = false;
        trimming = true;
        Unlocked(lock, [] { TrimFreedMemory(); });
        trimming = false;
      }
      if (queue.empty() && !trimWanted) idle.notify_all();
    }
  }

  // Does the work with the lock let go, on a core of the thread budget:
  // what the parts that start meanwhile share out leaves it one.
  template <class Work>
  static void Unlocked(std::unique_lock<std::mutex>& lock, Work work) {
    lock.unlock();
    {
      const ThreadBudget::Share core = ThreadBudget::Machine().TakeOwnThread();
      work();
    }
    lock.lock();
  }

  static void TrimFreedMemory() {
#ifdef __GLIBC__
    // Each thread's arena keeps what it freed; trimming returns the free
    // pages of every arena, however scattered.
    malloc_trim(0);
#endif
  }

  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::deque<std::shared_ptr<const void>> queue;
  std::thread thread;
  bool freeing = false;
  bool trimWanted = false;
  bool trimming = false;
  bool finishing = false;
  const QCoreApplication* finishedBy = nullptr;  // the application whose end calls Finish()
};

Releaser& Shared() {
  static Releaser releaser;
  return releaser;
}

}  // namespace

void BackgroundRelease::Release(std::shared_ptr<const void> object) noexcept {
  if (object) Shared().Add(std::move(object));
}

void BackgroundRelease::ReturnFreedMemory() noexcept {
#ifdef __GLIBC__
  Shared().AddTrim();
#endif
}

void BackgroundRelease::WaitUntilIdle() { Shared().WaitUntilIdle(); }
void BackgroundRelease::Finish() { Shared().Finish(); }
qint64 BackgroundRelease::Pending() { return Shared().Pending(); }
