#pragma once

#include "support/CallerLine.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QTest>
#include <QWidget>

// Saves an image under the build's screenshots folder (a name may hold
// subfolders), for a person to look at. A file that could not be written
// fails the running test at the caller's line, naming the path: a missing
// screenshot is never passed over. True when the file was written.
inline bool SaveScreenshotImage(const QImage& image, const QString& name, CallerLine caller = CallerLine::Here()) {
  const QString path = QStringLiteral(ZOBRIN_SCREENSHOTS_DIR "/") + name + QStringLiteral(".png");
  QDir().mkpath(QFileInfo(path).path());
  if (!image.isNull() && image.save(path)) return true;
  QTest::qFail(qPrintable(QStringLiteral("The screenshot could not be saved: ") + path), caller.file, caller.line);
  return false;
}

// Saves what a user would see of the widget, as above.
inline bool SaveScreenshot(QWidget& widget, const QString& name, CallerLine caller = CallerLine::Here()) {
  return SaveScreenshotImage(widget.grab().toImage(), name, caller);
}
