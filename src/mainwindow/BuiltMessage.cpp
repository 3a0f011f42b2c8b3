/*
 * Sums the HTML files found under the build's primary folders and words the result for a message
 * box. The count comes from the disk, so the build must have written its pages before this is
 * called.
 */
#include "mainwindow/BuiltMessage.h"

#include <QDir>
#include <QDirIterator>

namespace {

qint64 CountPages(const QString& folder) {
  qint64 pages = 0;
  // Subfolders are searched too.
  for (QDirIterator it(folder, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
    it.next();
    ++pages;
  }
  return pages;
}

}  // namespace

BuiltMessage BuiltMessage::For(const QList<FileLocation>& primaryFolders, const FileLocation& chosenFolder) {
  qint64 pages = 0;
  for (const FileLocation& folder : primaryFolders) pages += CountPages(folder.nativePath());
  BuiltMessage message;
  // With no primary folder or with several, the chosen folder is the one named and opened.
  message.folder = primaryFolders.size() == 1 ? primaryFolders.first().nativePath() : chosenFolder.nativePath();
  const QString where = QDir::toNativeSeparators(message.folder);
  const QString count = pages == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(pages);
  // The path is never filled in before another value, so a "%1" in a folder name stays as it is.
  message.box.message =
      primaryFolders.size() > 1
          ? QStringLiteral("Wrote %1 into %2 folders in \u201C%3\u201D.").arg(count).arg(primaryFolders.size()).arg(where)
          : QStringLiteral("Wrote %1 into \u201C%2\u201D.").arg(count, where);
  message.box.actionCaption = QStringLiteral("OK");
  message.box.alternateCaption = kOpenFolder;
  return message;
}
