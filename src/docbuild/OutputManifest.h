#pragma once

#include "platform/FileLocation.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// The list a build keeps in an output folder that later builds replace in
// place (the set option "replaceEarlierOutput"): whose output the folder is
// and the names the builds of that owner wrote into it. A later build
// cleans and rewrites only a folder whose every entry its list names; a
// folder that holds anything else is not its to clean.
//
// A text file of UTF-8 lines, the first one fixed:
//
//   Zobrin output
//   owner: source Bench
//   file: index.html
//   folder: Shapes
//   status: 2214 1766869200123456789 9e3779b97f4a7c15 index.html
//
// The owner is "source " and the project's name for a source's folder, and
// "set " and the set's display name for a top-level folder. "file:" names a
// file directly in the folder, "folder:" a source folder in a top-level
// folder, each with its own list. Names are plain entry names: one with a
// path separator, or "." or "..", is dropped when read.
//
// "status:" tells what a build left in a file it names: the size, the
// modification time in nanoseconds since 1970 and the bytes' FastDigest in
// 16 hexadecimal digits. A later build that finds the file of that size and
// time knows its bytes by the digest, without reading it (Trusts). Lists
// without status lines (of builds before them) are read as before; a line
// of another form is ignored.
struct OutputManifest {
  static inline const QString kFileName = QStringLiteral(".zobrin-output");

  // What a build left in a file.
  struct FileStatus {
    qint64 size = -1;
    qint64 modified = 0;  // nanoseconds since 1970, as the file system keeps it
    quint64 digest = 0;
    bool operator==(const FileStatus&) const = default;
  };

  QString owner;
  QStringList files;
  QStringList folders;
  QHash<QString, FileStatus> statuses;  // by file name
  qint64 modified = 0;  // the list's own time when read, as FileStatus::modified

  // The folder's list; none when there is none or it is not one.
  static std::optional<OutputManifest> Read(const FileLocation& folder);
  // Whether a status read tells what the file holds while it keeps that
  // size and time: only when its time is before the list's own. A file
  // changed within the same tick of the file system's clock as the list
  // was written could keep the time the status tells.
  bool Trusts(const FileStatus& status) const { return status.modified != 0 && status.modified < modified; }
  // Writes the list beside the folder's and renames it over, so that the
  // folder holds the old list or the new one. Raises OutputFileException.
  void Write(const FileLocation& folder) const;
};
