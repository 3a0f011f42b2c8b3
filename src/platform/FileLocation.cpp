/*
 * Wraps a path that is made absolute and cleaned once, at construction, so the other methods and
 * the comparison work on one spelling.
 */
#include "platform/FileLocation.h"

#include <QDir>
#include <QFileInfo>

FileLocation::FileLocation(const QString& path)
    : pPath(path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath())) {}

bool FileLocation::exists() const { return !isNone() && QFileInfo::exists(pPath); }

bool FileLocation::isFolder() const { return !isNone() && QFileInfo(pPath).isDir(); }

QString FileLocation::name() const { return isNone() ? QString() : QFileInfo(pPath).fileName(); }

QString FileLocation::nativePath() const { return QDir::toNativeSeparators(pPath); }

FileLocation FileLocation::parent() const {
  // The root's path is the root itself, so without this test a walk up through parent() would
  // never end.
  if (isNone() || QDir(pPath).isRoot()) return FileLocation();
  return FileLocation(QFileInfo(pPath).path());
}

FileLocation FileLocation::child(const QString& name) const {
  if (isNone()) return FileLocation();
  // Below the root this builds "//name", which the constructor cleans to "/name".
  return FileLocation(pPath + QLatin1Char('/') + name);
}
