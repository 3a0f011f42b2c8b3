#include "docbuild/OutputFiles.h"

#include "platform/SystemCalls.h"
#include "platform/SystemCause.h"
#include "platform/TextCase.h"

#include <QFile>
#include <QMutex>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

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

// Why the file failed: the system's error that the failed call left, else
// what Qt says.
QString FileMessage(int error, const QFile& file) { return error != 0 ? SystemCause(error) : file.errorString(); }

QByteArray SystemPath(const FileLocation& file) { return QFile::encodeName(file.path()); }

constexpr qint64 kNanosecondsPerSecond = 1000000000;

qint64 ModifiedTime(const SystemCalls::EntryStatus& status) {
  return status.seconds * kNanosecondsPerSecond + status.nanoseconds;
}

// Writes the bytes into the open file and closes it; raises what failed,
// naming `file`. The time is taken once the last byte is written.
void WriteAndClose(int fd, const QByteArray& bytes, const FileLocation& file, bool failing, qint64* modified) {
  const auto fail = [fd, &file](int error) {
    SystemCalls::Close(fd);
    throw OutputFileException(SystemCause(error), file);
  };
  if (failing) fail(ENOSPC);
  const char* data = bytes.constData();
  for (qsizetype left = bytes.size(); left > 0;) {
    const qint64 written = SystemCalls::Write(fd, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) fail(written < 0 ? errno : EIO);
    data += written;
    left -= written;
  }
  if (modified) *modified = OutputFiles::ModifiedTimeOf(fd);
  // A file system may report a failed write only when the file is closed.
  if (SystemCalls::Close(fd) != 0 && errno != EINTR) throw OutputFileException(SystemCause(errno), file);
}

// Whether the file at the path holds exactly the bytes: its size is asked
// first, so that a file of another length is never read. Its modification
// time goes to `modified`.
bool HoldsBytes(const QByteArray& path, const QByteArray& bytes, qint64& modified) {
  const int fd = SystemCalls::OpenForReadingNoWait(path);
  if (fd < 0) return false;
  SystemCalls::EntryStatus status;
  bool same = SystemCalls::StatusOfRegularFile(fd, status) && status.size == bytes.size();
  const qint64 size = status.size;
  modified = ModifiedTime(status);
  constexpr qint64 kChunk = 64 * 1024;
  // One more byte than the file says it has, to find it grown.
  QByteArray chunk(std::min(kChunk, size + 1), Qt::Uninitialized);
  for (qint64 at = 0; same && at < size;) {
    const qint64 read = SystemCalls::Read(fd, chunk.data(), std::min(kChunk, size - at));
    if (read < 0 && errno == EINTR) continue;
    if (read <= 0 || std::memcmp(chunk.constData(), bytes.constData() + at, static_cast<size_t>(read)) != 0)
      same = false;
    at += read;
  }
  // Longer than it said: it grew meanwhile.
  if (same && SystemCalls::Read(fd, chunk.data(), 1) != 0) same = false;
  SystemCalls::Close(fd);
  return same;
}

}  // namespace

