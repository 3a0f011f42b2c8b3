#pragma once

#include "platform/TextCase.h"

// Whether a template key is the given word, case ignored. Items are asked
// for a value for every directive of every page, and each kind tries its
// words in turn: a key of another length, the usual case, is turned away
// before the case-blind comparison (which folds character by character, so
// equal texts are of equal length).
// The word's length is the literal's, known when compiling: a view made
// of the literal would count it out on every call.
template <qsizetype N>
inline bool IsInfoKey(QStringView key, const char16_t (&word)[N]) {
  return key.size() == N - 1 && textEquals(key, QStringView(word, N - 1));
}
