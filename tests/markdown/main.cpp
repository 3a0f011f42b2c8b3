/*
 * Runs the registered tests under a QCoreApplication and returns their result.
 */
#include "support/TestRegistry.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return TestRegistry::runAll(argc, argv);
}