namespace OutputFiles {

FileLocation WriteNewTextFile(const FileLocation& folder, const QString& name, const QString& text) {
  return WriteNewUtf8File(folder, name, text.toUtf8());
}

FileLocation WriteNewUtf8File(const FileLocation& folder, const QString& name, const QByteArray& bytes) {
  const FileLocation file = folder.child(name);
  QFile out(file.path());
  // errno is cleared before each call, so that what a failed call left is
  // its own cause.
  errno = 0;
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw OutputFileException(FileMessage(errno, out), file);
  if (failsForTesting(folder, name)) throw OutputFileException(SystemCause(ENOSPC), file);
  errno = 0;
  if (out.write(bytes) != bytes.size()) throw OutputFileException(FileMessage(errno, out), file);
  // The bytes may still sit in the buffer, and a file system may report a
  // failed write only when the file is closed: the file is written only
  // once it closed without error.
  errno = 0;
  out.close();
  if (out.error() != QFileDevice::NoError) throw OutputFileException(FileMessage(errno, out), file);
  return file;
}

void CreateEmptyFile(const FileLocation& folder, const QString& name) {
  const FileLocation file = folder.child(name);
  const int fd = SystemCalls::CreateNewFile(SystemPath(file));
  if (fd < 0 || SystemCalls::Close(fd) != 0) throw OutputFileException(SystemCause(errno), file);
}

OpenFolder::OpenFolder(const FileLocation& folder)
    : pLocation(folder), pHandle(SystemCalls::OpenFolder(SystemPath(folder))) {}

OpenFolder::~OpenFolder() {
  if (pHandle >= 0) SystemCalls::Close(pHandle);
}

void CreateEmptyFile(const OpenFolder& folder, const QString& name) {
  if (folder.pHandle < 0) return CreateEmptyFile(folder.pLocation, name);
  const QByteArray file = QFile::encodeName(name);
  const int fd = SystemCalls::CreateNewFileIn(folder.pHandle, file);
  if (fd < 0 || SystemCalls::Close(fd) != 0)
    throw OutputFileException(SystemCause(errno), folder.pLocation.child(name));
}

void FillEmptyFile(const FileLocation& folder, const QString& name, const QByteArray& bytes, qint64* modified) {
  const FileLocation file = folder.child(name);
  const int fd = SystemCalls::OpenForWriting(SystemPath(file));
  if (fd < 0) throw OutputFileException(SystemCause(errno), file);
  WriteAndClose(fd, bytes, file, failsForTesting(folder, name), modified);
}

bool ReplaceUnlessSame(const FileLocation& folder, const QString& name, const QByteArray& bytes,
                       qint64* modified) {
  const FileLocation file = folder.child(name);
  const QByteArray path = SystemPath(file);
  qint64 found = 0;
  if (HoldsBytes(path, bytes, found)) {
    if (modified) *modified = found;
    return false;
  }
  const QByteArray beside = SystemPath(folder.child(kReplacementPrefix + name));
  int fd = SystemCalls::CreateNewFile(beside);
  // One left by a build that ended without its clean-up. Removed only when
  // found: a removal takes the folder for itself, as a create does, and
  // the threads that replace files in one folder wait for each other there.
  if (fd < 0 && errno == EEXIST) {
    SystemCalls::RemoveFile(beside);
    fd = SystemCalls::CreateNewFile(beside);
  }
  if (fd < 0) throw OutputFileException(SystemCause(errno), file);
  try {
    WriteAndClose(fd, bytes, file, failsForTesting(folder, name), modified);
  } catch (...) {
    SystemCalls::RemoveFile(beside);
    throw;
  }
  if (SystemCalls::RenameOver(beside, path) != 0) {
    const int error = errno;
    SystemCalls::RemoveFile(beside);
    throw OutputFileException(SystemCause(error), file);
  }
  return true;
}

qint64 ModifiedTimeOf(int descriptor) {
  SystemCalls::EntryStatus status;
  return SystemCalls::StatusOfRegularFile(descriptor, status) ? ModifiedTime(status) : 0;
}

bool HasSizeAndTime(const OpenFolder& folder, const QString& name, qint64 size, qint64 modified) {
  SystemCalls::EntryStatus status;
  const bool found = folder.pHandle >= 0
                         ? SystemCalls::StatusOfIn(folder.pHandle, QFile::encodeName(name), status)
                         : SystemCalls::StatusOf(SystemPath(folder.pLocation.child(name)), status);
  return found && status.size == size && ModifiedTime(status) == modified;
}

void RemoveFile(const FileLocation& folder, const QString& name) {
  SystemCalls::RemoveFile(SystemPath(folder.child(name)));
}

void FailWritesNamedForTesting(const QString& name) {
  QMutexLocker lock(&gFailingNameLock);
  gFailingName = name;
  gFailing = !name.isEmpty();
}

}  // namespace OutputFiles
