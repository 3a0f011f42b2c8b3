#pragma once

#include <QString>
#include <QtGlobal>

// The leading number of a text as an integer, dropping any fraction toward
// zero: "12abc" gives 12, "-3.9" gives -3, a text without a leading number 0.
// A plain run of digits is read exactly, so integers beyond a double's 53 bits
// keep every digit; anything else goes through Val, and values beyond the
// 64-bit range give its nearest end.
qint64 LenientInteger(const QString& text);
