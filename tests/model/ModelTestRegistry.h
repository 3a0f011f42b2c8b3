#pragma once

#include <QObject>
#include <functional>
#include <vector>

// The test classes of this executable; each file registers its own, and
// main() runs them all in turn.
std::vector<std::function<QObject*()>>& modelTests();

#define ZOB_REGISTER_MODEL_TEST(Class) \
  static const bool Class##Registered = (modelTests().push_back([] { return new Class; }), true)
