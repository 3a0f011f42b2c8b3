/*
 * Works out the Resources path anew on each call, unless a test folder is set.
 */
#include "platform/BundleResources.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <optional>

namespace {
// Read by the build thread, set by tests on the main thread.
QMutex gMutex;
std::optional<QString> gTestFolder;
}  // namespace

namespace BundleResources {

QString resourcesFolder() {
  {
    QMutexLocker lock(&gMutex);
    // Even an empty test folder counts as set and is returned.
    if (gTestFolder) return *gTestFolder;
  }
  if (QCoreApplication::instance() == nullptr) return {};
  const QString binFolder = QCoreApplication::applicationDirPath();
  if (binFolder.isEmpty()) return {};
  // With the executable in /opt/app/bin this gives /opt/app/Resources; cleanPath only edits the
  // text and does not look at the disk.
  return QDir::cleanPath(binFolder + QStringLiteral("/../Resources"));
}

void setResourcesFolderForTesting(const QString& folder) {
  QMutexLocker lock(&gMutex);
  gTestFolder = folder;
}

void resetResourcesFolder() {
  QMutexLocker lock(&gMutex);
  gTestFolder.reset();
}

}  // namespace BundleResources
