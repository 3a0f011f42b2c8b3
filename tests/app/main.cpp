/*
 * Runs the registered tests once Qt and the file types are set up.
 */
#include "support/TestRegistry.h"

#include "projectreader/FileTypes.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  InitFileTypes();
  return TestRegistry::runAll(argc, argv);
}
