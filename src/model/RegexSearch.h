#pragma once

#include "platform/RuntimeException.h"

#include <QRegularExpression>
#include <QRegularExpressionMatch>
#include <QString>

// A regular-expression search that could not be carried out: the pattern did
// not compile, or the engine gave up on the text (a resource limit). The
// message holds the engine's own explanation.
ZOB_DECLARE_EXCEPTION(RegularExpressionFailure, RuntimeException);

// Searches `subject` from the 0-based `offset` and raises
// RegularExpressionFailure when the search itself failed. QRegularExpression
// reports such a failure only as an invalid match object, which would
// otherwise look like "no match" and let a reader silently stop early.
//
// The subject is checked for valid UTF-16 only by a search from offset 0:
// readers search one text many times from growing offsets after a first
// search from its start, and checking the whole text on every call would make
// a read quadratic in the length of the file.
QRegularExpressionMatch checkedMatch(const QRegularExpression& pattern, const QString& subject,
                                     qsizetype offset = 0);
