#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QSocketNotifier;
class QWidget;

// Turns SIGTERM into a call on the event loop: the signal handler only
// writes a byte to a socket pair, and the notifier of the other end runs the
// request, so the application quits the way the user's quit command does.
//
// While modal windows run their own loops, the request waits until they have
// ended: each in turn gets a close request, as from the window manager (a
// window without a close box turns it into its cancel button, and a
// processing window lets its worker stop first); one still open
// kModalPatienceMs after its close request is hidden, unless it ends only
// with its work (a processing window waits for its worker, however long).
// The handler that opened a modal window then goes on from its own loop, and
// the quit closes the windows as it does when no modal window is open.
class TerminateSignal : public QObject {
  Q_OBJECT

 public:
  static constexpr int kModalPatienceMs = 2000;
  // How often the modal windows are looked at while the request waits.
  static constexpr int kLookMs = 50;

  explicit TerminateSignal(std::function<void()> request, QObject* parent = nullptr);
  ~TerminateSignal() override;

 private:
  // Runs the request, or ends the front modal window and looks again soon.
  void Deliver();

  std::function<void()> request;
  QSocketNotifier* notifier = nullptr;
  bool delivering = false;      // a look is scheduled
  QPointer<QWidget> asked;      // the modal window last asked to close
  int waitedMs = 0;             // since it was asked
};
