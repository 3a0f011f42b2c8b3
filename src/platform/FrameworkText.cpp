/*
 * Implements 1-based text functions on top of Qt's 0-based strings, and the reading of numbers
 * from text. InStr and NthField search through textFind, whose negative answer means not found.
 * Val settles the notation first, then leaves prefixed numbers to readRadix and hands Qt only the
 * stretch it has recognised as decimal.
 */
#include "platform/FrameworkText.h"

#include "platform/TextCase.h"

#include <cmath>
#include <limits>

QString Mid(const QString& text, qsizetype pos1, qsizetype length) {
  const qsizetype start = pos1 < 1 ? 0 : pos1 - 1;
  if (start >= text.size()) return QString();
  return length < 0 ? text.mid(start) : text.mid(start, length);
}

QString Left(const QString& text, qsizetype count) {
  return count < 1 ? QString() : text.left(count);
}

QString Right(const QString& text, qsizetype count) {
  return count < 1 ? QString() : text.right(count);
}

qsizetype InStr(qsizetype start1, const QString& text, const QString& find) {
  if (find.isEmpty()) return 0;
  const qsizetype from = start1 < 1 ? 0 : start1 - 1;
  if (from >= text.size()) return 0;
  // A failed search gives -1, which becomes the 0 that stands for not found.
  return textFind(text, find, from) + 1;
}

qsizetype CountFields(const QString& text, const QString& separator) {
  if (text.isEmpty()) return 0;
  if (separator.isEmpty()) return 1;
  return text.count(separator, Qt::CaseInsensitive) + 1;
}

QString NthField(const QString& text, const QString& separator, qsizetype index1) {
  if (index1 < 1) return QString();
  if (separator.isEmpty()) return index1 == 1 ? text : QString();
  qsizetype start = 0;
  // Each round moves start past one separator: for field 3 of "a,b,c" it goes 0, 2, 4, and the
  // rest, "c", is the answer.
  for (qsizetype field = 1; field < index1; ++field) {
    const qsizetype at = textFind(text, separator, start);
    if (at < 0) return QString();
    start = at + separator.size();
  }
  const qsizetype end = textFind(text, separator, start);
  return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

namespace {

int digitValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'a' && u <= 'z') return u - 'a' + 10;
  if (u >= 'A' && u <= 'Z') return u - 'A' + 10;
  // Above every radix in use, so readRadix stops at such a character.
  return 99;
}

double readRadix(const QString& text, qsizetype from, int radix) {
  double value = 0;
  for (qsizetype i = from; i < text.size(); ++i) {
    const int digit = digitValue(text[i]);
    // In "FFg" with radix 16, value goes 15, 255, then g counts as 16 and ends the number.
    if (digit >= radix) break;
    value = value * radix + digit;
  }
  return value;
}

bool isDigit(const QString& text, qsizetype i) {
  return i < text.size() && text[i] >= u'0' && text[i] <= u'9';
}

}  // namespace

double Val(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  if (i + 1 < text.size() && text[i] == u'&') {
    const QChar kind = text[i + 1].toLower();
    if (kind == u'h') return readRadix(text, i + 2, 16);
    if (kind == u'o') return readRadix(text, i + 2, 8);
    if (kind == u'b') return readRadix(text, i + 2, 2);
    return 0;
  }
  const qsizetype start = i;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
  const qsizetype digitsFrom = i;
  while (isDigit(text, i)) ++i;
  if (i < text.size() && text[i] == u'.') {
    ++i;
    while (isDigit(text, i)) ++i;
  }
  // No digit was read: the text has at most a sign and a lone point. ".5" and "5." pass.
  if (i == digitsFrom || (i == digitsFrom + 1 && text[digitsFrom] == u'.')) return 0;
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    qsizetype e = i + 1;
    if (e < text.size() && (text[e] == u'-' || text[e] == u'+')) ++e;
    // The exponent counts only with a digit in it; "2e+" leaves i at the e and reads as 2.
    if (isDigit(text, e)) {
      while (isDigit(text, e)) ++e;
      i = e;
    }
  }
  bool ok = false;
  const double value = text.mid(start, i - start).toDouble(&ok);
  // A number too large for a double, such as "1e999", gives 0 rather than infinity.
  return ok && std::isfinite(value) ? value : 0;
}

std::optional<qint64> TruncatedToInt64(double value) {
  // Must come first: NaN fails both comparisons below and would reach the cast.
  if (std::isnan(value)) return std::nullopt;
  // 2^63 is exact as a double; everything strictly between its negative and
  // it truncates into range.
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (value >= kTwoTo63) return std::numeric_limits<qint64>::max();
  if (value <= -kTwoTo63) return std::numeric_limits<qint64>::min();
  return static_cast<qint64>(value);
}
