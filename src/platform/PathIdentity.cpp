/*
 * Compares paths by canonical form, or by cleaned absolute path where there is none.
 */
#include "platform/PathIdentity.h"

#include <QDir>
#include <QFileInfo>

namespace PathIdentity {

QString ComparablePath(const QString& path) {
  if (path.isEmpty()) return QString();
  const QFileInfo info(path);
  const QString canonical = info.canonicalFilePath();
  // canonicalFilePath() is empty for a path that does not exist.
  return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool SamePath(const QString& a, const QString& b) {
  // An empty path matches nothing, not even another empty one.
  if (a.isEmpty() || b.isEmpty()) return false;
  return ComparablePath(a) == ComparablePath(b);
}

}  // namespace PathIdentity
