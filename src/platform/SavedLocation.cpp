#include "platform/SavedLocation.h"

#include "platform/Base64Lines.h"

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QIODevice>

#include <sys/stat.h>

namespace {

constexpr quint32 kMagic = 0x5A4C4F43;  // "ZLOC"
constexpr quint16 kVersion = 1;

bool KindMatches(const QFileInfo& info, SavedLocation::Kind kind) {
  return info.exists() && info.isDir() == (kind == SavedLocation::Kind::Folder);
}

}  // namespace

bool SavedLocation::IdentityOf(const QString& path, Identity& identity) {
  struct stat status;
  if (::lstat(QFile::encodeName(path).constData(), &status) != 0) return false;
  identity.device = static_cast<quint64>(status.st_dev);
  identity.inode = static_cast<quint64>(status.st_ino);
  const QDateTime birth = QFileInfo(path).birthTime();
  identity.birthMs = birth.isValid() ? birth.toMSecsSinceEpoch() : -1;
  return true;
}

SavedLocation SavedLocation::ForPath(const QString& path, const QString& baseFolder) {
  SavedLocation location;
  const QFileInfo info(path);
  if (path.isEmpty() || !info.exists()) return location;
  location.pAbsolutePath = QDir::cleanPath(info.absoluteFilePath());
  if (!baseFolder.isEmpty())
    location.pRelativePath = QDir(baseFolder).relativeFilePath(location.pAbsolutePath);
  location.pKind = info.isDir() ? Kind::Folder : Kind::File;
  location.pValid = IdentityOf(location.pAbsolutePath, location.pIdentity);
  return location;
}

QByteArray SavedLocation::ToData() const {
  if (!pValid) return QByteArray();
  QByteArray data;
  QDataStream out(&data, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_0);
  out << kMagic << kVersion << pAbsolutePath << pRelativePath << static_cast<quint8>(pKind)
      << pIdentity.device << pIdentity.inode << pIdentity.birthMs;
  return data;
}

SavedLocation SavedLocation::FromData(const QByteArray& data) {
  SavedLocation location;
  QDataStream in(data);
  in.setVersion(QDataStream::Qt_6_0);
  quint32 magic = 0;
  quint16 version = 0;
  in >> magic >> version;
  if (in.status() != QDataStream::Ok || magic != kMagic || version != kVersion) return SavedLocation();
  quint8 kind = 0;
  in >> location.pAbsolutePath >> location.pRelativePath >> kind >> location.pIdentity.device >>
      location.pIdentity.inode >> location.pIdentity.birthMs;
  if (in.status() != QDataStream::Ok || !in.atEnd() || kind > 1 || location.pAbsolutePath.isEmpty() ||
      !QDir::isAbsolutePath(location.pAbsolutePath))
    return SavedLocation();
  location.pKind = static_cast<Kind>(kind);
  location.pValid = true;
  return location;
}

SavedLocation SavedLocation::FromBase64(const QString& text) { return FromData(DecodeBase64Lines(text)); }

QString SavedLocation::ToBase64() const { return EncodeBase64Lines(ToData()); }

bool SavedLocation::operator==(const SavedLocation& other) const {
  if (pValid != other.pValid) return false;
  if (!pValid) return true;
  return pKind == other.pKind && pIdentity == other.pIdentity;
}

bool SavedLocation::Matches(const QString& path) const {
  Identity identity;
  return IdentityOf(path, identity) && identity == pIdentity && KindMatches(QFileInfo(path), pKind);
}

QString SavedLocation::Resolve(const QString& baseFolder) const {
  if (!pValid) return QString();
  if (!baseFolder.isEmpty() && !pRelativePath.isEmpty()) {
    const QString relative = QDir::cleanPath(QDir(baseFolder).filePath(pRelativePath));
    if (KindMatches(QFileInfo(relative), pKind)) return relative;
  }
  if (KindMatches(QFileInfo(pAbsolutePath), pKind)) return pAbsolutePath;
  return SearchByIdentity();
}

// Renames and moves keep the device and inode; the birth time tells a new
// file that reuses a freed inode from the one we remember.
QString SavedLocation::SearchByIdentity() const {
  QString ancestor = QFileInfo(pAbsolutePath).path();
  while (!QFileInfo(ancestor).isDir()) {
    const QString up = QFileInfo(ancestor).path();
    if (up == ancestor) return QString();
    ancestor = up;
  }
  QDirIterator it(ancestor, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  for (int seen = 0; it.hasNext() && seen < kSearchLimit; ++seen) {
    const QString path = it.next();
    if (Matches(path)) return QDir::cleanPath(path);
  }
  return QString();
}
