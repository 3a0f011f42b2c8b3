#include "toolkit/ModalRunner.h"

#include "platform/Guard.h"
#include "platform/RuntimeException.h"
#include "toolkit/ScreenFit.h"
#include "toolkit/kova_VazorOvaruWindow.h"

#include <QDialog>
#include <QtGlobal>
#include <QVariant>
#include <QPointer>
#include <QTimer>
#include <deque>

namespace {

constexpr char kEndsWithItsWork[] = "zobrinEndsWithItsWork";

bool gScripted = false;
int gRunning = 0;  // runs that have not returned, nested ones too
std::deque<ModalRunner::Script> gScripts;

// Runs the script from the window's own event loop, once it is shown.
void ScheduleScript(QDialog& window) {
  ModalRunner::Script script;
  if (!gScripts.empty()) {
    script = std::move(gScripts.front());
    gScripts.pop_front();
  }
  QPointer<QDialog> shown(&window);
  QTimer::singleShot(0, &window, [shown, script] {
    if (script) Guard::Run([&] { script(*shown); });
    // A script that forgot to end its run must not leave a test waiting.
    if (shown && shown->isVisible()) shown->hide();
  });
}

}  // namespace

namespace ModalRunner {

int Run(QDialog& window) {
  // A window of the dialog base that skipped its open step would let the
  // focused button take Return; a test that reaches one stops here.
  if (auto* dialog = qobject_cast<kova_VazorOvaruWindow*>(&window); dialog && !dialog->WasOpened()) {
    if (gScripted) qFatal("%s was shown without its open step", window.metaObject()->className());
    qWarning("%s was shown without its open step", window.metaObject()->className());
  }
  // Also for plain dialogs: none may open larger than the screen it
  // appears on.
  ScreenFit::FitWindowToScreen(window);
  if (gScripted) ScheduleScript(window);
  ++gRunning;
  struct Returned {
    ~Returned() { --gRunning; }
  } returned;
  const int result = window.exec();
  if (std::optional<int> end = Guard::TakeEndRequest()) throw EndException(*end);
  return result;
}

void AddScript(Script script) {
  gScripted = true;
  gScripts.push_back(std::move(script));
}

void EndScripting() {
  gScripted = false;
  gScripts.clear();
}

bool IsScripted() { return gScripted; }

int PendingScripts() { return static_cast<int>(gScripts.size()); }

bool IsRunning() { return gRunning > 0; }

void MarkEndsWithItsWork(QWidget& window) { window.setProperty(kEndsWithItsWork, true); }

bool EndsWithItsWork(const QWidget& window) { return window.property(kEndsWithItsWork).toBool(); }

}  // namespace ModalRunner
