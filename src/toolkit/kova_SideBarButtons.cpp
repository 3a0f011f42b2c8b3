/*
 * Draws the strip's symbols around the centre the base class works out, and turns drags on the
 * resizer into splitter moves. None of the overrides keeps state of its own. The resizer hands
 * each horizontal step to its parent container, then reports the end of the drag so that the
 * container can forget its overshoot.
 */
#include "toolkit/kova_SideBarButtons.h"

#include "toolkit/kova_GraphicsExtensions.h"
#include "toolkit/kova_SideBarContainer.h"

using kova_GraphicsExtensions::Colour;
using kova_GraphicsExtensions::DrawLine;

void kova_SideBarPushButton::DrawSymbol(QPainter& g) {
  const QPixmap picture = OriginalBackdrop();
  if (picture.isNull()) return;
  // Exact halves: an odd picture size lands on a half pixel.
  const double w = picture.width() / picture.devicePixelRatio();
  const double h = picture.height() / picture.devicePixelRatio();
  // The + 1 makes up for the - 1 in CentreX() and CentreY(): a 16 wide picture on a 24 wide button
  // starts at 11 - 8 + 1 = 4, leaving 4 on both sides.
  g.drawPixmap(QPointF(CentreX() - w / 2 + 1, CentreY() - h / 2 + 1), picture);
}

// Black at the opacity a mask of &hCCCCCC gives: 51 of 255.
void kova_SideBarPushButton::DrawHighlight(QPainter& g) { g.fillRect(rect(), QColor(0, 0, 0, 0x33)); }

void kova_SideBarPlusButton::DrawSymbol(QPainter& g) {
  const int cx = CentreX(), cy = CentreY();
  const QColor colour(0x484848);
  DrawLine(g, cx - 3, cy, cx + 3, cy, colour, 2, 2);
  DrawLine(g, cx, cy - 3, cx, cy + 3, colour, 2, 2);
}

void kova_SideBarMinusButton::DrawSymbol(QPainter& g) {
  const int cx = CentreX(), cy = CentreY();
  DrawLine(g, cx - 3, cy, cx + 3, cy, Colour(0x484848), 2, 2);
}

void kova_SideBarResizerButton::DrawSymbol(QPainter& g) {
  const int cx = CentreX(), cy = CentreY();
  const QColor colour(0x757575);
  for (int x : {cx, cx - 3, cx + 3}) DrawLine(g, x, cy - 3, x, cy + 7, colour);
}

void kova_SideBarResizerButton::ControlDragged(int deltaX, int) {
  if (auto* container = dynamic_cast<kova_SideBarContainer*>(parentWidget())) container->ResizeHorizontal(deltaX);
}

void kova_SideBarResizerButton::DragEnded() {
  if (auto* container = dynamic_cast<kova_SideBarContainer*>(parentWidget())) container->FinishResizeHorizontal();
}

void kova_SideBarResizerButton::Opened() {
  setCursor(Qt::SplitHCursor);
  kova_SideBarButtonCore::Opened();
}
