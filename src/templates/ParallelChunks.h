#pragma once

#include "platform/ThreadBudget.h"

#include <QtGlobal>
#include <algorithm>
#include <functional>

// Work over a run of items (a source's elements) that is cut into chunks
// that do not depend on each other, each worked out on one of several
// threads into a result of its own, which the caller then joins in the
// chunks' order, so that the whole comes out as one loop over the items
// would make it, however many threads there were.
//
// The chunks run through RunTasksOnThreads, the calling thread (the
// build's) among the threads: a kill of the build starts no further chunk,
// and the yield points the work passes go uncounted. Once they are done the
// calling thread passes one yield point per chunk, as it does between the
// chunks when it works them out alone.
class ParallelChunks {
 public:
  // The threads for work over that many items, from the budget, up to
  // `wanted`: 1 when threads would not repay their start, and always when
  // `wanted` is 1.
  static ThreadBudget::Share ThreadsFor(qint64 items, int wanted);

  // The items cut into chunks for the share's threads; the share is held
  // until the chunks are destroyed.
  ParallelChunks(qint64 items, ThreadBudget::Share threads);

  qint64 Count() const { return pCount; }
  // The items of chunk `chunk0` (from 0): first0 .. end0 - 1.
  qint64 First(qint64 chunk0) const { return chunk0 * pSize; }
  qint64 End(qint64 chunk0) const { return std::min(pItems, (chunk0 + 1) * pSize); }

  // Calls work(chunk0) once for each chunk, on the share's threads, or in
  // order on the calling thread when it has one. Raises the failure of the
  // first chunk that failed, once every thread has stopped; after a kill of
  // the build no chunk starts and the calling thread's next yield point
  // raises.
  void Run(const std::function<void(qint64 chunk0)>& work) const;
  // The same for `jobs` jobs of another kind (one per group of the
  // results, say) on the same threads: work(job0) for each job.
  void RunEach(qint64 jobs, const std::function<void(qint64 job0)>& work) const;

  // Runs `side` on a thread of its own (one more from the budget) while the
  // calling thread runs `main`, then waits for `side`; raises what `main`
  // raised, else what `side` did. Both run on the calling thread, `side`
  // after `main`, when `wanted` is 1 or no thread can be started. Only
  // `main` passes yield points.
  static void RunBeside(int wanted, const std::function<void()>& side, const std::function<void()>& main);

 private:
  ThreadBudget::Share pThreads;
  qint64 pItems;
  qint64 pSize;
  qint64 pCount;
};
