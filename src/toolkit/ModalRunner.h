#pragma once

#include <functional>

class QDialog;
class QWidget;

// Every modal show goes through here. Normally a run shows the window and
// returns when it is hidden or closed. While scripted (tests), each run
// hands its shown window to the next script instead of waiting for a person;
// the script fills and presses it and ends the run by hiding it. Runs nest:
// a run started inside another takes the next script and ends first.
namespace ModalRunner {

using Script = std::function<void(QDialog& shown)>;

// Shows the window modally; returns its dialog result once it is hidden.
// When the run was ended by an EndException, raises it again here. A
// window of the dialog base must have been opened (CreateWindow); while
// scripted, one that was not ends the program.
int Run(QDialog& window);

// Queues a script for a coming run, first queued first used, and turns
// scripting on. A scripted run with no script left hides its window at once.
void AddScript(Script script);
// Drops any scripts left and shows windows for a person again.
void EndScripting();
bool IsScripted();
int PendingScripts();

// Whether a run has not yet returned. A window's loop goes on dispatching
// the events already due after the window is hidden, so while this is true
// the code that opened the window has not yet gone on, even when no modal
// window is shown.
bool IsRunning();

// A modal window that, asked to close, first stops work that is still
// running (a worker thread) and closes only once it has: whoever ends the
// program from outside must wait for it rather than hide it.
void MarkEndsWithItsWork(QWidget& window);
bool EndsWithItsWork(const QWidget& window);

}  // namespace ModalRunner
