#pragma once

#include <QByteArray>
#include <QFile>

// The bytes this process has read through read system calls so far, as the
// kernel counts them in /proc/self/io (every thread's, from files, pipes and
// devices alike); -1 where the count cannot be read. The difference over a
// step is the reading it did, which no load on the machine changes.
inline qint64 BytesReadByProcess() {
  QFile io(QStringLiteral("/proc/self/io"));
  if (!io.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return -1;
  for (const QByteArray& line : io.readAll().split('\n'))
    if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
  return -1;
}
