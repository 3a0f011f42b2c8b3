#include "templates/ParallelPasses.h"

#include "pages/OutputShard.h"
#include "markdown/ConversionHook.h"
#include "platform/BackgroundRelease.h"
#include "platform/KillableThread.h"
#include "templates/TemplateBuildServices.h"

#include <QScopeGuard>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr int kMostThreads = 16;
// Below this many passes a loop renders on its own thread: the threads'
// start would cost more than they save.
constexpr qint64 kFewestPasses = 8;

bool SameEntries(const ItemInfo& a, const ItemInfo& b) {
  if (a.count() != b.count()) return false;
  for (qsizetype i = 0; i < a.count(); ++i) {
    const QString* other = b.find(a.keyAt(i));
    if (other == nullptr || *other != a.valueAt(i)) return false;
  }
  return true;
}

}  // namespace

// What the threads of one loop share with the thread that takes the passes.
class ParallelPasses::Run {
 public:
  Run(qint64 count, const ItemInfo& info, zobSourceDocOutput& output, const TemplateBuildServices& services,
      RenderPass render, std::vector<qint64> startOrder = {})
      : count(count),
        startOrder(std::move(startOrder)),
        info(info),
        output(output),
        services(services),
        render(std::move(render)),
        firstBlock(output.ReserveReferenceBlocks(count)),
        passes(static_cast<size_t>(count)),
        worker(KillableThread::Current()) {
    output.StartRememberingNamesGiven();
  }

  ~Run() {
    stopped = true;
    for (std::thread& thread : threads)
      if (thread.joinable()) thread.join();
    // The passes' texts and shards were made on the render threads and are
    // many: they are freed beside the build rather than on its thread.
    BackgroundRelease::Release(std::make_unique<std::vector<Pass>>(std::move(passes)));
  }

  void Start(ThreadBudget::Share given) {
    share = std::move(given);
    // The threads started hold the share; none renders on the taking thread.
    const auto keepStarted = qScopeGuard([this] { share.KeepOnly(static_cast<int>(threads.size())); });
    // Each thread's services are made here, on the thread that owns the
    // build's; without them the passes render as they are taken.
    std::vector<std::unique_ptr<TemplateBuildServices>> own;
    for (int t = 0; t < share.Threads(); ++t) {
      own.push_back(services.ForRenderThread());
      if (!own.back()) return;
    }
    try {
      for (auto& threadServices : own)
        threads.emplace_back([this, held = std::move(threadServices)] { Work(*held); });
    } catch (const std::system_error&) {
      // Fewer threads than asked for; with none, the passes render as they
      // are taken.
    }
  }

  void TakeInto(QString& out, qint64 position1, ItemInfo& takerInfo, TemplateBuildServices& takerServices) {
    // The output is read by every pass until the last has rendered: only
    // then is anything committed into it.
    if (!threads.empty() && !rendered) {
      WaitUntilRendered();
      rendered = true;
      // The threads are done: a loop the passes taken here render may share
      // the cores out again.
      share = ThreadBudget::Share();
      CommitAhead(position1 - 1);
    }
    Pass& pass = passes[static_cast<size_t>(position1 - 1)];
    if (pass.committed) {
      out += pass.text;
      pass.committed = pass.done = false;  // taken; freed with the others when the loop ends
      return;
    }
    TakeAlone(out, position1, pass, takerInfo, takerServices);
    // The output stands as the pass left it: the passes after it that fit
    // into it now are committed ahead again.
    if (rendered) CommitAhead(position1);
  }

 private:
  struct Pass {
    QString text;
    std::unique_ptr<OutputShard> shard;
    std::exception_ptr failure;
    bool entriesKept = false;
    bool done = false;
    bool committed = false;  // its shard is in the output, its text not yet taken
  };

  // A pass that was not committed ahead: rendered here, committed, or
  // rendered again into the output; raises what rendering it raised.
  void TakeAlone(QString& out, qint64 position1, Pass& pass, ItemInfo& takerInfo,
                 TemplateBuildServices& takerServices) {
    if (!pass.done) {  // no thread rendered it: the threads stopped first
      render(out, position1, takerInfo, &output, takerServices);
      return;
    }
    if (pass.failure) std::rethrow_exception(pass.failure);
    if (pass.shard->AddedTypeNames()) throw PassesNeedOneThread();
    if (!pass.entriesKept || !pass.shard->CommitIfFits(output)) {
      pass = Pass();
      render(out, position1, takerInfo, &output, takerServices);
      return;
    }
    out += pass.text;
    pass.done = false;  // taken; freed with the others when the loop ends
  }

