#include "platform/MakeFolderPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <sys/stat.h>

namespace {

constexpr mode_t kPrivateFolder = 0700;

bool IsFolder(const QString& path) { return QFileInfo(path).isDir(); }

}  // namespace

bool MakeFolderPath(const QString& path) {
  if (path.isEmpty()) return false;
  // The missing levels, the deepest first.
  QStringList missing;
  for (QString level = QDir::cleanPath(QDir(path).absolutePath()); !QFileInfo::exists(level);) {
    missing.prepend(level);
    const QString parent = QFileInfo(level).path();
    if (parent == level) break;
    level = parent;
  }
  for (const QString& level : missing) {
    const QByteArray name = QFile::encodeName(level);
    if (::mkdir(name.constData(), kPrivateFolder) == 0) {
      // The umask may have taken bits away; the folder gets exactly these.
      ::chmod(name.constData(), kPrivateFolder);
    } else if (errno != EEXIST || !IsFolder(level)) {
      return false;  // another process making it at the same moment is no failure
    }
  }
  return IsFolder(path);
}
