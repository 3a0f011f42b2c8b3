#pragma once

#include <QString>
#include <QStringView>

// Text comparison and search without regard to case, the default for names,
// keys and keywords throughout Zobrin. Use plain QString operations only where
// a comparison must respect case.

// Names and keys are nearly always ASCII and are compared by the million in
// a build, so ASCII letters are compared here, lowered; at the first pair
// of differing characters that are not both ASCII, and for texts of unequal
// length that hold other characters, Qt's comparison answers.
inline bool textEquals(QStringView a, QStringView b) {
  const char16_t* left = a.utf16();
  const char16_t* right = b.utf16();
  const qsizetype shorter = a.size() < b.size() ? a.size() : b.size();
  bool onlyAscii = true;
  for (qsizetype i = 0; i < shorter; ++i) {
    const char16_t l = left[i];
    const char16_t r = right[i];
    if (l == r) {
      onlyAscii = onlyAscii && l < 0x80;
      continue;
    }
    if (l >= 0x80 || r >= 0x80) return a.compare(b, Qt::CaseInsensitive) == 0;
    const char16_t lowerL = l >= u'A' && l <= u'Z' ? char16_t(l + 32) : l;
    const char16_t lowerR = r >= u'A' && r <= u'Z' ? char16_t(r + 32) : r;
    if (lowerL != lowerR) return false;
  }
  if (a.size() == b.size()) return true;
  return !onlyAscii && a.compare(b, Qt::CaseInsensitive) == 0;
}

// Negative, zero or positive, ordering without regard to case.
inline int textCompare(QStringView a, QStringView b) {
  return a.compare(b, Qt::CaseInsensitive);
}

// 0-based index of the first occurrence at or after `from`, or -1.
inline qsizetype textFind(QStringView haystack, QStringView needle, qsizetype from = 0) {
  return haystack.indexOf(needle, from, Qt::CaseInsensitive);
}

inline bool textContains(QStringView haystack, QStringView needle) {
  return haystack.contains(needle, Qt::CaseInsensitive);
}

inline bool textStartsWith(QStringView text, QStringView prefix) {
  return text.startsWith(prefix, Qt::CaseInsensitive);
}

inline bool textEndsWith(QStringView text, QStringView suffix) {
  return text.endsWith(suffix, Qt::CaseInsensitive);
}

// The key under which texts that differ only in case are one entry: the
// text case-folded. Names and keys are nearly always ASCII, which folds by
// lowering A-Z; only other texts go through the Unicode tables.
QString textKey(const QString& text);

// Strict-weak ordering without regard to case, for sorting and ordered maps.
struct TextLess {
  bool operator()(const QString& a, const QString& b) const { return textCompare(a, b) < 0; }
};
