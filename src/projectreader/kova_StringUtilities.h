#pragma once

#include <QByteArray>
#include <QString>

// A printable form of arbitrary bytes, used to keep binary values (such as a
// saved folder location) in text preferences.
namespace kova_StringUtilities {

// Each byte as upper-case hexadecimal without leading zeros ("0", "A", "FF"),
// the groups joined by single blanks. Empty bytes give the empty text.
QString StringToHex(const QByteArray& bytes);

// The reverse: every blank-separated field is one byte, read from its leading
// hexadecimal digits in either case. A field without one (an empty field
// between two blanks included) is the byte 0; only the low 8 bits of a larger
// value are kept. The empty text gives no bytes.
QByteArray HexToString(const QString& hex);

}  // namespace kova_StringUtilities
