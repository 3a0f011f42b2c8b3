#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QList>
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

// The same without the lines of the output folders' lists that tell their
// files' times and digests: two builds of the same pages list the same
// names, each with the times of its own files.
inline QMap<QString, QByteArray> WithoutFileStatuses(QMap<QString, QByteArray> files) {
  for (auto it = files.begin(); it != files.end(); ++it) {
    if (!it.key().endsWith(QStringLiteral(".zobrin-output"))) continue;
    QList<QByteArray> lines = it.value().split('\n');
    lines.removeIf([](const QByteArray& line) { return line.startsWith("status: "); });
    *it = lines.join('\n');
  }
  return files;
}

}  // namespace FolderFiles
