#pragma once

#include <QLabel>
#include <QRgb>

// A one-line label that reports a mouse press, drawn as a link: underlined
// in the given colour with a pointing-hand cursor.
class ClickableLabel : public QLabel {
  Q_OBJECT

 public:
  ClickableLabel(const QString& text, QRgb colour, QWidget* parent);

 signals:
  void MouseDown(int x, int y);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

// Sets the label's text colour.
void SetTextColour(QLabel& label, QRgb colour);
