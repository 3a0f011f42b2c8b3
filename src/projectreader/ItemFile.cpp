/*
 * Builds an item-file record from one stamp of the file system.
 */
#include "projectreader/ItemFile.h"

#include "platform/FileStamp.h"
#include "platform/SavedLocation.h"

ItemFile ItemFile::Describe(const QString& name, const QString& path) {
  ItemFile file;
  file.name = name;
  file.path = path;
  const FileStamp stamp = FileStamp::Of(path);
  // The modification text stays empty here, which ItemFilesCheck never counts as unchanged.
  if (!stamp.isFile) return file;
  file.modification = stamp.modification;
  file.size = stamp.size;
  file.saveInfo = SavedLocation::ForPath(path).ToBase64();
  return file;
}
