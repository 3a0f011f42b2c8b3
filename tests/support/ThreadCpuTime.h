#pragma once

#include <ctime>

// The processor time of the calling thread, in seconds. Scaling tests time
// work with it rather than with the wall clock: other work on a busy machine
// slows a run's wall time far more than its own time.
inline double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}
