#pragma once

#include <QString>

// The text resources of the bundle that the documentation build reads: the
// lists of the language's built-in types, one type a line. Each accessor reads
// its file once per run (see BundleTextResource) and answers empty text when
// the file is missing. Called on the main thread.
namespace BundleTexts {

QString Xojo_Builtin_Classes1();
QString Xojo_Builtin_Classes2();
QString Xojo_Builtin_DataTypes();
QString Xojo_Builtin_Interfaces();
QString Xojo_Builtin_Modules();
// The framework's further names, of every kind: a type of the project with
// one of these names is linked in its place.
QString Xojo_Builtin_Framework();

// Lets every accessor read its file again on its next call; for tests.
void ForgetAllForTesting();

}  // namespace BundleTexts
