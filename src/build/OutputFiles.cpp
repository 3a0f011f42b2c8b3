/*
 * Writes a build's files as UTF-8. Text is encoded and handed on as bytes, so every write takes
 * one path, and a step that fails there raises an IOException.
 */
#include "build/OutputFiles.h"

#include "platform/RuntimeException.h"
#include "platform/TextCase.h"

#include <QFile>
#include <QMutex>

namespace {

QMutex gFailingNameLock;
QString gFailingName;

bool failsForTesting(const QString& name) {
  QMutexLocker lock(&gFailingNameLock);
  return !gFailingName.isEmpty() && textEquals(gFailingName, name);
}

}  // namespace

namespace OutputFiles {

FileLocation WriteNewTextFile(const FileLocation& folder, const QString& name, const QString& text) {
  return WriteNewUtf8File(folder, name, text.toUtf8());
}

FileLocation WriteNewUtf8File(const FileLocation& folder, const QString& name, const QByteArray& bytes) {
  const FileLocation file = folder.child(name);
  QFile out(file.path());
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw IOException(out.errorString());
  // The open has already created or emptied the file, so a short write leaves it behind
  // incomplete.
  if (failsForTesting(name) || out.write(bytes) != bytes.size()) throw IOException(file.path());
  // QFile buffers its writes, so a full disk may show only here.
  if (!out.flush()) throw IOException(out.errorString());
  return file;
}

void FailWritesNamedForTesting(const QString& name) {
  QMutexLocker lock(&gFailingNameLock);
  gFailingName = name;
}

}  // namespace OutputFiles
