/*
 * Draws a bordered button and turns mouse events into calls to Click, ControlDragged, DragEnded,
 * MouseEnter and MouseExit. One flag tells that a press is under way, the other that the pointer
 * is inside, and the highlight is drawn only while both are set. A press starts the sequence,
 * moves report drags, and the release clicks first and ends the drag after.
 */
#include "toolkit/kova_SideBarButtonCore.h"

#include "platform/Guard.h"
#include "toolkit/kova_GraphicsExtensions.h"

#include <QMouseEvent>

using namespace kova_GraphicsExtensions;

kova_SideBarButtonCore::kova_SideBarButtonCore(QWidget* parent) : QWidget(parent) {}

void kova_SideBarButtonCore::Open() {
  if (wasOpened) return;
  // Set before the handler runs, so a call to Open from inside Opened returns at once.
  wasOpened = true;
  if (!backdrop.isNull()) {
    pOriginalBackdrop = backdrop;
    backdrop = QPixmap();
  }
  Guard::Run([this] { Opened(); });
}

void kova_SideBarButtonCore::DrawBackground(QPainter& g) {
  // The first line has the upper start colour, so none is drawn apart; the lower half is flat
  // because its two colours are equal.
  DrawDualGradientBoxKOVA(g, 0, 0, width(), height(), pDrawLeftBorder, pDrawTopBorder, pDrawRightBorder,
                          pDrawBottomBorder, Colour(0xB8B8B8), Colour(0xFDFDFD), Colour(0xFDFDFD),
                          Colour(0xF5F5F5), Colour(0xEBEBEB), Colour(0xEBEBEB));
}

void kova_SideBarButtonCore::paintEvent(QPaintEvent*) {
  QPainter g(this);
  Guard::RunInPaint([&] {
    const int w = width(), h = height();
    // Transparency 80: the disabled button is drawn at 20 % opacity, its
    // borders a second time so they stay more visible than its face.
    if (!isEnabled()) g.setOpacity(1.0 - 80 / 100.0);
    DrawBackground(g);
    if (!isEnabled()) {
      const QColor border(0xB8B8B8);
      // Two passes at 20 % cover 36 % together (1 - 0.8 × 0.8).
      if (pDrawLeftBorder) DrawLine(g, 0, 0, 0, h - 1, border);
      if (pDrawRightBorder) DrawLine(g, w - 1, 0, w - 1, h - 1, border);
      if (pDrawTopBorder) DrawLine(g, 0, 0, w - 1, 0, border);
      if (pDrawBottomBorder) DrawLine(g, 0, h - 1, w - 1, h - 1, border);
    }
    DrawSymbol(g);
    if (pMouseDownFromInside && pMouseIsInside) DrawHighlight(g);
  });
}

void kova_SideBarButtonCore::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  pLastMouseDraggedX = at.x();
  pLastMouseDraggedY = at.y();
  pDidDrag = false;
  // A press is on the button, whether or not an enter came first (a window
  // shown under a still pointer, keyboard-driven pointers).
  pMouseIsInside = true;
  pMouseDownFromInside = true;
  update();
  event->accept();
}

void kova_SideBarButtonCore::mouseMoveEvent(QMouseEvent* event) {
  if (!pMouseDownFromInside) return;
  Guard::Run([&] {
    const QPoint at = event->position().toPoint();
    // A move event at the same spot is no drag, so a still press ends without DragEnded.
    if (at.x() == pLastMouseDraggedX && at.y() == pLastMouseDraggedY) return;
    const bool inside = at.x() >= 0 && at.x() <= width() && at.y() >= 0 && at.y() <= height();
    if (inside != pMouseIsInside) {
      pMouseIsInside = inside;
      update();
    }
    // Mouse positions are relative to the button, so its place is kept to undo a move made by the
    // handler. If the pointer is at 15 and the button goes from 100 to 105, the stored value is
    // 10.
    const int left = x(), top = y();
    ControlDragged(at.x() - pLastMouseDraggedX, at.y() - pLastMouseDraggedY);
    // Corrected for the handler having moved the button.
    pLastMouseDraggedX = (left - x()) + at.x();
    pLastMouseDraggedY = (top - y()) + at.y();
    pDidDrag = true;
  });
}

void kova_SideBarButtonCore::mouseReleaseEvent(QMouseEvent*) {
  // Cleared ahead of the handlers, so a repaint during Click already shows no highlight.
  pMouseDownFromInside = false;
  Guard::Run([this] {
    if (pMouseIsInside) {
      // A drag released inside the button counts as a click too.
      Click();
      update();
    }
    if (pDidDrag) DragEnded();
  });
}

void kova_SideBarButtonCore::enterEvent(QEnterEvent*) {
  pMouseIsInside = true;
  Guard::Run([this] { MouseEnter(); });
}

void kova_SideBarButtonCore::leaveEvent(QEvent*) {
  pMouseIsInside = false;
  update();
  Guard::Run([this] { MouseExit(); });
}
