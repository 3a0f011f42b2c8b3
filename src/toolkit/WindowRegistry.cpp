/*
 * Keeps a front-to-back list of open windows by filtering the application's events. Show puts an
 * unknown window in front, WindowActivate moves a known one there, and Close only notes the window
 * and posts a single zero-delay check. That check drops the windows that really went away, then
 * runs the quit action if the automatic quit is on and the list is empty.
 */
#include "toolkit/WindowRegistry.h"

#include "platform/Guard.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace {
WindowRegistry* gCurrent = nullptr;
}

WindowRegistry::WindowRegistry(QObject* parent)
    : QObject(parent), quitAction([] { QCoreApplication::exit(0); }) {
  // The first registry made stays the current one; a later one neither replaces it nor clears it
  // when destroyed.
  if (!gCurrent) gCurrent = this;
  QApplication::setQuitOnLastWindowClosed(false);
  if (qApp) qApp->installEventFilter(this);
}

WindowRegistry::~WindowRegistry() {
  if (gCurrent == this) gCurrent = nullptr;
}

WindowRegistry* WindowRegistry::Current() { return gCurrent; }

bool WindowRegistry::IsCountedWindow(const QObject* object) {
  if (!object || !object->isWidgetType()) return false;
  const auto* widget = static_cast<const QWidget*>(object);
  const Qt::WindowType type = widget->windowType();
  return widget->isWindow() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet);
}

void WindowRegistry::Add(QWidget* window) {
  if (!window) return;
  // Removing first keeps a window in the list only once, so adding a known one just moves it to
  // the front.
  windows.removeAll(window);
  windows.prepend(window);
}

void WindowRegistry::BringToFront(QWidget* window) {
  if (windows.contains(window)) Add(window);
}

QList<QWidget*> WindowRegistry::Windows() const {
  QList<QWidget*> result;
  for (const QPointer<QWidget>& window : windows)
    if (window) result.append(window);
  return result;
}

QWidget* WindowRegistry::FrontWindow() const {
  const QList<QWidget*> open = Windows();
  return open.isEmpty() ? nullptr : open.first();
}

void WindowRegistry::SetAutoQuit(bool on) { autoQuit = on; }

bool WindowRegistry::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
      // Showing a recorded window again leaves its place in the order alone.
      if (IsCountedWindow(watched) && !windows.contains(static_cast<QWidget*>(watched)))
        Add(static_cast<QWidget*>(watched));
      break;
    case QEvent::WindowActivate:
      if (IsCountedWindow(watched)) BringToFront(static_cast<QWidget*>(watched));
      break;
    case QEvent::Close:
      if (IsCountedWindow(watched)) {
        closing.append(static_cast<QWidget*>(watched));
        if (!checkPosted) {
          checkPosted = true;
          // After the current event: a close handler may open the next window.
          QTimer::singleShot(0, this, [this] { Guard::Run([this] { CheckClosed(); }); });
        }
      }
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void WindowRegistry::CheckClosed() {
  // Cleared first, so a close that arrives while the quit action runs can post a new check.
  checkPosted = false;
  // A window whose close was refused is still visible and stays open.
  for (const QPointer<QWidget>& window : closing)
    if (window && !window->isVisible()) windows.removeAll(window);
  closing.clear();
  // A window destroyed without a close leaves a null entry, which would keep the list from ever
  // being empty.
  windows.removeAll(nullptr);
  if (autoQuit && windows.isEmpty() && quitAction) quitAction();
}
