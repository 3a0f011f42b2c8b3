#include "mainwindow/DetailsDummyContainer.h"

#include "mainwindow/DocSetPanel.h"
#include "mainwindow/FilterPanel.h"

#include <QWheelEvent>

namespace {

constexpr int kWheelNotch = 120;

}  // namespace

DetailsDummyContainer::DetailsDummyContainer(QWidget* parent) : zobDetailsContainer(parent) {
  resize(300, 300);
  setFocusPolicy(Qt::NoFocus);
}

void DetailsDummyContainer::Event_Close() { Drop(); }

void DetailsDummyContainer::RemoveContents() {
  if (!pContents) return;
  if (auto* filter = qobject_cast<FilterPanel*>(pContents.data())) {
    filter->SaveToDB();
  } else if (auto* docSet = qobject_cast<DocSetPanel*>(pContents.data())) {
    docSet->SaveBasicInfo();
  }
  Drop();
  emit ContentsRemoved();
}

void DetailsDummyContainer::ReplaceContents(zobDetailsContainer* panel, bool fitWidth, bool fitHeight) {
  RemoveContents();
  if (!panel) return;
  pContents = panel;
  fitsWidth = fitWidth;
  fitsHeight = fitHeight;
  leastFittedHeight = qMin(panel->height(), kLeastFittedHeight);
  if (fitWidth) panel->resize(width(), panel->height());
  if (fitHeight) panel->resize(panel->width(), FittedHeight());
  panel->setParent(this);
  panel->move(0, 0);
  panel->show();
  panel->OpenOnce();
  emit ScrollSizeChanged();
  emit ContentsReplaced();
}

int DetailsDummyContainer::ScrollSize() const {
  if (!pContents) return 0;
  return qMax(0, pContents->height() - height());
}

void DetailsDummyContainer::ScrollTo(int position) {
  if (pContents) pContents->move(pContents->x(), -position);
}

void DetailsDummyContainer::Resized() {
  // A fitted panel follows the holder, as it was sized to it.
  if (pContents && (fitsWidth || fitsHeight)) {
    pContents->resize(fitsWidth ? width() : pContents->width(), fitsHeight ? FittedHeight() : pContents->height());
  }
  emit HolderResized();
  emit ScrollSizeChanged();
}

int DetailsDummyContainer::FittedHeight() const { return qMax(height(), leastFittedHeight); }

void DetailsDummyContainer::wheelEvent(QWheelEvent* event) {
  // A touchpad turns in small steps, each far less than a notch: they add
  // up, and whole notches go out as they are reached. Integer division
  // keeps the rest's sign, so a turn back first uses up what was left.
  wheelRest += event->angleDelta();
  const QPoint notches(wheelRest.x() / kWheelNotch, wheelRest.y() / kWheelNotch);
  wheelRest -= notches * kWheelNotch;
  if (!notches.isNull()) emit MouseWheel(notches.x(), -notches.y());
  // Left unhandled, as the list under the pointer may want it too.
  event->ignore();
}

void DetailsDummyContainer::Drop() {
  if (!pContents) return;
  zobDetailsContainer* panel = pContents;
  pContents = nullptr;
  panel->hide();
  panel->deleteLater();
}
