#pragma once

#include <QString>

namespace kova_StringExtensions {

// Everything before the last "." of a file name ("a.b.c" gives "a.b",
// ".hidden" gives ""); a name without "." comes back unchanged.
QString RemoveFileExtension_KOVA(const QString& fileName);

}  // namespace kova_StringExtensions
