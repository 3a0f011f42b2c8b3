#pragma once

#include "platform/ThreadEndMark.h"

#include <QDeadlineTimer>
#include <QThread>
#include <atomic>

// Gives the running thread a chance to stop. On a KillableThread that has been
// told to stop it raises ThreadEndException; when the application is ending
// it raises EndException there. On any other thread (the main thread) it does
// nothing: engine code never runs the event loop from inside its work.
void yieldPoint();

// Tells every running KillableThread that the application is ending; their
// next yieldPoint() raises EndException.
void requestApplicationEnd();
void clearApplicationEnd();  // for tests
bool isApplicationEnding();

// For tests only: from this call on, yield points reached on worker threads
// are counted, and the worker that reaches the n-th is killed there, as if
// Kill() had come just before it. 0 (the default) turns the count off; off,
// it costs yieldPoint() one relaxed atomic load.
void KillAtYieldPointForTesting(qint64 n);
// The yield points still to come before that kill: 0 once it has struck or
// when the count is off, so a positive value after a run means the run ended
// before reaching the n-th.
qint64 YieldPointsBeforeKillForTesting();

// A worker thread that runs Work() on its own stack and can be killed from
// outside. A kill takes effect at the worker's next yieldPoint() and unwinds
// the work by ThreadEndException, which passes every RuntimeException handler.
class KillableThread : public QThread {
 public:
  explicit KillableThread(QObject* parent = nullptr) : QThread(parent) {}

  // Asks the worker to stop at its next yieldPoint(); returns at once.
  void Kill() { pKillRequested = true; }
  bool KillRequested() const { return pKillRequested; }

  // How the last run ended.
  bool EndedByKill() const { return pEndedByKill; }
  bool EndedByApplicationEnd() const { return pEndedByApplicationEnd; }
  // Whether the run's results are to be dropped: a kill was asked (even
  // one that came after the work's last yield point), or the run ended by
  // a kill or the application's end.
  bool WasKilled() const { return pKillRequested || pEndedByKill || pEndedByApplicationEnd; }

  // QThread::wait(), after which what the worker did is seen as done by a
  // ThreadSanitizer build too (ThreadEndMark). Named as Qt names it, so
  // that every wait for a worker is one of these.
  bool wait(QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));
  bool wait(unsigned long milliseconds);

  // The worker whose yield points the running thread passes; none on the
  // main thread.
  static KillableThread* Current();
  // Whether the running thread's next yieldPoint() would raise, without
  // passing one (a wait that is no step of the work).
  static bool StopRequestedHere();
  // For its lifetime the running thread (a helper of a worker) passes the
  // worker's yield points: a kill of the worker stops it too. Nothing for
  // no worker. Uncounted, they stop on a kill but are left out of the
  // test-only count, which then does not depend on how the helpers ran.
  enum class Counting { Counted, Uncounted };
  class YieldsOf {
   public:
    explicit YieldsOf(KillableThread* worker, Counting counting = Counting::Counted);
    ~YieldsOf();
    YieldsOf(const YieldsOf&) = delete;
    YieldsOf& operator=(const YieldsOf&) = delete;

   private:
    KillableThread* pBefore;
    bool pUncountedBefore;
  };

 protected:
  // The work of the thread; runs on the worker.
  virtual void Work() = 0;

 private:
  void run() final;

  std::atomic<bool> pKillRequested{false};
  std::atomic<bool> pEndedByKill{false};
  std::atomic<bool> pEndedByApplicationEnd{false};
  ThreadEndMark pRunEnded;
};
