/*
 * Holds controls to their host's edges by filtering the host's events. Anchor stores the four
 * margins once, and each resize computes the geometry from them and the host's new size, so
 * repeated resizes add up no rounding error.
 */
#include "toolkit/Anchors.h"

#include <QEvent>

Anchors::Anchors(QWidget& host) : QObject(&host), host(host) { host.installEventFilter(this); }

void Anchors::Anchor(QWidget& control, Qt::Edges edges) {
  const QRect box = control.geometry();
  entries.push_back({&control, edges, box.x(), box.y(), host.width() - (box.x() + box.width()),
                     host.height() - (box.y() + box.height())});
}

void Anchors::Place(const Entry& entry) const {
  // The guarded pointer is null once the control is destroyed; its entry stays and is passed over.
  if (!entry.control) return;
  QRect box = entry.control->geometry();
  const bool left = entry.edges & Qt::LeftEdge, right = entry.edges & Qt::RightEdge;
  const bool top = entry.edges & Qt::TopEdge, bottom = entry.edges & Qt::BottomEdge;
  int x = box.x(), y = box.y(), w = box.width(), h = box.height();
  if (left && right) {
    x = entry.left;
    // Margins 10 and 10 in a host resized to 500 give a width of 480.
    w = host.width() - entry.left - entry.right;
  } else if (right) {
    x = host.width() - entry.right - w;
  }
  if (top && bottom) {
    y = entry.top;
    h = host.height() - entry.top - entry.bottom;
  } else if (bottom) {
    y = host.height() - entry.bottom - h;
  }
  entry.control->setGeometry(x, y, w, h);
}

bool Anchors::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &host && event->type() == QEvent::Resize)
    for (const Entry& entry : entries) Place(entry);
  return false;
}
