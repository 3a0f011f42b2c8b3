#pragma once

#include <QList>
#include <QObject>
#include <functional>
#include <memory>

// Lets several Qt Test classes share this folder's one test executable: each
// test file registers its class with ZOB_REGISTER_TEST and main() runs them all.
QList<std::function<std::unique_ptr<QObject>()>>& registeredTests();

#define ZOB_REGISTER_TEST(Class)                                               \
  namespace {                                                                  \
  const bool registered##Class = [] {                                          \
    registeredTests().append([] { return std::unique_ptr<QObject>(new Class); }); \
    return true;                                                               \
  }();                                                                         \
  }
