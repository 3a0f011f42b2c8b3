#pragma once

#include <QString>
#include <QtGlobal>

class rbCore;

// The kind of an item as a reader says it: "Shared method", "Computed
// property", "Container control". The model's type names ("SharedMethod")
// stay what the keys that show them give; these are for labels meant to be
// read.
namespace KindWords {

QString OfElementType(qint64 typeCode);
QString OfMemberType(qint64 typeCode);

// An element's or a member's kind; a merged member set's is its members'.
// Empty for any other item.
QString Of(const rbCore& item);

}  // namespace KindWords
