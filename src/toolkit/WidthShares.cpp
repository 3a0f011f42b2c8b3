/*
 * Recomputes each control from its recorded design whenever the host is resized, never from its
 * present geometry, so rounding errors cannot add up over many resizes.
 */
#include "toolkit/WidthShares.h"

#include <QEvent>
#include <cmath>

WidthShares::WidthShares(QWidget& host) : QObject(&host), host(host), designedWidth(host.width()) {
  host.installEventFilter(this);
}

void WidthShares::Add(QWidget& control, double moveShare, double growShare) {
  entries.push_back({&control, control.geometry(), moveShare, growShare});
  Place(entries.back());
}

void WidthShares::Place(const Entry& entry) const {
  // The QPointer turns null once the control is deleted.
  if (!entry.control) return;
  const int extra = host.width() - designedWidth;
  // Both edges are rounded from their own shares, so two neighbours whose
  // shares meet keep their gap to the pixel.
  const int left = entry.designed.left() + int(std::lround(extra * entry.moveShare));
  // With 5 extra pixels and two half shares, the first control's right edge and the second's left
  // edge both move by 3.
  const int right =
      entry.designed.left() + entry.designed.width() + int(std::lround(extra * (entry.moveShare + entry.growShare)));
  entry.control->setGeometry(left, entry.designed.top(), qMax(0, right - left), entry.designed.height());
}

bool WidthShares::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &host && event->type() == QEvent::Resize)
    for (const Entry& entry : entries) Place(entry);
  // The host still has to handle its own resize, so the event is passed on.
  return false;
}
