#include "app/TerminateSignal.h"

#include "platform/Guard.h"

#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int gSignalSockets[2] = {-1, -1};

void OnTerminate(int) {
  const char byte = 1;
  // Only async-signal-safe calls here.
  [[maybe_unused]] const ssize_t written = ::write(gSignalSockets[0], &byte, 1);
}

}  // namespace

TerminateSignal::TerminateSignal(std::function<void()> request, QObject* parent)
    : QObject(parent), request(std::move(request)) {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gSignalSockets) != 0) return;
  notifier = new QSocketNotifier(gSignalSockets[1], QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, [this] {
    char byte = 0;
    [[maybe_unused]] const ssize_t got = ::read(gSignalSockets[1], &byte, 1);
    Guard::Run(this->request);
  });
  struct sigaction action = {};
  action.sa_handler = OnTerminate;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
}

TerminateSignal::~TerminateSignal() {
  ::signal(SIGTERM, SIG_DFL);
  for (int& socket : gSignalSockets) {
    if (socket >= 0) ::close(socket);
    socket = -1;
  }
}
