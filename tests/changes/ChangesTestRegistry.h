#pragma once

#include <QObject>
#include <functional>
#include <vector>

// The test classes of this executable; each file registers its own, and
// main() runs them all in turn.
std::vector<std::function<QObject*()>>& changesTests();

#define ZOB_REGISTER_CHANGES_TEST(Class) \
  static const bool Class##Registered = (changesTests().push_back([] { return new Class; }), true)
