#include "platform/Guard.h"

#include "platform/MessageBoxes.h"
#include "platform/RuntimeException.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace {

thread_local std::optional<int> tEndRequest;

void ShowFailure(const QString& message) {
  MessageBoxRequest request;
  request.icon = 2;
  request.message = Guard::kFailureText;
  request.explanation = message;
  MessageBoxes::current().ShowBox(request);
}

void ShowFailureLater(const QString& message) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return ShowFailure(message);
  QMetaObject::invokeMethod(app, [message] { ShowFailure(message); }, Qt::QueuedConnection);
}

bool RunWith(const std::function<void()>& call, void (*report)(const QString&)) {
  try {
    call();
    return true;
  } catch (const EndException& end) {
    tEndRequest = end.ExitCode();
    // exit() leaves the main loop and every nested loop of this thread. With
    // no loop running there is nothing to leave, and exit() would instead
    // mark the thread so that every loop started later returns at once.
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(end.ExitCode());
  } catch (const ThreadEndException&) {
    // A worker was told to stop; it unwinds silently.
  } catch (const RuntimeException& error) {
    report(error.Message().isEmpty() ? QString::fromUtf8(error.what()) : error.Message());
  } catch (const std::exception& error) {
    report(QString::fromUtf8(error.what()));
  } catch (...) {
    report(QStringLiteral("Unknown error."));
  }
  return false;
}

}  // namespace

namespace Guard {

std::optional<int> TakeEndRequest() { return std::exchange(tEndRequest, std::nullopt); }

bool Run(const std::function<void()>& call) { return RunWith(call, &ShowFailure); }

bool RunInPaint(const std::function<void()>& call) { return RunWith(call, &ShowFailureLater); }

}  // namespace Guard
