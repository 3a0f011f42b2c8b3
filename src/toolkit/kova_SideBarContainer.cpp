/*
 * Runs the splitter between this pane and the right-hand panel. Steps arrive either from the
 * pane's own mouse handlers or from a resizer button, and both go through ResizeHorizontal, which
 * settles any overshoot, checks the limits and lets Apply move both sides. Open must come first,
 * since without a right-hand panel each step is dropped. A drag has to end with
 * FinishResizeHorizontal, or its overshoot would swallow the start of the next one.
 */
#include "toolkit/kova_SideBarContainer.h"

#include "platform/Guard.h"
#include "toolkit/kova_SideBarListBox.h"

#include <QMouseEvent>

// Without tracking, Qt sends no moves while the buttons are up, and the hover test that sets the
// split cursor would not run.
kova_SideBarContainer::kova_SideBarContainer(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

void kova_SideBarContainer::Open() {
  if (wasOpened) return;
  // Set before the hooks run, so a nested call to Open returns at once.
  wasOpened = true;
  Guard::Run([this] {
    pRightContainer = DefineRightContainer();
    pMinWidth = DefineMinWidth();
    pMinRightContainerWidth = DefineMinRightContainerWidth();
    CalculateListBoxRight();
    Opened();
  });
}

void kova_SideBarContainer::Close() { pRightContainer = nullptr; }

void kova_SideBarContainer::CalculateListBoxRight() {
  // Stays 0 when no list is a direct child; the hover zone then spans the whole pane.
  pListBoxRight = 0;
  for (QObject* child : children())
    if (auto* list = dynamic_cast<kova_SideBarListBox*>(child)) {
      pListBoxRight = list->x() + list->width();
      return;
    }
}

void kova_SideBarContainer::DoItemSelectionChanged(const QString& sectionName,
                                                   const std::shared_ptr<kova_SideBarItem>& item) {
  ItemSelectionChanged(sectionName, item);
}

void kova_SideBarContainer::ItemSelectionChanged(const QString& sectionName,
                                                 const std::shared_ptr<kova_SideBarItem>& item) {
  emit itemSelectionChanged(sectionName, item);
}

void kova_SideBarContainer::FinishResizeHorizontal() { pExtraX = 0; }

// A step coming back from beyond a limit first pays back the overshoot; what
// is left of it is then checked against the other limit like any fresh step,
// so a fast drag back can never push either side below its minimum.
void kova_SideBarContainer::ResizeHorizontal(int deltaX) {
  // The QPointer also turns null by itself when the panel is deleted, which stops the splitter in
  // the same way.
  if (!pRightContainer || deltaX == 0) return;
  if (deltaX < 0) {
    if (pExtraX > 0) {
      pExtraX += deltaX;
      if (pExtraX > 0) return;
      deltaX = pExtraX;
      pExtraX = 0;
      if (deltaX == 0) return;
    } else if (pExtraX < 0) {
      pExtraX += deltaX;
      return;
    }
    NarrowWithinLimits(deltaX);
  } else {
    if (pExtraX < 0) {
      pExtraX += deltaX;
      if (pExtraX < 0) return;
      deltaX = pExtraX;
      pExtraX = 0;
      if (deltaX == 0) return;
    } else if (pExtraX > 0) {
      pExtraX += deltaX;
      return;
    }
    WidenWithinLimits(deltaX);
  }
}

void kova_SideBarContainer::NarrowWithinLimits(int deltaX) {
  // With width 200, minimum 180 and a step of -50, room is 20, the pane stops at 180 and pExtraX
  // becomes -30. A following step of +40 leaves 10 after the payback, so the pane widens to 190.
  if (width() + deltaX < pMinWidth) {
    const int room = width() - pMinWidth;
    pExtraX = room + deltaX;
    if (room > 0) Apply(-room);
    return;
  }
  Apply(deltaX);
}

void kova_SideBarContainer::WidenWithinLimits(int deltaX) {
  const int rightWidth = pRightContainer->width();
  if (rightWidth - deltaX < pMinRightContainerWidth) {
    const int room = rightWidth - pMinRightContainerWidth;
    pExtraX = deltaX - room;
    if (room > 0) Apply(room);
    return;
  }
  Apply(deltaX);
}

void kova_SideBarContainer::Apply(int deltaX) {
  // The panel's left edge moves and its width shrinks by the same deltaX, so its right edge stays
  // where it was.
  resize(width() + deltaX, height());
  const QRect right = pRightContainer->geometry();
  pRightContainer->setGeometry(right.x() + deltaX, right.y(), right.width() - deltaX, right.height());
  update();
  pRightContainer->update();
}

void kova_SideBarContainer::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  pLastMouseDraggedX = at.x();
  pLastMouseDraggedY = at.y();
  pDidDrag = false;
  event->accept();
}

void kova_SideBarContainer::mouseMoveEvent(QMouseEvent* event) {
  Guard::Run([&] {
    const QPoint at = event->position().toPoint();
    if (!(event->buttons() & Qt::LeftButton)) {
      const int gap = width() - pListBoxRight;
      // A gap under 3 pixels is too thin to grab, so the last 15 pixels count instead: a 200 wide
      // pane then reacts from x = 186.
      const int zone = gap < 3 ? 15 : gap;
      if (at.x() > width() - zone) setCursor(Qt::SplitHCursor);
      else unsetCursor();
      return;
    }
    if (at.x() == pLastMouseDraggedX && at.y() == pLastMouseDraggedY) return;
    // The cursor doubles as the sign that the press began in the grab zone: the hover branch does
    // not run while the left button is down, so the shape holds for the whole drag.
    if (cursor().shape() != Qt::SplitHCursor) return;
    const int left = x(), top = y();
    ResizeHorizontal(at.x() - pLastMouseDraggedX);
    // The last position is corrected for any movement of the pane itself.
    pLastMouseDraggedX = (left - x()) + at.x();
    pLastMouseDraggedY = (top - y()) + at.y();
    pDidDrag = true;
  });
}

void kova_SideBarContainer::mouseReleaseEvent(QMouseEvent*) {
  if (pDidDrag) FinishResizeHorizontal();
}

void kova_SideBarContainer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  CalculateListBoxRight();
}
