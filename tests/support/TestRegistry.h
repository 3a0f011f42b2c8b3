#pragma once

#include <QObject>
#include <QStandardPaths>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

// Lets several Qt Test classes share one test executable: each test file
// registers its class with ZOB_REGISTER_TEST(Class), and the folder's main()
// calls TestRegistry::runAll, which runs them in the order their files were
// linked.
namespace TestRegistry {

using Factory = std::function<std::unique_ptr<QObject>()>;

inline std::vector<Factory>& registered() {
  static std::vector<Factory> tests;
  return tests;
}

inline bool add(Factory make) {
  registered().push_back(std::move(make));
  return true;
}

// 0 when every class passed, else 1: a count of failures could wrap round
// to 0 as an exit code.
inline int runAll(int argc, char** argv) {
  QStandardPaths::setTestModeEnabled(true);  // never a real home
  int failures = 0;
  for (const Factory& make : registered()) {
    const std::unique_ptr<QObject> test = make();
    failures += QTest::qExec(test.get(), argc, argv);
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace TestRegistry

#define ZOB_REGISTER_TEST(Class)                                                                  \
  namespace {                                                                                     \
  const bool registered##Class = TestRegistry::add([] { return std::unique_ptr<QObject>(new Class); }); \
  }
