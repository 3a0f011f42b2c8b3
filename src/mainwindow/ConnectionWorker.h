#pragma once

#include "platform/KillableThread.h"

#include <exception>
#include <functional>

// One piece of the main window's database work (storing a reviewed rescan,
// writing a set's selection) run on a thread of its own over the window's
// connection, which is opened serialized, so the main thread keeps serving
// its event loop meanwhile. What the work raises is kept and raised again
// on the main thread, where the command that started it reports it as it
// would have reported it there.
class ConnectionWorker : public KillableThread {
 public:
  // Its stack is the rescan thread's size: the work walks the same records.
  explicit ConnectionWorker(std::function<void()> work);

  // Once the thread has finished: raises what the work raised, if anything.
  void RethrowFailure();

 protected:
  void Work() override;

 private:
  std::function<void()> pWork;
  std::exception_ptr pFailure;
};
