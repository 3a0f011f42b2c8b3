#pragma once

#include "platform/TextCase.h"

// Whether a template key is the given word, case ignored. Items are asked
// for a value for every directive of every page, and each kind tries its
// words in turn: a key of another length, the usual case, is turned away
// before the case-blind comparison (which folds character by character, so
// equal texts are of equal length).
inline bool IsInfoKey(QStringView key, QStringView word) {
  return key.size() == word.size() && textEquals(key, word);
}
