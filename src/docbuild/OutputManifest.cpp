#include "docbuild/OutputManifest.h"

#include "docbuild/OutputFiles.h"

#include <QFile>

namespace {

const QByteArray kFirstLine = "Zobrin output";
const QString kOwner = QStringLiteral("owner: ");
const QString kFile = QStringLiteral("file: ");
const QString kFolder = QStringLiteral("folder: ");

bool IsPlainName(const QString& name) {
  return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\');
}

}  // namespace

std::optional<OutputManifest> OutputManifest::Read(const FileLocation& folder) {
  QFile file(folder.child(kFileName).path());
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QList<QByteArray> lines = file.readAll().split('\n');
  if (lines.isEmpty() || lines.first() != kFirstLine) return std::nullopt;
  OutputManifest manifest;
  for (const QByteArray& bytes : lines.mid(1)) {
    const QString line = QString::fromUtf8(bytes);
    if (line.startsWith(kOwner)) {
      manifest.owner = line.mid(kOwner.size());
    } else if (line.startsWith(kFile)) {
      if (IsPlainName(line.mid(kFile.size()))) manifest.files.append(line.mid(kFile.size()));
    } else if (line.startsWith(kFolder)) {
      if (IsPlainName(line.mid(kFolder.size()))) manifest.folders.append(line.mid(kFolder.size()));
    }
  }
  if (manifest.owner.isEmpty()) return std::nullopt;
  return manifest;
}

void OutputManifest::Write(const FileLocation& folder) const {
  QString text = QString::fromLatin1(kFirstLine) + u'\n' + kOwner + owner + u'\n';
  for (const QString& name : files) text += kFile + name + u'\n';
  for (const QString& name : folders) text += kFolder + name + u'\n';
  OutputFiles::ReplaceUnlessSame(folder, kFileName, text.toUtf8());
}
