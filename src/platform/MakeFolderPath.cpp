/*
 * Delegates to MakeNewFolders with user-only access and drops the cause it reports.
 */
#include "platform/MakeFolderPath.h"

#include "platform/NewFolders.h"

bool MakeFolderPath(const QString& path) {
  QString cause;
  return MakeNewFolders(path, cause, FolderAccess::UserOnly);
}
