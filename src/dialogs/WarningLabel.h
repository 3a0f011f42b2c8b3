#pragma once

#include <QColor>
#include <QLabel>

// A label drawn in the given text colour.
inline QLabel* NewColouredLabel(const QString& text, QRgb colour, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(colour));
  label->setPalette(palette);
  return label;
}
