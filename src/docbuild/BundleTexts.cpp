/*
 * Gives each list of built-in type names one resource object that lives for the rest of the run. A
 * public accessor asks its object for the text, so the first call reads the file and later calls
 * get the kept copy. The reset for tests reaches the same objects through the same functions.
 */
#include "docbuild/BundleTexts.h"

#include "docbuild/BundleTextResource.h"

#include <QStringLiteral>

namespace {

// A static inside a function is built at its first call, so the accessors do not depend on the
// order in which source files initialize their globals.
BundleTextResource& Classes1() {
  static BundleTextResource resource(QStringLiteral("Xojo_Builtin_Classes1.txt"));
  return resource;
}

BundleTextResource& Classes2() {
  static BundleTextResource resource(QStringLiteral("Xojo_Builtin_Classes2.txt"));
  return resource;
}

BundleTextResource& DataTypes() {
  static BundleTextResource resource(QStringLiteral("Xojo_Builtin_DataTypes.txt"));
  return resource;
}

BundleTextResource& Interfaces() {
  static BundleTextResource resource(QStringLiteral("Xojo_Builtin_Interfaces.txt"));
  return resource;
}

BundleTextResource& Modules() {
  static BundleTextResource resource(QStringLiteral("Xojo_Builtin_Modules.txt"));
  return resource;
}

BundleTextResource& Framework() {
  static BundleTextResource resource(QStringLiteral("Xojo_Builtin_Framework.txt"));
  return resource;
}

}  // namespace

namespace BundleTexts {

QString Xojo_Builtin_Classes1() { return Classes1().Text(); }
QString Xojo_Builtin_Classes2() { return Classes2().Text(); }
QString Xojo_Builtin_DataTypes() { return DataTypes().Text(); }
QString Xojo_Builtin_Interfaces() { return Interfaces().Text(); }
QString Xojo_Builtin_Modules() { return Modules().Text(); }
QString Xojo_Builtin_Framework() { return Framework().Text(); }

// A list added to the accessors needs its line here too, or its old text would last from one test
// case into the next.
void ForgetAllForTesting() {
  Classes1().ForgetForTesting();
  Classes2().ForgetForTesting();
  DataTypes().ForgetForTesting();
  Interfaces().ForgetForTesting();
  Modules().ForgetForTesting();
  Framework().ForgetForTesting();
}

}  // namespace BundleTexts
