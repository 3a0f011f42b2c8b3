#pragma once

#include "platform/ThreadBudget.h"
#include "templates/TemplateNode.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

class TemplateBuildServices;
class zobSourceDocOutput;

// The passes of one loop rendered on several threads, each pass into a text
// and a shard of the output of its own (OutputShard), then, once every pass
// has rendered (the output is only read until then), taken in the loop's
// order: the text appended and the shard committed into the output,
// so that the page and the output end exactly as rendering the passes one
// after the other would leave them. The shards that fit are committed
// together, ahead of their taking, each of the output's tables filled on a
// thread of its own (OutputShard::CommitAll). A pass whose shard no longer fits (an
// earlier pass gave a page name it looked at), or that left its entries
// changed, renders again when it is taken, into the output itself.
//
// A pass that added a type name the output did not know would have changed
// what every later pass sees: taking it raises PassesNeedOneThread, and the
// build renders again on one thread.
class ParallelPasses {
 public:
  // Renders pass `position1` (from 1) into the text with the entries, the
  // output and the services it is given.
  using RenderPass = std::function<void(QString& out, qint64 position1, ItemInfo& info, zobSourceDocOutput* output,
                                        TemplateBuildServices& services)>;

  // Starts rendering passes 1 to count on the share's threads (ThreadsFor),
  // each pass with a copy of the entries as they are now; the share is
  // given back once they have all rendered. The output and the services
  // are only read until the passes are taken; the services give each
  // thread its own (TemplateBuildServices::ForRenderThread).
  ParallelPasses(qint64 count, ThreadBudget::Share threads, const ItemInfo& info, zobSourceDocOutput& output,
                 const TemplateBuildServices& services, RenderPass render);
  // The same, the threads starting the passes in that order (positions
  // from 1, each once), the longest first, so that they end together; the
  // passes are still taken in the loop's order.
  ParallelPasses(qint64 count, ThreadBudget::Share threads, const ItemInfo& info, zobSourceDocOutput& output,
                 const TemplateBuildServices& services, RenderPass render, std::vector<qint64> startOrder);
  // Stops the threads: each finishes the pass it holds.
  ~ParallelPasses();
  ParallelPasses(const ParallelPasses&) = delete;
  ParallelPasses& operator=(const ParallelPasses&) = delete;

  // Appends the pass's text and commits its shard, the first time waiting
  // until every pass has rendered; raises what rendering it raised. Passes
  // are taken in order, each once. A kill of the build stops the wait.
  void TakeInto(QString& out, qint64 position1, ItemInfo& info, TemplateBuildServices& services);

  // The threads for a loop of that many passes, from the budget, up to
  // `wanted`: 1 when parallel rendering would not repay itself.
  static ThreadBudget::Share ThreadsFor(qint64 passes, int wanted);

 private:
  class Run;
  std::unique_ptr<Run> pRun;
};

// Raised when a loop's passes cannot be taken from several threads; the
// build renders again on one.
class PassesNeedOneThread : public std::exception {
 public:
  const char* what() const noexcept override { return "the passes need one thread"; }
};
