#include "docbuild/ReplacedOutputFolder.h"

#include "docbuild/OutputFiles.h"
#include "platform/FastDigest.h"
#include "platform/TextCase.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

// A name on one line of the list.
QString OneLine(const QString& name) {
  QString line = name;
  return line.replace(u'\n', u' ').replace(u'\r', u' ');
}

// Whether every entry of the folder is its list, a file or source folder
// the list names, or a replacement left beside a file; those go to
// `leftovers`.
bool HoldsOnlyListed(const FileLocation& folder, const OutputManifest& manifest, QStringList& leftovers) {
  const QSet<QString> files(manifest.files.begin(), manifest.files.end());
  const QSet<QString> folders(manifest.folders.begin(), manifest.folders.end());
  QDirIterator it(folder.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  while (it.hasNext()) {
    it.next();
    const QFileInfo entry = it.fileInfo();
    const QString name = entry.fileName();
    if (name == OutputManifest::kFileName) continue;
    const bool plainFile = entry.isFile() && !entry.isSymLink();
    const bool plainFolder = entry.isDir() && !entry.isSymLink();
    if (plainFile && name.startsWith(OutputFiles::kReplacementPrefix)) {
      leftovers.append(name);
      continue;
    }
    if (plainFile && files.contains(name)) continue;
    if (plainFolder && folders.contains(name)) continue;
    return false;
  }
  return true;
}

void RemoveLeftovers(const FileLocation& folder, const QStringList& leftovers) {
  for (const QString& name : leftovers) OutputFiles::RemoveFile(folder, name);
}

}  // namespace

QString ReplacedOutputFolder::SourceOwner(const QString& sourceName) {
  return QStringLiteral("source ") + OneLine(sourceName);
}

QString ReplacedOutputFolder::SetOwner(const QString& setName) { return QStringLiteral("set ") + OneLine(setName); }

std::unique_ptr<ReplacedOutputFolder> ReplacedOutputFolder::ReuseIfOwn(const FileLocation& folder,
                                                                      const QString& owner) {
  const QFileInfo entry(folder.path());
  if (!entry.isDir() || entry.isSymLink()) return nullptr;
  const std::optional<OutputManifest> earlier = OutputManifest::Read(folder);
  if (!earlier || !textEquals(earlier->owner, owner)) return nullptr;
  QStringList leftovers;
  if (!HoldsOnlyListed(folder, *earlier, leftovers)) return nullptr;
  RemoveLeftovers(folder, leftovers);
  return std::unique_ptr<ReplacedOutputFolder>(new ReplacedOutputFolder(folder, owner, *earlier, true));
}

std::unique_ptr<ReplacedOutputFolder> ReplacedOutputFolder::Fresh(const FileLocation& folder, const QString& owner) {
  return std::unique_ptr<ReplacedOutputFolder>(new ReplacedOutputFolder(folder, owner, OutputManifest(), false));
}

ReplacedOutputFolder::ReplacedOutputFolder(const FileLocation& folder, const QString& owner,
                                           const OutputManifest& earlier, bool inPlace)
    : pFolder(folder), pEarlier(earlier), pInPlace(inPlace) {
  if (inPlace) pOpened = std::make_unique<OutputFiles::OpenFolder>(folder);
  pLater.owner = owner;
  pEarlierNames = QSet<QString>(earlier.files.begin(), earlier.files.end());
  pEarlierNames.unite(QSet<QString>(earlier.folders.begin(), earlier.folders.end()));
}

void ReplacedOutputFolder::WillWrite(const QStringList& files, const QStringList& folders) {
  // The list in the folder names every name added before, and the earlier
  // build's: it is written again only for a name new to both.
  bool unlisted = false;
  const auto add = [&](const QStringList& names, QSet<QString>& later, QStringList& listed) {
    later.reserve(later.size() + names.size());
    for (const QString& name : names) {
      const qsizetype before = later.size();
      later.insert(name);
      if (later.size() == before) continue;
      listed.append(name);
      if (!unlisted && !pEarlierNames.contains(name)) unlisted = true;
    }
  };
  add(files, pLaterFiles, pLater.files);
  add(folders, pLaterFolders, pLater.folders);
  if (unlisted) WriteList();
}

