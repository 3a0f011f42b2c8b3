#pragma once

#include <QStringList>

namespace kova_XojoProjectProcessing {
class xojoProject;
}

// The lines of a read project in a stable text form: one "Problem: " line per
// problem, one "Skipped: " line per item file in a format that is not read,
// one "Not documented: " line per manifest item that gave no element (its
// name, the manifest's type word and why), then every element with its note and its members, then the info module
// with its pages. A member shows its head line (kind, name, signature,
// scope), its declared values (parameters, type, value and the columns of its
// kind, such as an external method's library), its comments and notes when
// it has any, and a constant's instances.
// Texts are quoted, with backslash escapes for quotes, backslashes and line
// ends, so that every item stays on one line.
QStringList DumpProject(const kova_XojoProjectProcessing::xojoProject& project);
