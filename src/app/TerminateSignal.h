#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

// Turns SIGTERM into a call on the event loop: the signal handler only
// writes a byte to a socket pair, and the notifier of the other end runs the
// request, so the application quits the way the user's quit command does.
class TerminateSignal : public QObject {
  Q_OBJECT

 public:
  explicit TerminateSignal(std::function<void()> request, QObject* parent = nullptr);
  ~TerminateSignal() override;

 private:
  std::function<void()> request;
  QSocketNotifier* notifier = nullptr;
};
