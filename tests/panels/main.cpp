/*
 * Runs the registered tests under one QApplication.
 */
#include "platform/BundleResources.h"
#include "support/TestRegistry.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Must precede runAll, since tests there load the bundle's templates.
  BundleResources::setResourcesFolderForTesting(QStringLiteral(ZOBRIN_RESOURCES_DIR));
  return TestRegistry::runAll(argc, argv);
}
