#include "app/TerminateSignal.h"

#include "platform/Guard.h"
#include "platform/SystemCalls.h"
#include "toolkit/ModalRunner.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

namespace {

int gSignalSockets[2] = {-1, -1};

void OnTerminate(int) {
  const char byte = 1;
  // Only async-signal-safe calls here.
  [[maybe_unused]] const qint64 written = SystemCalls::Write(gSignalSockets[0], &byte, 1);
}

}  // namespace

TerminateSignal::TerminateSignal(std::function<void()> request, QObject* parent)
    : QObject(parent), request(std::move(request)) {
  if (!SystemCalls::MakeSocketPair(gSignalSockets)) return;
  notifier = new QSocketNotifier(gSignalSockets[1], QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, [this] {
    char byte = 0;
    [[maybe_unused]] const qint64 got = SystemCalls::Read(gSignalSockets[1], &byte, 1);
    // A second signal while the first waits for modal windows changes nothing.
    Guard::Run([this] {
      if (!delivering) Deliver();
    });
  });
  SystemCalls::HandleTerminateRequests(OnTerminate);
}

TerminateSignal::~TerminateSignal() {
  SystemCalls::EndOnTerminateRequests();
  for (int& socket : gSignalSockets) {
    if (socket >= 0) SystemCalls::Close(socket);
    socket = -1;
  }
}

void TerminateSignal::Deliver() {
  delivering = false;
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal && !ModalRunner::IsRunning()) {
    asked = nullptr;
    request();
    return;
  }
  // Asked from inside the modal window's own loop, the quit would close the
  // windows under the handler that opened it, and a window that answers a
  // close request with its cancel button would stop the quit. That holds
  // too in the last turn of the loop of a window just hidden: the handler
  // has not yet gone on.
  delivering = true;
  QTimer::singleShot(kLookMs, this, [this] { Guard::Run([this] { Deliver(); }); });
  if (!modal) return;
  if (modal != asked) {
    asked = modal;
    waitedMs = 0;
    modal->close();
  } else if ((waitedMs += kLookMs) >= kModalPatienceMs && !ModalRunner::EndsWithItsWork(*modal)) {
    modal->hide();
  }
}
