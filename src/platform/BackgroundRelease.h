#pragma once

#include <QtGlobal>
#include <memory>

// Destroys objects handed over to it on a thread of its own, one after the
// other in the order they came. A worker whose results are large (a build's
// rendered pages and item model: hundreds of thousands of small objects)
// hands them over instead of freeing them itself, so it ends, and the
// window waiting for it closes, without first going through every free.
//
// What is handed over must own what it frees and touch, while being
// destroyed, nothing another thread may be using; shared objects it refers
// to through std::shared_ptr or Qt's implicit sharing are fine (their counts
// are atomic). New work may start at once: nothing waits for the freeing.
//
// Everything handed over is destroyed before the application object is
// gone, and at the latest when the program's statics are destroyed.
class BackgroundRelease {
 public:
  // Never raises: what cannot be handed over is destroyed by the caller.
  static void Release(std::shared_ptr<const void> object) noexcept;
  template <class T>
  static void Release(std::unique_ptr<T> object) noexcept {
    if (!object) return;
    try {
      Release(std::shared_ptr<const void>(std::move(object)));
    } catch (...) {
      // No room for the shared count: the object is freed here.
    }
  }

  // Gives the system back the memory freed so far that the allocator keeps
  // for reuse, on the releasing thread once what is queued is destroyed:
  // for after a phase that freed much that the next will not take again,
  // whose threads would otherwise take new memory beside it. Not counted
  // as pending; WaitUntilIdle waits for it. Does nothing where the
  // allocator cannot.
  static void ReturnFreedMemory() noexcept;

  // Blocks until everything handed over so far has been destroyed.
  static void WaitUntilIdle();
  // Destroys what is still queued, then ends the thread; the next hand-over
  // starts it again. Runs by itself when the application object is destroyed.
  static void Finish();
  // How many objects are handed over and not yet destroyed.
  static qint64 Pending();
};
