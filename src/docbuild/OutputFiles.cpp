#include "docbuild/OutputFiles.h"

#include "platform/TextCase.h"

#include <QFile>
#include <QMutex>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace {

QMutex gFailingNameLock;
QString gFailingName;
std::atomic<bool> gFailing{false};  // whether a name is set: the lock is taken only then

bool failsForTesting(const FileLocation& folder, const QString& name) {
  if (!gFailing.load(std::memory_order_relaxed)) return false;
  QMutexLocker lock(&gFailingNameLock);
  if (gFailingName.isEmpty()) return false;
  return textEquals(gFailingName, name) || textEquals(gFailingName, folder.name() + u'/' + name);
}

QString SystemMessage(int error) { return QString::fromStdString(std::generic_category().message(error)); }

QByteArray SystemPath(const FileLocation& file) { return QFile::encodeName(file.path()); }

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

void CreateEmptyFile(const FileLocation& folder, const QString& name) {
  const FileLocation file = folder.child(name);
  const int fd = ::open(SystemPath(file).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0 || ::close(fd) != 0) throw OutputFileException(SystemMessage(errno), file);
}

OpenFolder::OpenFolder(const FileLocation& folder)
    : pLocation(folder), pHandle(::open(SystemPath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

OpenFolder::~OpenFolder() {
  if (pHandle >= 0) ::close(pHandle);
}

void CreateEmptyFile(const OpenFolder& folder, const QString& name) {
  if (folder.pHandle < 0) return CreateEmptyFile(folder.pLocation, name);
  const QByteArray file = QFile::encodeName(name);
  const int fd = ::openat(folder.pHandle, file.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0 || ::close(fd) != 0) throw OutputFileException(SystemMessage(errno), folder.pLocation.child(name));
}

void FillEmptyFile(const FileLocation& folder, const QString& name, const QByteArray& bytes) {
  const FileLocation file = folder.child(name);
  const int fd = ::open(SystemPath(file).constData(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) throw OutputFileException(SystemMessage(errno), file);
  const auto fail = [fd, &file](int error) {
    ::close(fd);
    throw OutputFileException(SystemMessage(error), file);
  };
  if (failsForTesting(folder, name)) fail(ENOSPC);
  const char* data = bytes.constData();
  for (qsizetype left = bytes.size(); left > 0;) {
    const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) fail(written < 0 ? errno : EIO);
    data += written;
    left -= written;
  }
  // A file system may report a failed write only when the file is closed.
  if (::close(fd) != 0 && errno != EINTR) throw OutputFileException(SystemMessage(errno), file);
}

void RemoveFile(const FileLocation& folder, const QString& name) { ::unlink(SystemPath(folder.child(name)).constData()); }

void FailWritesNamedForTesting(const QString& name) {
  QMutexLocker lock(&gFailingNameLock);
  gFailingName = name;
  gFailing = !name.isEmpty();
}

}  // namespace OutputFiles
