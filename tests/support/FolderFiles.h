#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QString>

// A folder's files as one value, for comparing two written trees byte for
// byte.
namespace FolderFiles {

// Every file under the folder, hidden ones too, by its path in it, with its
// bytes.
inline QMap<QString, QByteArray> Under(const QString& folder) {
  QMap<QString, QByteArray> files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile file(path);
    files.insert(QDir(folder).relativeFilePath(path), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
  }
  return files;
}

}  // namespace FolderFiles
