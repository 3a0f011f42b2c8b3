/*
 * Writes a command's messages to standard error and answers message boxes there without waiting
 * for anyone. The mutex is held for a whole text, so the lines of two threads do not mix, and the
 * verbose switch is atomic because workers may read it.
 */
#include "commandline/CommandLineReport.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <atomic>
#include <cstdio>

namespace CommandLineReport {

void Line(const QString& text) {
  static QMutex lock;
  QMutexLocker locked(&lock);
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty()) continue;
    std::fputs(QStringLiteral("zobrin: %1\n").arg(trimmed).toUtf8().constData(), stderr);
  }
  // Flushed before the lock is released, so a finished text is not left in a buffer.
  std::fflush(stderr);
}

namespace {
std::atomic<bool> gVerbose{false};
}

void SetVerbose(bool verbose) { gVerbose.store(verbose); }

bool Verbose() { return gVerbose.load(); }

}  // namespace CommandLineReport

void ReportedMessageBoxes::ShowMessage(const QString& text) { CommandLineReport::Line(text); }

QString ReportedMessageBoxes::ShowBox(const MessageBoxRequest& request) {
  CommandLineReport::Line(request.message);
  CommandLineReport::Line(request.explanation);
  return request.ShownActionCaption();
}
