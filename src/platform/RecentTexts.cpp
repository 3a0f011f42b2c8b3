/*
 * Keeps recent texts in a ring: the ninth different one replaces the first.
 */
#include "platform/RecentTexts.h"

QString RecentTexts::Shared(const QString& text) {
  if (text.isEmpty()) return text;
  for (const QString& kept : pKept)
    if (kept == text) return kept;
  pKept[pNext] = text;
  pNext = (pNext + 1) % kKept;
  return text;
}
