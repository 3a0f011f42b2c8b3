#pragma once

#include <QStringList>

namespace kova_XojoProjectProcessing {
class xojoProject;
}

// The lines of a read project in a stable text form: one "Problem: " line per
// problem, one "Skipped: " line per item file in a format that is not read,
// then every element with its members, then the info module with its pages.
// Texts are quoted, with backslash escapes for quotes, backslashes and line
// ends, so that every item stays on one line.
QStringList DumpProject(const kova_XojoProjectProcessing::xojoProject& project);
