/*
 * Cuts a file name by plain text search, without touching the disk.
 */
#include "projectreader/kova_StringExtensions.h"

namespace kova_StringExtensions {

QString RemoveFileExtension_KOVA(const QString& fileName) {
  const qsizetype lastDot = fileName.lastIndexOf(QLatin1Char('.'));
  // The dot's index is also the length kept: 3 for "a.b.c".
  return lastDot < 0 ? fileName : fileName.left(lastDot);
}

}  // namespace kova_StringExtensions
