#pragma once

#include <QString>
#include <QStringView>

// Text comparison and search without regard to case, the default for names,
// keys and keywords throughout Zobrin. Use plain QString operations only where
// a comparison must respect case.

inline bool textEquals(QStringView a, QStringView b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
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
