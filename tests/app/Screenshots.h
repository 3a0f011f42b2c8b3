#pragma once

#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

// Saves what a user would see of the widget, for a person to look at.
inline void SaveScreenshot(QWidget& widget, const QString& name) {
  QDir().mkpath(QStringLiteral(ZOBRIN_SCREENSHOTS_DIR));
  widget.grab().save(QStringLiteral(ZOBRIN_SCREENSHOTS_DIR "/") + name + QStringLiteral(".png"));
}
