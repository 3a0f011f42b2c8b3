/*
 * Paints a ring of spokes whose darkest one moves on with each timer tick. The timer advances step
 * and asks for a repaint, and paintEvent derives each spoke's opacity from step.
 */
#include "about/ProgressWheel.h"

#include "platform/Guard.h"

#include <QPainter>
#include <QTimer>
#include <cmath>
#include <numbers>

namespace {
constexpr int kSpokes = 8;
// Eight steps of 100 ms make one turn in 0.8 seconds.
constexpr int kStepMs = 100;
}  // namespace

ProgressWheel::ProgressWheel(QWidget* parent) : QWidget(parent), timer(new QTimer(this)) {
  timer->setInterval(kStepMs);
  connect(timer, &QTimer::timeout, this, [this] {
    Guard::Run([this] {
      step = (step + 1) % kSpokes;
      update();
    });
  });
}

void ProgressWheel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre = QRectF(rect()).center();
  const double radius = std::min(width(), height()) / 2.0;
  const QColor ink = palette().color(QPalette::WindowText);
  for (int spoke = 0; spoke < kSpokes; ++spoke) {
    // The newest spoke darkest, the ones behind it fading.
    QColor colour = ink;
    // Adding kSpokes keeps the remainder from going negative. With step 3, spoke 2 gives 7 and
    // full opacity, spoke 1 gives 6 and about 0.88, and spoke 3 gives 0 and the faintest, 0.15.
    colour.setAlphaF(0.15 + 0.85 * double((spoke - step + kSpokes) % kSpokes) / (kSpokes - 1));
    const double angle = 2 * std::numbers::pi * spoke / kSpokes;
    const QPointF direction(std::cos(angle), std::sin(angle));
    painter.setPen(QPen(colour, radius / 4, Qt::SolidLine, Qt::RoundCap));
    // The round cap adds an eighth of the radius, so a spoke ends at 0.975 of it and stays inside
    // the widget.
    painter.drawLine(centre + direction * radius * 0.45, centre + direction * radius * 0.85);
  }
}

void ProgressWheel::showEvent(QShowEvent* event) {
  timer->start();
  QWidget::showEvent(event);
}

void ProgressWheel::hideEvent(QHideEvent* event) {
  // No ticks or repaints while hidden; step is kept, so the wheel resumes where it stopped.
  timer->stop();
  QWidget::hideEvent(event);
}
