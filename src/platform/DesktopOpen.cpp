/*
 * Makes a path absolute, hands it to the current DesktopActions and, when that refuses, shows the
 * same path in a message before answering false.
 */
#include "platform/DesktopOpen.h"

#include "platform/DesktopActions.h"
#include "platform/MessageBoxes.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace DesktopOpen {

bool Page(const QString& path) {
  const QString page = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
  // fromLocalFile keeps a # or ? as part of the file name; read as URL text, they would start a
  // fragment or a query.
  if (DesktopActions::current().OpenUrl(QUrl::fromLocalFile(page))) return true;
  MessageBoxes::current().ShowMessage(QStringLiteral("No web browser could open the page \u201C%1\u201D.").arg(page));
  return false;
}

bool Folder(const QString& path) {
  const QString folder = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
  if (DesktopActions::current().ShowFolder(folder)) return true;
  MessageBoxes::current().ShowMessage(QStringLiteral("No file manager could open the folder \u201C%1\u201D.").arg(folder));
  return false;
}

}  // namespace DesktopOpen
