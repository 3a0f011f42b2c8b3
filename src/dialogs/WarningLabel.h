#pragma once

#include <QColor>
#include <QLabel>
#include <QWidget>

// A label drawn in the given text colour.
inline QLabel* NewColouredLabel(const QString& text, QRgb colour, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(colour));
  label->setPalette(palette);
  return label;
}

// Shows a name warning under its field and disables the accepting button,
// or, for an empty warning, hides the label and enables the button.
inline void ShowNameWarning(QLabel& label, QWidget& acceptButton, const QString& warning) {
  label.setText(warning);
  label.setVisible(!warning.isEmpty());
  acceptButton.setEnabled(warning.isEmpty());
}
