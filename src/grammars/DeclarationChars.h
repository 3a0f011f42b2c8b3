#pragma once

#include <QChar>

// The character classes that the declaration components test.
namespace rbElementGrammars {

inline bool isBlankOrTab(QChar c) { return c == u' ' || c == u'\t'; }

// Blank, tab, carriage return or line feed: the set of the scanning parser's
// Whitespace with sameLineOnly false.
inline bool isWhitespace(QChar c) { return isBlankOrTab(c) || c == u'\r' || c == u'\n'; }

}  // namespace rbElementGrammars
