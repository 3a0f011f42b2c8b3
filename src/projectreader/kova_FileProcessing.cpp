#include "projectreader/kova_FileProcessing.h"

#include <QFile>
#include <QFileInfo>

namespace kova_FileProcessing {

namespace {

[[noreturn]] void refuse(const FileLocation& file, const QString& why) {
  throw Exceptions::IOErrorException(QFileDevice::OpenError, file.nativePath() + QStringLiteral(": ") + why);
}

[[noreturn]] void refuseAsTooLarge(const FileLocation& file) {
  refuse(file, QStringLiteral("larger than %1 MB.").arg(kMaxTextFileSize / (1024 * 1024)));
}

}  // namespace

RawText LoadTextFileContents(const FileLocation& file, const QString& encoding) {
  // Each test only runs when the one before it passed: a none file is asked
  // nothing, and a folder is not asked whether it exists.
  if (file.isNone() || file.isFolder() || !file.exists())
    throw Exceptions::BadParametersException();

  // Judged before the open, with links followed: opening a FIFO waits for a
  // writer that never comes, and a device such as /dev/zero never ends.
  const QFileInfo target(file.path());
  if (!target.isFile()) refuse(file, QStringLiteral("not a regular file."));
  if (target.size() > kMaxTextFileSize) refuseAsTooLarge(file);

  QFile stream(file.path());
  if (!stream.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
    throw Exceptions::IOErrorException(stream.error(), stream.errorString());

  // Plain binary read (no text mode, so CR LF is not folded into LF) that
  // stops at the limit: a file may grow after it was measured, and some
  // system files report no size at all. One byte of room beyond the size
  // lets the read that finds the end need no second buffer.
  QByteArray bytes(target.size() + 1, Qt::Uninitialized);
  qint64 filled = 0;
  while (true) {
    if (filled == bytes.size()) {
      if (filled > kMaxTextFileSize) refuseAsTooLarge(file);
      bytes.resize(qMin(qMax(2 * filled, qint64(64 * 1024)), kMaxTextFileSize + 1));
    }
    const qint64 read = stream.read(bytes.data() + filled, bytes.size() - filled);
    if (read < 0) throw Exceptions::IOErrorException(stream.error(), stream.errorString());
    if (read == 0) break;
    filled += read;
  }
  bytes.resize(filled);
  stream.close();

  return RawText(bytes, encoding);
}

}  // namespace kova_FileProcessing
