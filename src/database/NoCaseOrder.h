#pragma once

#include <QString>
#include <QVariant>

// SQLite's NOCASE order for texts read back from the database, so rows can
// be put in that order after the read: ASCII letters compare as lower case,
// every other character by its code point (the order of the UTF-8 bytes
// SQLite compares), and a text that begins another comes first.
namespace NoCaseOrder {

// Whether the cell is a text Compare orders as SQLite does: not a number,
// a blob or NULL, which SQLite orders apart from texts, and without a NUL
// (where SQLite stops comparing) or U+FFFD (which stands in for bytes that
// were no UTF-8, whose order is lost).
bool Comparable(const QVariant& cell);

// Below zero, zero or above zero as a orders before, with or after b.
int Compare(const QString& a, const QString& b);

}  // namespace NoCaseOrder
