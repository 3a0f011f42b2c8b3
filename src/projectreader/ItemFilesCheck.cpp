#include "projectreader/ItemFilesCheck.h"

#include "platform/FileLocation.h"
#include "platform/FileStamp.h"
#include "platform/RuntimeException.h"
#include "platform/SystemCalls.h"
#include "projectreader/FolderEntryLookup.h"
#include "projectreader/kova_FileProcessing.h"
#include "projectreader/xojoProject.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

using kova_XojoProjectProcessing::xojoProject;

namespace ItemFilesCheck {

namespace {

// The file the manifest path names from the folder: as written when it is
// there, else as the reader finds it (a name in another case).
FileStamp Locate(const QString& folder, const QString& manifestPath, FolderEntryLookup& lookup) {
  const FileStamp direct = FileStamp::Of(folder + u'/' + manifestPath);
  if (direct.isFile) return direct;
  const FileLocation found = xojoProject::GetProjectSubFile(FileLocation(folder), manifestPath, &lookup);
  return found.isNone() ? direct : FileStamp::Of(found.nativePath());
}

bool SameAsRecorded(const FileStamp& now, const ItemFile& recorded) {
  return now.isFile && !recorded.modification.isEmpty() && now.modification == recorded.modification &&
         now.size == recorded.size;
}

// The manifest as the system describes it: a save gives it another
// modification time (to the nanosecond) or size, a replacement another inode.
struct ManifestStamp {
  qint64 size = -1;
  qint64 seconds = 0;
  qint64 nanoseconds = 0;
  quint64 inode = 0;
  bool operator==(const ManifestStamp&) const = default;
};

bool StampOf(const QString& path, ManifestStamp& stamp) {
  SystemCalls::EntryStatus status;
  if (!SystemCalls::StatusOf(QFile::encodeName(path), status)) return false;
  stamp = {status.size, status.seconds, status.nanoseconds, status.fileNumber};
  return true;
}

// The item-file paths of the manifests checked lately, each kept while its
// file stays as it was: the side bar checks the same manifests again and
// again, and reading one of a thousand items is a third of the check.
struct KnownManifest {
  ManifestStamp stamp;
  QStringList paths;
};
constexpr qsizetype kKnownManifests = 64;

// The paths the manifest names; raises what reading it raises.
QStringList NamedItemFiles(const QString& manifestPath) {
  thread_local QHash<QString, KnownManifest> known;
  ManifestStamp before;
  const bool stamped = StampOf(manifestPath, before);
  if (stamped) {
    const auto found = known.constFind(manifestPath);
    if (found != known.constEnd() && found->stamp == before) return found->paths;
  }
  const QString text = kova_FileProcessing::LoadTextFileContents(FileLocation(manifestPath)).toQString();
  const QStringList paths = xojoProject::ReadItemFilePaths(text);
  // Kept only when the file did not change while it was read.
  ManifestStamp after;
  if (stamped && StampOf(manifestPath, after) && after == before) {
    if (known.size() >= kKnownManifests) known.clear();
    known.insert(manifestPath, KnownManifest{before, paths});
  }
  return paths;
}

}  // namespace

bool Changed(const QString& manifestPath, const ItemFiles& recorded) {
  QStringList namedPaths;
  try {
    namedPaths = NamedItemFiles(manifestPath);
  } catch (const RuntimeException&) {
    return true;
  }
  const QString folder = QFileInfo(manifestPath).absolutePath();
  FolderEntryLookup lookup;

  QSet<QString> recordedNames;
  recordedNames.reserve(recorded.size());
  for (const ItemFile& file : recorded) {
    if (!SameAsRecorded(Locate(folder, file.name, lookup), file)) return true;
    recordedNames.insert(file.name);
  }

  QSet<QString> named;
  for (const QString& path : namedPaths) {
    named.insert(path);
    if (!recordedNames.contains(path) && Locate(folder, path, lookup).isFile) return true;
  }
  for (const QString& name : recordedNames)
    if (!named.contains(name)) return true;
  return false;
}

}  // namespace ItemFilesCheck
