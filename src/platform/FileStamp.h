#pragma once

#include <QString>
#include <QtGlobal>

// What one stat call tells of a file: whether it is a regular file, its size
// and its modification time as local whole-second text "yyyy-MM-dd HH:mm:ss",
// the form the document database keeps dates in. Two stamps of one file
// compare equal as long as the file was left alone (to the second), and a
// stamp compares with a stored date by text, with no date parsing: the
// source status stamps a thousand files at a time on the main thread.
struct FileStamp {
  bool isFile = false;  // false for a folder, a missing path and anything not a regular file
  qint64 size = 0;
  QString modification;  // empty unless isFile

  // Follows links, as opening the file does.
  static FileStamp Of(const QString& path);
};
