#pragma once

#include "platform/RuntimeException.h"

// Runs steps (returning bool), answering false for any runtime error they
// raise: the way of the writers that return False instead of raising. The
// termination errors, which are not runtime errors, pass.
template <typename Steps>
bool falseOnRuntimeError(Steps steps) {
  try {
    return steps();
  } catch (const RuntimeException&) {
    return false;
  }
}
