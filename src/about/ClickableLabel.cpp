/*
 * Draws a label as a link and emits MouseDown with the press position in the label's own
 * coordinates.
 */
#include "about/ClickableLabel.h"

#include <QMouseEvent>

ClickableLabel::ClickableLabel(const QString& text, QRgb colour, QWidget* parent) : QLabel(text, parent) {
  QFont underlined = font();
  underlined.setUnderline(true);
  setFont(underlined);
  SetTextColour(*this, colour);
  setCursor(Qt::PointingHandCursor);
}

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  emit MouseDown(at.x(), at.y());
  // Not consumed: the press goes on as it would without the handler.
  QLabel::mousePressEvent(event);
}

void SetTextColour(QLabel& label, QRgb colour) {
  // Works on a copy of the palette and changes only the text role, so the label's other colours
  // stay as they were.
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, QColor(colour));
  label.setPalette(palette);
}
