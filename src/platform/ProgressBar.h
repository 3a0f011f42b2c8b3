#pragma once

#include <QtGlobal>

// What the progress driver needs of a progress-bar control, so engine code
// can report progress without depending on widgets. The toolkit adapts its
// bar widget to it; tests record the calls.
class ProgressBar {
 public:
  // A destroyed bar is no longer registered with the progress driver, even
  // when an error skipped the unregistering.
  virtual ~ProgressBar();

  virtual void SetValue(qint64 value) = 0;
  // A maximum of 0 shows a busy bar without a known total.
  virtual void SetMaximum(qint64 maximum) = 0;
  virtual void SetVisible(bool visible) = 0;
  // Draws the bar at once, not when the event loop next runs: the caller
  // may keep the thread busy in its own loop.
  virtual void RedrawNow() = 0;
};
