#include "platform/ParallelTasks.h"

#include "platform/KillableThread.h"
#include "platform/ThreadEndMark.h"

#include <QThread>
#include <atomic>
#include <memory>
#include <vector>

void RunTasksOnThreads(qsizetype count, int threads, const std::function<void(qsizetype index0)>& task) {
  std::atomic<qsizetype> next{0};
  KillableThread* const worker = KillableThread::Current();
  const auto takeTasks = [&] {
    for (;;) {
      if (KillableThread::StopRequestedHere()) return;
      const qsizetype index0 = next.fetch_add(1);
      if (index0 >= count) return;
      task(index0);
    }
  };

  // Helpers get the caller's stack size: the grammars recurse deeply on
  // some inputs, and a worker is given a large stack for that.
  const uint stackSize = QThread::currentThread()->stackSize();
  // Joined however this ends: the tasks use the caller's stack.
  ThreadEndMark helpersEnded;
  struct Joined : std::vector<std::unique_ptr<QThread>> {
    const ThreadEndMark& ended;
    ~Joined() {
      for (const auto& helper : *this) helper->wait();
      ended.Waited();
    }
  } helpers{{}, helpersEnded};
  const qsizetype helperCount = std::min<qsizetype>(threads, count) - 1;
  for (qsizetype i = 0; i < helperCount; ++i) {
    std::unique_ptr<QThread> helper(QThread::create([&] {
      {
        const KillableThread::YieldsOf yields(worker, KillableThread::Counting::Uncounted);
        takeTasks();
      }
      helpersEnded.Ended();
    }));
    if (stackSize != 0) helper->setStackSize(stackSize);
    helper->start();
    helpers.push_back(std::move(helper));
  }
  {
    // Which tasks fall to the caller depends on timing: with helpers its
    // yield points in them go uncounted too.
    const KillableThread::YieldsOf yields(helpers.empty() ? nullptr : worker, KillableThread::Counting::Uncounted);
    takeTasks();
  }
}
