#pragma once

#include "platform/FileLocation.h"

#include <QHash>
#include <QString>
#include <QStringList>

// What one read of a project learns of its folders, so that it asks the
// file system once: what each location is, and the entry of a folder by a
// name that differs from it only in case, as manifests written on a
// case-insensitive file system name their files. Each folder is listed
// once, however many names are looked up in it.
class FolderEntryLookup {
 public:
  // What a location is; `File` is anything there that is not a folder.
  enum class Kind { Missing, Folder, File };
  // What the location was when first asked about (links followed);
  // `Missing` for none.
  Kind KindOf(const FileLocation& location);

  // The entry of `folder` whose name equals `name` without regard to case,
  // when exactly one does; none otherwise.
  FileLocation UniqueEntryIgnoringCase(const FileLocation& folder, const QString& name);

 private:
  QHash<QString, Kind> pKinds;  // by path
  // folder path -> folded entry name -> entry names with that folding
  QHash<QString, QHash<QString, QStringList>> pListings;
};
