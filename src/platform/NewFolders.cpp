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

QString NotAFolder(const QString& path) {
  return QStringLiteral("\u201C%1\u201D is not a folder").arg(QDir::toNativeSeparators(path));
}

}  // namespace

bool MakeNewFolders(const QString& path, QString& cause) {
  if (path.isEmpty()) {
    cause = SystemCause(ENOENT);
    return false;
  }
  // The missing levels, the deepest first; the level above them exists.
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
  for (const QString& next : missing) {
    const QByteArray name = QFile::encodeName(next);
    if (::mkdir(name.constData(), kOpenFolder) == 0) continue;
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
