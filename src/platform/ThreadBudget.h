#pragma once

#include <QtGlobal>
#include <atomic>

// The one place the parallel parts of the program ask how many threads they
// may run on. The cores are counted once; a part takes a share of them when
// it starts and gives it back when it ends, so that parts running at the
// same time (a build's pages rendering while their empty files are made)
// split the cores between them instead of each taking all of them. First
// come, first served: a part gets what its work is worth, within its own
// ceiling and what the others leave, and never less than one thread.
class ThreadBudget {
 public:
  // What a part's work is worth: one thread for every `perThread` items, at
  // most `most`, and one thread alone below `fewest` items, where more would
  // not repay their start.
  struct Work {
    qint64 items = 0;
    int most = 1;
    qint64 perThread = 1;
    qint64 fewest = 0;
  };

  // Threads a part runs on, held from its budget until the share is
  // destroyed. A share made empty is one thread that holds nothing: the
  // caller's own, for work the budget does not count.
  class Share {
   public:
    Share() = default;
    Share(Share&& other) noexcept;
    Share& operator=(Share&& other) noexcept;
    Share(const Share&) = delete;
    Share& operator=(const Share&) = delete;
    ~Share() { GiveBack(); }

    int Threads() const { return pThreads; }
    // The part runs on fewer threads than it was given (it could start no
    // more, or has fewer items): it holds that many from now on, and never
    // has fewer than one thread to run on.
    void KeepOnly(int threads);

   private:
    friend class ThreadBudget;
    Share(ThreadBudget* budget, int threads) : pBudget(budget), pThreads(threads), pHeld(threads) {}
    void GiveBack();

    ThreadBudget* pBudget = nullptr;
    int pThreads = 1;
    int pHeld = 0;
  };

  explicit ThreadBudget(int cores);
  ThreadBudget(const ThreadBudget&) = delete;
  ThreadBudget& operator=(const ThreadBudget&) = delete;

  // The process's budget: the cores the process may run on, counted once.
  static ThreadBudget& Machine();

  int Cores() const { return pCores; }
  // How many threads the shares taken and not given back hold.
  int Held() const { return pHeld.load(); }

  Share Take(const Work& work);
  // The one thread of a part that runs on a thread of its own whatever the
  // others hold (it has no other way to do its work): it counts towards
  // what the parts that start after it find held.
  Share TakeOwnThread();

  // For tests: from now on every Take gives this many threads, as many as
  // there are items at most, whatever the work is worth, the part's
  // ceiling, the cores or what is held; 0 goes back to sharing the cores.
  static void SetThreadsForTesting(int threads);

 private:
  const int pCores;
  std::atomic<int> pHeld{0};
};
