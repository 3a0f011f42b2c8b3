// The window's own long database writes (storing a reviewed rescan, writing
// a set's selection) run on a worker over the window's connection behind the
// processing window, and what waits for any worker that holds the
// connection: a contents load that finished meanwhile, and a close.

#include "mainwindow/win_Main.h"

#include "dialogs/win_Processing.h"
#include "mainwindow/ConnectionWorker.h"
#include "platform/Guard.h"
#include "toolkit/ModalRunner.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

void win_Main::RunOnConnectionWorker(const std::function<void()>& work) {
  auto worker = std::make_shared<ConnectionWorker>(work);
  // A panel due to be built would read what the worker is writing: it is
  // built once the worker is done.
  const bool setupDue = pSetupDetailsTimer && pSetupDetailsTimer->isActive();
  if (setupDue) pSetupDetailsTimer->stop();
  {
    // The worker uses the connection until it has finished, whatever ends
    // the modal run.
    SetWorkerHoldsConnection(true);
    struct Release {
      win_Main* window;
      ConnectionWorker& worker;
      ~Release() {
        worker.wait();
        window->SetWorkerHoldsConnection(false);
      }
    } release{this, *worker};
    worker->start();
    QPointer<win_Processing> processing = &win_Processing::Shared();
    processing->Setup(worker);
    // The write commits or rolls back as a whole; nothing stops it halfway,
    // and the window closes once it is done.
    processing->b_Cancel->setEnabled(false);
    ModalRunner::Run(*processing);
  }
  if (setupDue && !closeHandled) pSetupDetailsTimer->start();
  worker->RethrowFailure();
}

void win_Main::SetWorkerHoldsConnection(bool held) {
  workerHoldsConnection = held;
  if (held) return;
  // From the event loop: the caller may be unwinding.
  for (const FinishedContentsLoad& load : std::exchange(contentsLoadsAwaitingConnection, {}))
    QTimer::singleShot(0, this, [this, load] {
      Guard::Run([&] { ContentsLoaded(load.loader, load.panel, load.ticket, load.stamp); });
    });
  if (closeAfterWorker) QTimer::singleShot(0, this, [this] { Guard::Run([this] { CloseOnceIdle(); }); });
}

void win_Main::CloseOnceIdle() {
  if (closeHandled || !closeAfterWorker || workerHoldsConnection) return;
  // The command that ran the worker may still show a window of its own (a
  // message, the next worker's processing window): it finishes first.
  if (QApplication::activeModalWidget()) {
    QTimer::singleShot(win_Processing::kPollMilliseconds, this, [this] { Guard::Run([this] { CloseOnceIdle(); }); });
    return;
  }
  closeAfterWorker = false;
  close();
}
