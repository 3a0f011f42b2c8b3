#include "docbuild/ReplacedOutputFolder.h"

#include "docbuild/OutputFiles.h"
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
  pLater.owner = owner;
}

void ReplacedOutputFolder::WillWrite(const QStringList& files, const QStringList& folders) {
  bool added = false;
  for (const QString& name : files) {
    if (pLaterFiles.contains(name)) continue;
    pLaterFiles.insert(name);
    pLater.files.append(name);
    added = true;
  }
  for (const QString& name : folders) {
    if (pLaterFolders.contains(name)) continue;
    pLaterFolders.insert(name);
    pLater.folders.append(name);
    added = true;
  }
  if (added) WriteList();
}

void ReplacedOutputFolder::WriteList() const {
  // The earlier names stay listed until Finish: their files may still be there.
  OutputManifest both = pLater;
  for (const QString& name : pEarlier.files)
    if (!pLaterFiles.contains(name)) both.files.append(name);
  for (const QString& name : pEarlier.folders)
    if (!pLaterFolders.contains(name)) both.folders.append(name);
  both.Write(pFolder);
}

void ReplacedOutputFolder::Write(const QString& name, const QByteArray& bytes) {
  if (OutputFiles::ReplaceUnlessSame(pFolder, name, bytes))
    ++pWritten;
  else
    ++pUnchanged;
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
  return Counts{pWritten.load(), pUnchanged.load(), pRemoved};
}