  // Commits the passes from `from0` on that would be committed as they are
  // taken, up to the first that would not, before they are taken: together,
  // each of the output's tables on a thread of its own, instead of one
  // after the other on the taking thread.
  void CommitAhead(qint64 from0) {
    std::vector<OutputShard*> shards;
    for (qint64 k = from0; k < count; ++k) {
      const Pass& pass = passes[static_cast<size_t>(k)];
      if (!pass.done || pass.failure || !pass.entriesKept || pass.shard->AddedTypeNames()) break;
      shards.push_back(pass.shard.get());
    }
    OutputShard::ReserveNames(shards, output);
    // Up to the first shard that an earlier one's names keep from fitting.
    for (size_t k = 0; k < shards.size(); ++k) {
      if (!shards[k]->TakeNamesIfFits(output)) {
        shards.resize(k);
        break;
      }
      passes[static_cast<size_t>(from0) + k].committed = true;
    }
    if (shards.empty()) return;
    OutputShard::CommitAll(shards, output);
    yieldPoint();  // a kill stops the commit's threads: the build ends here
  }

  void Work(TemplateBuildServices& threadServices) {
    // A kill of the build reaches the passes here as at the build's own
    // yield points.
    const KillableThread::YieldsOf yields(worker);
    // The converter and its memo belong to the build's thread: a pass that
    // converts Markdown renders the build again on that thread.
    struct NoConversions : mmd::ConversionHook {
      QString Convert(const QString&) override { throw PassesNeedOneThread(); }
    } noConversions;
    const mmd::ScopedConversionHook hook(&noConversions);
    for (;;) {
      const qint64 started = next.fetch_add(1);
      if (started >= count || stopped.load()) break;
      const qint64 index0 = startOrder.empty() ? started : startOrder[static_cast<size_t>(started)] - 1;
      Pass result;
      try {
        result.shard = std::make_unique<OutputShard>(output, firstBlock + index0);
        ItemInfo passInfo = info;
        render(result.text, index0 + 1, passInfo, result.shard.get(), threadServices);
        result.entriesKept = SameEntries(passInfo, info);
      } catch (...) {
        result.failure = std::current_exception();
        // The passes after it are not taken: the failure is raised first.
        stopped = true;
      }
      result.done = true;
      // Nobody waits for a single pass: the taking thread waits for the
      // threads to end.
      std::lock_guard lock(mutex);
      passes[static_cast<size_t>(index0)] = std::move(result);
    }
    {
      std::lock_guard lock(mutex);
      ++ended;
    }
    ready.notify_all();
  }

  // Waits until every thread has stopped, checking for a kill now and then.
  void WaitUntilRendered() {
    std::unique_lock lock(mutex);
    while (ended < threads.size()) {
      ready.wait_for(lock, std::chrono::milliseconds(20));
      if (ended < threads.size() && KillableThread::StopRequestedHere()) {
        stopped = true;
        lock.unlock();
        yieldPoint();  // raises the end of the thread
        lock.lock();
      }
    }
  }

  const qint64 count;
  const std::vector<qint64> startOrder;  // empty: in the loop's order
  const ItemInfo info;
  zobSourceDocOutput& output;
  const TemplateBuildServices& services;
  const RenderPass render;
  const qint64 firstBlock;
  std::vector<Pass> passes;
  KillableThread* const worker;
  ThreadBudget::Share share;  // held by the threads until every pass has rendered
  std::vector<std::thread> threads;
  std::atomic<qint64> next{0};
  std::atomic<bool> stopped{false};
  std::mutex mutex;  // guards the passes' results and the count of threads ended
  std::condition_variable ready;
  size_t ended = 0;
  bool rendered = false;  // every thread has stopped
};

ParallelPasses::ParallelPasses(qint64 count, ThreadBudget::Share threads, const ItemInfo& info,
                               zobSourceDocOutput& output, const TemplateBuildServices& services, RenderPass render)
    : pRun(std::make_unique<Run>(count, info, output, services, std::move(render))) {
  pRun->Start(std::move(threads));
}

ParallelPasses::ParallelPasses(qint64 count, ThreadBudget::Share threads, const ItemInfo& info,
                               zobSourceDocOutput& output, const TemplateBuildServices& services, RenderPass render,
                               std::vector<qint64> startOrder)
    : pRun(std::make_unique<Run>(count, info, output, services, std::move(render), std::move(startOrder))) {
  pRun->Start(std::move(threads));
}

ParallelPasses::~ParallelPasses() = default;

void ParallelPasses::TakeInto(QString& out, qint64 position1, ItemInfo& info, TemplateBuildServices& services) {
  pRun->TakeInto(out, position1, info, services);
}

ThreadBudget::Share ParallelPasses::ThreadsFor(qint64 passes, int wanted) {
  return ThreadBudget::Machine().Take({passes, std::min(wanted, kMostThreads), 1, kFewestPasses});
}
