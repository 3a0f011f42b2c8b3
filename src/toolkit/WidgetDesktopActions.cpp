/*
 * Passes addresses and folders that meet a check to the stored opener and returns its answer; a
 * refused one gives false without the opener being called.
 */
#include "toolkit/WidgetDesktopActions.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>

WidgetDesktopActions::WidgetDesktopActions() : opener(&QDesktopServices::openUrl) {}

WidgetDesktopActions::WidgetDesktopActions(Opener opener) : opener(std::move(opener)) {}

bool WidgetDesktopActions::OpenUrl(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
      scheme != QLatin1String("file"))
    return false;
  // Calling an empty std::function would throw, so a missing opener counts as a failure.
  return opener && opener(url);
}

bool WidgetDesktopActions::ShowFolder(const QString& folderPath) {
  if (!QFileInfo(folderPath).isDir()) return false;
  return opener && opener(QUrl::fromLocalFile(QFileInfo(folderPath).absoluteFilePath()));
}

void WidgetDesktopActions::Beep() { QApplication::beep(); }
