#include "dialogs/win_Processing.h"

#include "platform/Guard.h"
#include "platform/KillableThread.h"
#include "toolkit/ModalRunner.h"
#include "toolkit/ProgressBar.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

QPointer<win_Processing> gShared;

bool IsRunning(const KillableThread* thread) { return thread != nullptr && thread->isRunning(); }

// Waits for a thread told to stop until it has finished, serving events
// meanwhile (the worker may need the main thread, as for a message box).
void WaitUntilFinished(KillableThread& thread) {
  if (!thread.isRunning()) return;
  QEventLoop loop;
  QObject::connect(&thread, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
  if (thread.isRunning()) loop.exec();
}

}  // namespace

win_Processing& win_Processing::Shared() {
  if (!gShared || gShared->closed) {
    gShared = new win_Processing();
    gShared->Open();
  }
  return *gShared;
}

win_Processing::win_Processing() {
  setWindowTitle(QStringLiteral("Processing"));
  SetPlacement(ScreenFit::Placement::SystemDefault);
  SetHasCloseBox(false);
  // Closing means cancelling: the window goes once the worker has stopped.
  ModalRunner::MarkEndsWithItsWork(*this);
  setFixedSize(600, 146);

  ProgressBar1 = new toolkit::ProgressBar(this);
  ProgressBar1->setGeometry(20, 50, 560, 20);
  ProgressBar1->SetMaximum(0);
  ProgressBar1->SetValue(0);

  b_Cancel = new QPushButton(QStringLiteral("Cancel"), this);
  b_Cancel->setGeometry(500, 106, 80, 20);
  b_Cancel->setAutoDefault(false);
  connect(b_Cancel, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Cancel_Action(); }); });
}

win_Processing::~win_Processing() {
  // Never leave a thread running behind its watcher.
  if (IsRunning(pThread.get())) {
    pThread->Kill();
    pThread->wait();
  }
}

void win_Processing::Setup(std::shared_ptr<KillableThread> thread) {
  // No poll may close the window while the old thread is being waited for.
  if (pWaitTimer) pWaitTimer->stop();
  if (pThread) {
    std::shared_ptr<KillableThread> old = std::move(pThread);
    old->Kill();
    WaitUntilFinished(*old);
  }
  if (pWaitTimer) {
    pWaitTimer->deleteLater();
    pWaitTimer = nullptr;
  }
  pStarted = false;
  b_Cancel->setEnabled(true);
  if (thread) pThread = std::move(thread);
}

void win_Processing::showEvent(QShowEvent* event) {
  kova_VazorOvaruWindow::showEvent(event);
  // A window manager may never activate the window, so the first show
  // starts the polling as well.
  Event_Activate();
}

bool win_Processing::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) Event_Activate();
  return kova_VazorOvaruWindow::event(event);
}

void win_Processing::Event_Activate() {
  if (pStarted) return;
  pStarted = true;
  auto* timer = new QTimer(this);
  timer->setInterval(kPollMilliseconds);
  timer->setSingleShot(false);
  connect(timer, &QTimer::timeout, this, [this, timer] { Guard::Run([this, timer] { CheckThread(timer); }); });
  pWaitTimer = timer;
  timer->start();
}

void win_Processing::CheckThread(QTimer* timer) {
  if (IsRunning(pThread.get())) return;
  if (timer) timer->stop();
  if (pWaitTimer && pWaitTimer != timer) pWaitTimer->stop();
  if (pWaitTimer) pWaitTimer->deleteLater();
  pWaitTimer = nullptr;
  CloseWindow();
}

void win_Processing::b_Cancel_Action() {
  if (pWaitTimer) pWaitTimer->stop();
  if (IsRunning(pThread.get())) {
    pThread->Kill();
    // The window closes once the kill has reached the worker and it has
    // unwound; until then nothing may be pressed again.
    b_Cancel->setEnabled(false);
    connect(
        pThread.get(), &QThread::finished, this, [this] { Guard::Run([this] { CloseWindow(); }); },
        Qt::QueuedConnection);
    if (pThread->isRunning()) return;
  }
  CloseWindow();
}

void win_Processing::CloseWindow() {
  if (closed) return;
  closed = true;
  if (gShared == this) gShared = nullptr;
  done(QDialog::Rejected);
  deleteLater();
}
