#include "updateinfo/JsonNumbers.h"

#include <QMetaType>
#include <QVariant>
#include <cmath>

std::optional<qint64> JsonInteger(const QJsonValue& value) {
  if (!value.isDouble()) return std::nullopt;
  // The reader keeps integers it could hold exactly as integers.
  const QVariant held = value.toVariant();
  if (held.typeId() == QMetaType::LongLong) return held.toLongLong();
  const double number = value.toDouble();
  // 2^63 is exact as a double; everything below it and at or above -2^63 fits.
  constexpr double kLimit = 9223372036854775808.0;
  if (!std::isfinite(number) || number != std::floor(number) || number < -kLimit || number >= kLimit)
    return std::nullopt;
  return static_cast<qint64>(number);
}
