/*
 * Keeps the process's folders in one static, made on first use, and can build a set from Qt's
 * standard paths without installing it. A reference from current() shows what a later setCurrent()
 * stores, and as no lock guards the static, setCurrent() must not overlap reads on other threads.
 */
#include "platform/UserFolders.h"

#include <QStandardPaths>
#include <QStringList>

namespace {

UserFolders& currentFolders() {
  static UserFolders folders;
  return folders;
}

// The last of the search paths, unless it is only the user's own folder.
FileLocation sharedLocation(QStandardPaths::StandardLocation type) {
  const QStringList paths = QStandardPaths::standardLocations(type);
  // Qt lists the user's writable folder first, so a single entry leaves nothing to share.
  if (paths.size() < 2) return FileLocation();
  return FileLocation(paths.last());
}

}  // namespace

UserFolders UserFolders::FromStandardPaths() {
  UserFolders folders;
  folders.userPreferences =
      FileLocation(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
  folders.userData =
      FileLocation(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
  folders.sharedPreferences = sharedLocation(QStandardPaths::GenericConfigLocation);
  folders.sharedData = sharedLocation(QStandardPaths::GenericDataLocation);
  return folders;
}

const UserFolders& UserFolders::current() { return currentFolders(); }

void UserFolders::setCurrent(const UserFolders& folders) { currentFolders() = folders; }