void ReplacedOutputFolder::WriteList() const {
  // The earlier names stay listed until Finish: their files may still be
  // there. So do their statuses, which stay true of a file not written
  // since, and tell nothing of one written since.
  OutputManifest both = pLater;
  for (auto it = pEarlier.statuses.cbegin(); it != pEarlier.statuses.cend(); ++it)
    if (!both.statuses.contains(it.key())) both.statuses.insert(it.key(), it.value());
  for (const QString& name : pEarlier.files)
    if (!pLaterFiles.contains(name)) both.files.append(name);
  for (const QString& name : pEarlier.folders)
    if (!pLaterFolders.contains(name)) both.folders.append(name);
  both.Write(pFolder);
}

void ReplacedOutputFolder::Write(const QString& name, const QByteArray& bytes) { Keep(name, WriteUnkept(name, bytes)); }

OutputManifest::FileStatus ReplacedOutputFolder::WriteUnkept(const QString& name, const QByteArray& bytes) {
  OutputManifest::FileStatus status = StatusOfWritten(bytes, 0);
  if (const OutputManifest::FileStatus* known = KnownToHold(name, status)) {
    ++pUnchanged;
    return *known;
  }
  if (pInPlace) ++pCompared;
  if (OutputFiles::ReplaceUnlessSame(pFolder, name, bytes, &status.modified)) {
    ++pWritten;
    return status;
  }
  ++pUnchanged;
  // A file left alone gets a status only where it had one, so that the
  // list of a build without a change stays as it was; all do where the
  // list had none, of a build before statuses.
  if (pInPlace && !pEarlier.statuses.isEmpty() && !pEarlier.statuses.contains(name)) status.modified = 0;
  return status;
}

OutputManifest::FileStatus ReplacedOutputFolder::StatusOfWritten(const QByteArray& bytes, qint64 modified) {
  return {bytes.size(), modified, FastDigest::Of(bytes)};
}

const OutputManifest::FileStatus* ReplacedOutputFolder::KnownToHold(const QString& name,
                                                                    const OutputManifest::FileStatus& wanted) const {
  if (!pInPlace) return nullptr;
  const auto earlier = pEarlier.statuses.constFind(name);
  const bool known = earlier != pEarlier.statuses.cend() && earlier->size == wanted.size &&
                     earlier->digest == wanted.digest && pEarlier.Trusts(*earlier) &&
                     OutputFiles::HasSizeAndTime(*pOpened, name, earlier->size, earlier->modified);
  return known ? &*earlier : nullptr;
}

void ReplacedOutputFolder::Keep(const QString& name, const OutputManifest::FileStatus& status) {
  // A time the file system could not tell would match no file.
  if (status.modified != 0) pLater.statuses.insert(name, status);
}

void ReplacedOutputFolder::Finish() {
  for (const QString& name : pEarlier.files) {
    if (pLaterFiles.contains(name)) continue;
    if (QFileInfo(pFolder.child(name).path()).isFile()) ++pRemoved;
    OutputFiles::RemoveFile(pFolder, name);
  }
  OutputManifest final = pLater;
  for (const QString& name : pEarlier.folders) {
    if (pLaterFolders.contains(name)) continue;
    // The folder of a source that is built no more: it goes when it holds
    // only what its own list names, and else stays listed, untouched.
    const FileLocation folder = pFolder.child(name);
    const std::optional<OutputManifest> manifest = OutputManifest::Read(folder);
    QStringList leftovers;
    if (!QFileInfo(folder.path()).isDir()) continue;
    if (!manifest || !manifest->folders.isEmpty() || !HoldsOnlyListed(folder, *manifest, leftovers)) {
      final.folders.append(name);
      continue;
    }
    RemoveLeftovers(folder, leftovers);
    for (const QString& file : manifest->files) {
      if (QFileInfo(folder.child(file).path()).isFile()) ++pRemoved;
      OutputFiles::RemoveFile(folder, file);
    }
    OutputFiles::RemoveFile(folder, OutputManifest::kFileName);
    QDir(pFolder.path()).rmdir(name);
  }
  final.Write(pFolder);
}

ReplacedOutputFolder::Counts ReplacedOutputFolder::GetCounts() const {
  return Counts{pWritten.load(), pUnchanged.load(), pRemoved, pCompared.load()};
}
