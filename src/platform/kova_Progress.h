#pragma once

#include <QtGlobal>

class ProgressBar;

// Drives the one shared progress bar that a window has registered, for work
// that knows nothing about windows. Every call but SetBar does nothing while
// no bar is registered, and also when it comes from a thread other than the
// one that registered the bar: a control is only ever touched on its own
// thread. The value is always set before the maximum, and numbers pass
// through unchanged.
namespace kova_Progress {

// Registers the bar (not owned), replacing any earlier one; nullptr
// unregisters.
void SetBar(ProgressBar* bar);
// Ends the registration when the bar is the registered one; called as the
// bar is destroyed, so later calls do nothing, as with no bar.
void ForgetBar(ProgressBar* bar);

void ShowBar(qint64 value, qint64 maximum);  // value, maximum, visible, redraw
void SetValues(qint64 value, qint64 maximum);  // value, maximum, redraw
void SetValue(qint64 value);                   // value, redraw
void HideBar();                                // invisible, redraw

}  // namespace kova_Progress
