#include "docbuild/OutputFiles.h"

#include "platform/TextCase.h"

#include <QFile>
#include <QMutex>
#include <cerrno>
#include <system_error>

namespace {

QMutex gFailingNameLock;
QString gFailingName;

bool failsForTesting(const FileLocation& folder, const QString& name) {
  QMutexLocker lock(&gFailingNameLock);
  if (gFailingName.isEmpty()) return false;
  return textEquals(gFailingName, name) || textEquals(gFailingName, folder.name() + u'/' + name);
}

}  // namespace

namespace OutputFiles {

FileLocation WriteNewTextFile(const FileLocation& folder, const QString& name, const QString& text) {
  return WriteNewUtf8File(folder, name, text.toUtf8());
}

FileLocation WriteNewUtf8File(const FileLocation& folder, const QString& name, const QByteArray& bytes) {
  const FileLocation file = folder.child(name);
  QFile out(file.path());
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw OutputFileException(out.errorString(), file);
  if (failsForTesting(folder, name))
    throw OutputFileException(QString::fromStdString(std::generic_category().message(ENOSPC)), file);
  if (out.write(bytes) != bytes.size()) throw OutputFileException(out.errorString(), file);
  // The bytes may still sit in the buffer, and a file system may report a
  // failed write only when the file is closed: the file is written only
  // once it closed without error.
  out.close();
  if (out.error() != QFileDevice::NoError) throw OutputFileException(out.errorString(), file);
  return file;
}

void FailWritesNamedForTesting(const QString& name) {
  QMutexLocker lock(&gFailingNameLock);
  gFailingName = name;
}

}  // namespace OutputFiles
