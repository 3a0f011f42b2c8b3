#include "platform/NewFolders.h"

#include "platform/SystemCause.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <sys/stat.h>

namespace {

constexpr mode_t kOpenFolder = 0777;  // less the umask
constexpr mode_t kPrivateFolder = 0700;

QString NotAFolder(const QString& path) {
  return QStringLiteral("\u201C%1\u201D is not a folder").arg(QDir::toNativeSeparators(path));
}

}  // namespace

bool MakeNewFolders(const QString& path, QString& cause, FolderAccess access) {
  if (path.isEmpty()) {
    cause = SystemCause(ENOENT);
    return false;
  }
  // The missing levels, outermost first; the level above them exists.
  QStringList missing;
  QString level = QDir::cleanPath(QDir(path).absolutePath());
  for (; !QFileInfo::exists(level);) {
    missing.prepend(level);
    const QString parent = QFileInfo(level).path();
    if (parent == level) break;
    level = parent;
  }
  if (!missing.isEmpty() && QFileInfo::exists(level) && !QFileInfo(level).isDir()) {
    cause = NotAFolder(level);
    return false;
  }
  const bool isPrivate = access == FolderAccess::UserOnly;
  for (const QString& next : missing) {
    const QByteArray name = QFile::encodeName(next);
    if (::mkdir(name.constData(), isPrivate ? kPrivateFolder : kOpenFolder) == 0) {
      // The umask may have taken bits away; a private folder gets exactly its own.
      if (isPrivate) ::chmod(name.constData(), kPrivateFolder);
      continue;
    }
    // Another process making it at the same moment is no failure.
    const int error = errno;
    if (error == EEXIST && QFileInfo(next).isDir()) continue;
    cause = SystemCause(error);
    return false;
  }
  if (QFileInfo(path).isDir()) return true;
  cause = NotAFolder(path);
  return false;
}
