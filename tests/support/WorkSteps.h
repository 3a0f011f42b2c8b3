#pragma once

#include "platform/KillableThread.h"
#include "platform/ThreadBudget.h"

// Counts the steps of work the engine takes on this thread while it lives:
// the yield points its loops pass (every loop over items, lines, members,
// nodes or rows has one, so that a kill is reached soon). The count does not
// depend on how busy the machine is, so a test compares it at two sizes
// where it once compared times. The running thread passes the yield points
// of a worker that is never started, and the test-only kill count is set so
// far ahead that it never strikes; work is kept on one thread, so that the
// count does not depend on how helper threads shared it.
class WorkSteps {
 public:
  WorkSteps() : scope(&worker) {
    ThreadBudget::SetThreadsForTesting(1);
    KillAtYieldPointForTesting(kFar);
  }
  ~WorkSteps() {
    KillAtYieldPointForTesting(0);
    ThreadBudget::SetThreadsForTesting(0);
  }
  WorkSteps(const WorkSteps&) = delete;
  WorkSteps& operator=(const WorkSteps&) = delete;

  // The yield points passed so far.
  qint64 Steps() const { return kFar - YieldPointsBeforeKillForTesting(); }

 private:
  // Never started: only its yield points are passed.
  struct Unstarted : KillableThread {
    void Work() override {}
  };

  static constexpr qint64 kFar = qint64(1) << 60;
  Unstarted worker;
  KillableThread::YieldsOf scope;
};
