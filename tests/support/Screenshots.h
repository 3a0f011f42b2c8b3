#pragma once

#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

// Saves what a user would see of the widget under the build's screenshots
// folder, for a person to look at. True when the file was written.
inline bool SaveScreenshot(QWidget& widget, const QString& name) {
  QDir().mkpath(QStringLiteral(ZOBRIN_SCREENSHOTS_DIR));
  return widget.grab().save(QStringLiteral(ZOBRIN_SCREENSHOTS_DIR "/") + name + QStringLiteral(".png"));
}
