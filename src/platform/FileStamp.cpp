/*
 * Fills a stamp from one stat call and leaves it at its defaults on every failure, since the
 * fields are set only after the last check.
 */
#include "platform/FileStamp.h"

#include <QFile>

#include <cstdio>
#include <ctime>
#include <sys/stat.h>

FileStamp FileStamp::Of(const QString& path) {
  FileStamp stamp;
  struct stat status;
  if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
    return stamp;
  struct tm local;
  const time_t seconds = status.st_mtim.tv_sec;
  if (localtime_r(&seconds, &local) == nullptr) return stamp;
  char text[80];
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 print as "2024-01".
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  stamp.isFile = true;
  stamp.size = static_cast<qint64>(status.st_size);
  stamp.modification = QString::fromLatin1(text);
  return stamp;
}
