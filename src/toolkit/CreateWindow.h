#pragma once

#include <memory>
#include <utility>

// Makes a window ready for its caller: constructs it, then runs its open
// event (which opens the toolkit controls it holds, raises the window's own
// Open and fits the window to its screen), all before the caller's first
// call, as callers create, fill, show and read their dialogs.
template <typename Window, typename... Args>
std::unique_ptr<Window> CreateWindow(Args&&... args) {
  auto window = std::make_unique<Window>(std::forward<Args>(args)...);
  window->Open();
  return window;
}
