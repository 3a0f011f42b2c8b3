/*
 * Does the file work through QFile and reports a failure as a nonzero number, 0 meaning success.
 * Now and Ticks supply the time, Ticks from a clock that starts on first use.
 */
#include "app/DocumentFileSteps.h"

#include <QElapsedTimer>
#include <QFile>

namespace {

int ErrorCode(const QFile& file) { return static_cast<int>(file.error()); }

QElapsedTimer& Clock() {
  static QElapsedTimer clock = [] {
    QElapsedTimer started;
    started.start();
    return started;
  }();
  return clock;
}

}  // namespace

DocumentFileSteps::WriteResult DocumentFileSteps::CreateAndWrite(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  WriteResult result;
  // NewOnly makes the open fail when the path already exists.
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
    result.errorCode = ErrorCode(file);
    if (result.errorCode == 0) result.errorCode = static_cast<int>(QFileDevice::OpenError);
    return result;
  }
  // write() may only fill a buffer, so a full disk can first show in flush(). The code is read
  // before close(), which can reset it.
  result.writeError = file.write(bytes) != bytes.size();
  if (!file.flush()) result.writeError = true;
  result.errorCode = ErrorCode(file);
  file.close();
  return result;
}

int DocumentFileSteps::Delete(const QString& path) {
  QFile file(path);
  // A failure that left no code becomes 1, since 0 means success.
  return file.remove() ? 0 : qMax(1, ErrorCode(file));
}

int DocumentFileSteps::MoveToTrash(const QString& path) {
  QFile file(path);
  return file.moveToTrash() ? 0 : qMax(1, ErrorCode(file));
}

int DocumentFileSteps::Rename(const QString& from, const QString& to) {
  QFile file(from);
  return file.rename(to) ? 0 : qMax(1, ErrorCode(file));
}

QDateTime DocumentFileSteps::Now() { return QDateTime::currentDateTime(); }

// Integer division: 1000 ms give 60, 17 ms give 1 and 16 ms give 0.
qint64 DocumentFileSteps::Ticks() { return Clock().elapsed() * 60 / 1000; }

DocumentFileSteps& DocumentFileSteps::Real() {
  static DocumentFileSteps steps;
  return steps;
}
