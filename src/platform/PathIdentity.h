#pragma once

#include <QString>

// Whether two paths name the same file. Linux file systems respect case, so
// the paths are compared exactly once both are absolute and clean, and
// through their targets where both exist (links and ".." resolved). Names
// the program compares itself stay case-insensitive elsewhere.
namespace PathIdentity {

// The form paths are compared in: the canonical path of an existing file,
// else the cleaned absolute path.
QString ComparablePath(const QString& path);

bool SamePath(const QString& a, const QString& b);

}  // namespace PathIdentity
