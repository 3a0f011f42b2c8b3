#pragma once

#include <QJsonValue>
#include <QtGlobal>
#include <optional>

// How the update data reads JSON numbers: a whole number that fits in 64
// bits is an integer whether it was written 2 or 2.0; a fraction, a number
// out of that range and anything that is not a number are not.
std::optional<qint64> JsonInteger(const QJsonValue& value);
