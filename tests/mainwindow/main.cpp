#include "support/TestRegistry.h"

#include "platform/BundleResources.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The status pictures come from the built bundle's resources.
  BundleResources::setResourcesFolderForTesting(QStringLiteral(ZOBRIN_RESOURCES_DIR));
  return TestRegistry::runAll(argc, argv);
}
