#include "platform/SavedLocation.h"

#include "platform/Base64Lines.h"

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>
#include <QMutex>

#include <atomic>
#include <ctime>
#include <sys/stat.h>
#include <vector>

namespace {

std::atomic<qint64> gEntriesSearched{0};

constexpr quint32 kMagic = 0x5A4C4F43;  // "ZLOC"
constexpr quint16 kVersion = 1;

bool KindMatches(const QFileInfo& info, SavedLocation::Kind kind) {
  return info.exists() && info.isDir() == (kind == SavedLocation::Kind::Folder);
}

// A folder as the system describes it: adding, removing or renaming an entry
// in it changes its modification and change times, a change of its
// permissions the change time, and a folder put in its place has another
// inode.
struct FolderStamp {
  QString path;
  quint64 device = 0;
  quint64 inode = 0;
  timespec modified{};
  timespec changed{};
};

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool StampOf(const QString& path, FolderStamp& stamp) {
  struct stat status;
  if (::stat(QFile::encodeName(path).constData(), &status) != 0) return false;
  stamp.path = path;
  stamp.device = static_cast<quint64>(status.st_dev);
  stamp.inode = static_cast<quint64>(status.st_ino);
  stamp.modified = status.st_mtim;
  stamp.changed = status.st_ctim;
  return true;
}

bool Unchanged(const FolderStamp& stamp) {
  FolderStamp now;
  return StampOf(stamp.path, now) && now.device == stamp.device && now.inode == stamp.inode &&
         SameTime(now.modified, stamp.modified) && SameTime(now.changed, stamp.changed);
}

// The answer of one identity search and every folder it read. While none of
// them changed, the same search would read the same entries in the same
// order and give the same answer, so the side bar's repeated checks of a
// missing project cost a few stat calls instead of a walk of its folder.
struct RememberedSearch {
  QString answer;
  std::vector<FolderStamp> folders;
};

QMutex gRememberedLock;
QHash<QString, RememberedSearch> gRemembered;
constexpr qsizetype kRememberedLimit = 256;
// A search that read more folders is not remembered: keeping them costs
// memory, and checking them all again about what a new search costs.
constexpr size_t kRememberedFolderLimit = 4096;

// Where the search started and what it looks for.
QString SearchKey(const QString& ancestor, quint64 device, quint64 inode, qint64 birthMs, int kind) {
  return QStringLiteral("%1 %2 %3 %4 ").arg(device).arg(inode).arg(birthMs).arg(kind) + ancestor;
}

bool LookUpRemembered(const QString& key, QString& answer) {
  QMutexLocker lock(&gRememberedLock);
  const auto found = gRemembered.find(key);
  if (found == gRemembered.end()) return false;
  for (const FolderStamp& folder : found->folders) {
    if (!Unchanged(folder)) {
      gRemembered.erase(found);
      return false;
    }
  }
  answer = found->answer;
  return true;
}

// A folder changed at about the time it was read may have changed again
// within the same tick of its clock (a second or two on some file systems)
// without its times showing it: such a search is not remembered.
void Remember(const QString& key, RememberedSearch search, const timespec& started) {
  if (search.folders.size() > kRememberedFolderLimit) return;
  for (const FolderStamp& folder : search.folders)
    if (folder.changed.tv_sec >= started.tv_sec - SavedLocation::kSettledSeconds ||
        folder.modified.tv_sec >= started.tv_sec - SavedLocation::kSettledSeconds)
      return;
  QMutexLocker lock(&gRememberedLock);
  if (gRemembered.size() >= kRememberedLimit) gRemembered.clear();
  gRemembered.insert(key, std::move(search));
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
  const QString key = SearchKey(ancestor, pIdentity.device, pIdentity.inode, pIdentity.birthMs, int(pKind));
  QString answer;
  if (LookUpRemembered(key, answer)) return answer;

  timespec started{};
  ::clock_gettime(CLOCK_REALTIME, &started);
  RememberedSearch search;
  FolderStamp stamp;
  // A folder that changes while the walk reads it gets times after
  // `started`, and such a search is not remembered.
  bool stamped = StampOf(ancestor, stamp);
  if (stamped) search.folders.push_back(stamp);
  QDirIterator it(ancestor, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  for (int seen = 0; it.hasNext() && seen < kSearchLimit; ++seen) {
    const QString path = it.next();
    ++gEntriesSearched;
    if (Matches(path)) {
      answer = QDir::cleanPath(path);
      break;
    }
    // Folders the walk goes into (it does not follow links).
    const QFileInfo& info = it.fileInfo();
    if (stamped && info.isDir() && !info.isSymLink()) {
      stamped = StampOf(path, stamp);
      if (stamped) search.folders.push_back(stamp);
    }
  }
  if (stamped) {
    search.answer = answer;
    Remember(key, std::move(search), started);
  }
  return answer;
}

qint64 SavedLocation::EntriesSearched() { return gEntriesSearched.load(); }
