#pragma once

#include <QString>

#include <optional>

// Text operations with the original framework's conventions: positions count
// characters from 1, out-of-range arguments clamp instead of failing, and
// searches ignore case.

// The characters from pos1 on (to the end when length < 0). A start below 1
// counts as 1; a start past the end gives the empty text.
QString Mid(const QString& text, qsizetype pos1, qsizetype length = -1);

// The first / last `count` characters; a count below 1 gives the empty text.
QString Left(const QString& text, qsizetype count);
QString Right(const QString& text, qsizetype count);

// 1-based position of the first occurrence of `find` at or after `start1`,
// or 0. A start below 1 counts as 1. An empty `find` is never found.
qsizetype InStr(qsizetype start1, const QString& text, const QString& find);
inline qsizetype InStr(const QString& text, const QString& find) { return InStr(1, text, find); }

// Number of `separator`-separated fields: occurrences + 1, and 0 for the
// empty text. An empty separator makes the whole text one field.
qsizetype CountFields(const QString& text, const QString& separator);

// Field number `index1` (from 1), or the empty text when there is none.
QString NthField(const QString& text, const QString& separator, qsizetype index1);

// Reads the leading number of a text the way the language reads a numeric
// literal: blanks are skipped, then "&h" hexadecimal, "&o" octal, "&b"
// binary, or a decimal number with optional sign, fraction and exponent.
// Reading stops at the first character that does not fit; no number gives 0.
double Val(const QString& text);

// A number read from text or from a row, as a 64-bit integer: truncated
// toward zero, and beyond the 64-bit range (infinities too) the nearest end
// of it. NaN is not a number and has no integer value. Every conversion of
// such a number into an integer goes through here, since a plain cast of an
// out-of-range double is undefined.
std::optional<qint64> TruncatedToInt64(double value);
