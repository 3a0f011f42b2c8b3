/*
 * Runs the registered test classes one after another and turns their failures into a single exit
 * code.
 */
#include "TestRegistry.h"

#include <QCoreApplication>
#include <QtTest>

// The local static is made on the first call, so registrations during static initialisation find
// the list whichever file comes first.
QList<std::function<std::unique_ptr<QObject>()>>& registeredTests() {
  static QList<std::function<std::unique_ptr<QObject>()>> tests;
  return tests;
}

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int failed = 0;
  for (const auto& make : registeredTests()) {
    std::unique_ptr<QObject> test = make();
    failed += QTest::qExec(test.get(), argc, argv);
  }
  return failed == 0 ? 0 : 1;
}
