#pragma once

#include "platform/FileLocation.h"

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
//
// The owner is "source " and the project's name for a source's folder, and
// "set " and the set's display name for a top-level folder. "file:" names a
// file directly in the folder, "folder:" a source folder in a top-level
// folder, each with its own list. Names are plain entry names: one with a
// path separator, or "." or "..", is dropped when read.
struct OutputManifest {
  static inline const QString kFileName = QStringLiteral(".zobrin-output");

  QString owner;
  QStringList files;
  QStringList folders;

  // The folder's list; none when there is none or it is not one.
  static std::optional<OutputManifest> Read(const FileLocation& folder);
  // Writes the list beside the folder's and renames it over, so that the
  // folder holds the old list or the new one. Raises OutputFileException.
  void Write(const FileLocation& folder) const;
};
