#include "toolkit/ScreenFit.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace ScreenFit {

namespace {

// The frame the window system reports once the window exists; before that
// (or where it reports none) the allowance, so a title bar is never
// pushed off the screen.
QMargins FrameOf(const QWidget& window) {
  if (const QWindow* handle = window.windowHandle()) {
    const QMargins known = handle->frameMargins();
    if (!known.isNull()) return known;
  }
  return kFrameAllowance;
}

}  // namespace

QScreen* ScreenOf(const QWidget& window) {
  if (const QWidget* parent = window.parentWidget()) return parent->window()->screen();
  return window.screen();
}

QSize Room(const QWidget& window) {
  const QScreen* screen = ScreenOf(window);
  if (!screen) return {};
  return screen->availableGeometry().size().shrunkBy(FrameOf(window));
}

void FitWindowToScreen(QWidget& window) {
  const QSize room = Room(window);
  if (room.isEmpty()) return;
  const QSize minimum = window.minimumSize();
  const QSize fittedMinimum = minimum.boundedTo(room);
  if (minimum == window.maximumSize()) {
    if (fittedMinimum != minimum) window.setFixedSize(fittedMinimum);
  } else {
    if (fittedMinimum != minimum) window.setMinimumSize(fittedMinimum);
    const QSize fitted = window.size().boundedTo(room);
    if (fitted != window.size()) window.resize(fitted);
  }
  if (!window.testAttribute(Qt::WA_Moved)) return;
  // Positions of a window are those of its frame.
  const QRect free = ScreenOf(window)->availableGeometry();
  const QSize outer = window.size().grownBy(FrameOf(window));
  const int x = qBound(free.left(), window.x(), qMax(free.left(), free.right() + 1 - outer.width()));
  const int y = qBound(free.top(), window.y(), qMax(free.top(), free.bottom() + 1 - outer.height()));
  if (QPoint(x, y) != window.pos()) window.move(x, y);
}

}  // namespace ScreenFit
