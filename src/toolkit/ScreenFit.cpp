#include "toolkit/ScreenFit.h"

#include "toolkit/WindowRegistry.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace ScreenFit {

namespace {

constexpr char kPlacementProperty[] = "zobrinPlacement";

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

// The frame a window not yet shown will get, to centre it by: the one the
// window system reports, else that of the window it opens over (which the
// same window system framed), else the allowance.
QMargins FrameEstimate(const QWidget& window, const QWidget* over) {
  if (const QWindow* handle = window.windowHandle(); handle && !handle->frameMargins().isNull())
    return handle->frameMargins();
  if (!over) return kFrameAllowance;
  const QRect inner = over->geometry();
  const QRect outer = over->frameGeometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

// Moves the window's frame to the point, or as near to it as keeps the
// whole frame within the free area of the window's screen.
void MoveInside(QWidget& window, QPoint topLeft) {
  const QRect free = ScreenOf(window)->availableGeometry();
  const QSize outer = window.size().grownBy(FrameOf(window));
  const int x = qBound(free.left(), topLeft.x(), qMax(free.left(), free.right() + 1 - outer.width()));
  const int y = qBound(free.top(), topLeft.y(), qMax(free.top(), free.bottom() + 1 - outer.height()));
  if (QPoint(x, y) != window.pos() || !window.testAttribute(Qt::WA_Moved)) window.move(x, y);
}

}  // namespace

void SetPlacement(QWidget& window, Placement placement) {
  window.setProperty(kPlacementProperty, static_cast<int>(placement));
}

Placement PlacementOf(const QWidget& window) {
  const QVariant stored = window.property(kPlacementProperty);
  return stored.isValid() ? static_cast<Placement>(stored.toInt()) : Placement::SystemDefault;
}

QWidget* ParentWindowOf(const QWidget& window) {
  if (QWidget* parent = window.parentWidget()) return parent->window();
  const auto usable = [&](QWidget* candidate) {
    return candidate && candidate != &window && candidate->isVisible() ? candidate : nullptr;
  };
  if (QWidget* active = usable(QApplication::activeWindow())) return active;
  // Between two windows (one just hidden, the next not yet shown) none may
  // be active: the frontmost one still shown.
  if (WindowRegistry* registry = WindowRegistry::Current())
    for (QWidget* candidate : registry->Windows())
      if (usable(candidate)) return candidate;
  return nullptr;
}

QScreen* ScreenOf(const QWidget& window) {
  const Placement placement = PlacementOf(window);
  if (placement == Placement::MainScreen) return QGuiApplication::primaryScreen();
  const QWidget* over = placement == Placement::SystemDefault ? window.parentWidget() : ParentWindowOf(window);
  if (over) return over->window()->screen();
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
  if (window.testAttribute(Qt::WA_Moved)) MoveInside(window, window.pos());
}

void PlaceWindow(QWidget& window) {
  const Placement placement = PlacementOf(window);
  const QScreen* screen = ScreenOf(window);
  if (placement == Placement::SystemDefault || !screen) return;
  const QWidget* over = ParentWindowOf(window);
  QPoint centre = screen->availableGeometry().center();
  if (placement == Placement::OverParent && over) centre = over->frameGeometry().center();
  const QSize outer = window.size().grownBy(FrameEstimate(window, over));
  MoveInside(window, centre - QPoint(outer.width() / 2, outer.height() / 2));
}

}  // namespace ScreenFit
