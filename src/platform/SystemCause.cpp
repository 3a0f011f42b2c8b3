#include "platform/SystemCause.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <system_error>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

QString LowerFirst(QString text) {
  text = text.trimmed();
  if (text.endsWith(u'.')) text.chop(1);
  if (text.size() > 1 && text.at(0).isUpper() && !text.at(1).isUpper()) text[0] = text.at(0).toLower();
  return text;
}

}  // namespace

QString SystemCause(int errorNumber) {
  switch (errorNumber) {
    case EACCES:
    case EPERM:
      return QStringLiteral("permission denied");
    case ENOTDIR:
      return QStringLiteral("not a folder");
    case ENOSPC:
    case EDQUOT:
      return QStringLiteral("disk full");
    case EROFS:
      return QStringLiteral("read-only file system");
    case EEXIST:
      return QStringLiteral("a file of that name is in the way");
    case ENOENT:
      return QStringLiteral("no such file or folder");
    default:
      break;
  }
  // The system's own words; safe on any thread, as the build's writers call it.
  return LowerFirst(QString::fromStdString(std::generic_category().message(errorNumber)));
}

bool FolderTakesEntries(const QString& folder, QString& cause) {
  const QByteArray path = QFile::encodeName(folder);
  if (::access(path.constData(), W_OK | X_OK) == 0) return true;
  cause = SystemCause(errno);
  return false;
}

QString WhyNoNewFile(const QString& path) {
  const QFileInfo file(path);
  if (file.isDir()) return QStringLiteral("a folder is in its place");
  const QString folder = file.absolutePath();
  const QByteArray folderPath = QFile::encodeName(folder);
  struct stat entry {};
  if (::stat(folderPath.constData(), &entry) != 0) return SystemCause(errno);
  if (!S_ISDIR(entry.st_mode)) return SystemCause(ENOTDIR);
  QString cause;
  if (!FolderTakesEntries(folder, cause)) return cause;
  // A file system that keeps no count (of blocks or of files) reports 0
  // of it free; only a count kept and used up is a full disk.
  struct statvfs room {};
  if (::statvfs(folderPath.constData(), &room) != 0) return QString();
  const bool noBlocks = room.f_blocks > 0 && room.f_bavail == 0;
  const bool noFiles = room.f_files > 0 && room.f_favail == 0;
  return noBlocks || noFiles ? SystemCause(ENOSPC) : QString();
}
