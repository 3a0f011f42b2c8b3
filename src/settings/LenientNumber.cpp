#include "settings/LenientNumber.h"

#include "platform/FrameworkText.h"

#include <cmath>
#include <limits>

namespace {

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A double dropped toward zero and held inside the 64-bit range; a cast of a
// value outside it would be undefined.
qint64 truncated(double value) {
  constexpr double kTop = 9223372036854775808.0;  // 2^63
  if (value >= kTop) return std::numeric_limits<qint64>::max();
  if (value <= -kTop) return std::numeric_limits<qint64>::min();
  return static_cast<qint64>(std::trunc(value));
}

}  // namespace

qint64 LenientInteger(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  const qsizetype start = i;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
  const qsizetype digitsFrom = i;
  while (i < text.size() && isAsciiDigit(text[i])) ++i;
  const bool moreOfANumber =
      i < text.size() && (text[i] == u'.' || text[i] == u'e' || text[i] == u'E');
  if (i > digitsFrom && !moreOfANumber) {
    bool ok = false;
    const qint64 exact = QStringView(text).mid(start, i - start).toLongLong(&ok);
    if (ok) return exact;
  }
  return truncated(Val(text));
}
