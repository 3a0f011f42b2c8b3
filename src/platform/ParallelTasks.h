#pragma once

#include <QtGlobal>
#include <functional>

// Runs task(0) to task(count - 1), each once, on up to `threads` threads,
// the calling thread among them, and returns once every thread has stopped.
// The helpers pass the caller's yield points uncounted (KillableThread::
// YieldsOf), so a kill of the worker reaches them too while the test-only
// count sees only the caller's; after a kill no thread starts another task,
// and the caller's own next yieldPoint() raises. A task must catch what
// it raises: what escapes one ends the program. Tasks run in no set order.
void RunTasksOnThreads(qsizetype count, int threads, const std::function<void(qsizetype index0)>& task);
