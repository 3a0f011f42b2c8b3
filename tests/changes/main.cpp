/*
 * Sums the failures of every registered test class into the exit code.
 */
#include "ChangesTestRegistry.h"

#include <QCoreApplication>
#include <QtTest>
#include <memory>

std::vector<std::function<QObject*()>>& changesTests() {
  // Built on first use, so registrations during static initialization work in any file order.
  static std::vector<std::function<QObject*()>> tests;
  return tests;
}

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int failures = 0;
  for (const auto& make : changesTests()) {
    std::unique_ptr<QObject> test(make());
    failures += QTest::qExec(test.get(), argc, argv);
  }
  return failures;
}
