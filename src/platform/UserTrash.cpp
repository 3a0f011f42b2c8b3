/*
 * Looks the trash folder up afresh on each call and tests membership by prefix, with both paths in
 * PathIdentity's comparable form. Without a trash folder, no path counts as inside.
 */
#include "platform/UserTrash.h"

#include "platform/PathIdentity.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace UserTrash {

QString Folder() {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (data.isEmpty()) return QString();
  const QString trash = data + QStringLiteral("/Trash");
  // isDir() follows symbolic links, so a link to a folder counts as the trash.
  return QFileInfo(trash).isDir() ? trash : QString();
}

bool IsInTrash(const QString& path) {
  if (path.isEmpty()) return false;
  const QString trash = Folder();
  if (trash.isEmpty()) return false;
  QString prefix = PathIdentity::ComparablePath(trash);
  if (!prefix.endsWith(QLatin1Char('/'))) prefix += QLatin1Char('/');
  return PathIdentity::ComparablePath(path).startsWith(prefix, Qt::CaseSensitive);
}

}  // namespace UserTrash
