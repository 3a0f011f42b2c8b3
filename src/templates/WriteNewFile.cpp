#include "templates/WriteNewFile_p.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

bool isPlainFileName(const QString& name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

// Also true for a link whose target is gone: its name is taken.
bool isTaken(const QString& path) {
  const QFileInfo info(path);
  return info.exists() || info.isSymLink();
}

// Opens a new hidden file in the folder under a name nobody uses; the file's
// permissions are those of any new file (the process's umask applies).
bool openTemporary(const FileLocation& folder, QFile& file) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    const QString name =
        QStringLiteral(".zobrin-") + QString::number(QRandomGenerator::global()->generate64(), 16) + ".part";
    file.setFileName(folder.child(name).path());
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return true;
    if (!isTaken(file.fileName())) return false;  // not a name clash: the folder refuses
  }
  return false;
}

bool writeAll(QFile& file, const QByteArray& bytes) {
  if (file.write(bytes) != bytes.size()) return false;
  if (!file.flush()) return false;
  file.close();
  return file.error() == QFileDevice::NoError;
}

}  // namespace

bool WriteNewFile(const FileLocation& folder, const QString& fileName, const QByteArray& bytes) {
  if (folder.isNone() || !folder.isFolder() || !isPlainFileName(fileName)) return false;
  const QString target = folder.child(fileName).path();
  if (isTaken(target)) return false;

  QFile file;
  if (!openTemporary(folder, file)) return false;
  // QFile::rename refuses an existing destination and renames without
  // replacing, so an item that appeared since the check above stays.
  if (writeAll(file, bytes) && QFile::rename(file.fileName(), target)) return true;

  file.close();
  QFile::remove(file.fileName());
  return false;
}
