#pragma once

#include <QString>
#include <QtGlobal>

// The kinds of elements and members as a reader says them, in one or more
// words with only the first capitalised ("Shared method", "Container
// control"), for lists that name each entry's kind beside it.
namespace KindWords {

QString ForElement(qint64 elementTypeCode);
QString ForMember(qint64 memberTypeCode);

}  // namespace KindWords
