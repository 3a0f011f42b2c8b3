#pragma once

#include "platform/FileLocation.h"

#include <QHash>
#include <QString>
#include <QStringList>

// Finds an entry of a folder by a name that differs from it only in case, as
// manifests written on a case-insensitive file system name their files. Each
// folder is listed once, however many names are looked up in it.
class FolderEntryLookup {
 public:
  // The entry of `folder` whose name equals `name` without regard to case,
  // when exactly one does; none otherwise.
  FileLocation UniqueEntryIgnoringCase(const FileLocation& folder, const QString& name);

 private:
  // folder path -> folded entry name -> entry names with that folding
  QHash<QString, QHash<QString, QStringList>> pListings;
};
