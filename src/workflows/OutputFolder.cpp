/*
 * Settles whether a build can write to a path by going from the cheapest question to the last one:
 * what stands there, whether it can be made, whether it takes entries. The first failure decides
 * the answer and fills the message; on success the message is left untouched.
 */
#include "workflows/OutputFolder.h"

#include "platform/NewFolders.h"
#include "platform/SystemCause.h"

#include <QDir>
#include <QFileInfo>

namespace OutputFolder {

Ready Prepare(const QString& path, QString& message) {
  const QFileInfo folder(path);
  const QString shown = QDir::toNativeSeparators(path);
  if (folder.exists() && !folder.isDir()) {
    message = QStringLiteral("The output \u201C%1\u201D is not a folder.").arg(shown);
    return Ready::NotAFolder;
  }
  QString cause;
  if (!folder.exists() && !MakeNewFolders(path, cause)) {
    message = QStringLiteral("The output folder \u201C%1\u201D could not be made: %2.").arg(shown, cause);
    return Ready::NotMade;
  }
  // Asked of a folder made just above as well as of one already there.
  if (!FolderTakesEntries(path, cause)) {
    message = QStringLiteral("The output folder \u201C%1\u201D cannot be written: %2.").arg(shown, cause);
    return Ready::NotWritable;
  }
  return Ready::Yes;
}

}  // namespace OutputFolder
