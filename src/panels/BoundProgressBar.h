#pragma once

class ProgressBar;

// Binds a bar as the shared progress bar for its lifetime, so it is unbound
// on every road out, exceptions included.
class BoundProgressBar {
 public:
  explicit BoundProgressBar(ProgressBar* bar);
  ~BoundProgressBar();
  BoundProgressBar(const BoundProgressBar&) = delete;
  BoundProgressBar& operator=(const BoundProgressBar&) = delete;
};
