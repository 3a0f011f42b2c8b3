/*
 * Makes the key in one pass over ASCII text, copying only once a capital is found. A character
 * from 0x80 up hands the whole text to Qt's folding instead.
 */
#include "platform/TextCase.h"

namespace {

bool isAsciiUpper(char16_t c) { return c >= u'A' && c <= u'Z'; }

}  // namespace

QString textKey(const QString& text) {
  const char16_t* chars = reinterpret_cast<const char16_t*>(text.constData());
  const qsizetype size = text.size();
  qsizetype first = 0;  // first character that folds to another one
  for (; first < size; ++first) {
    if (chars[first] >= 0x80) return text.toCaseFolded();
    if (isAsciiUpper(chars[first])) break;
  }
  if (first == size) return text;  // already folded: shared, not copied

  QString folded(text.constData(), size);
  char16_t* out = reinterpret_cast<char16_t*>(folded.data());
  for (qsizetype i = first; i < size; ++i) {
    // The first scan stopped at a capital, so the rest is still unchecked; the untouched text is
    // folded, not the half-lowered copy.
    if (out[i] >= 0x80) return text.toCaseFolded();
    if (isAsciiUpper(out[i])) out[i] = static_cast<char16_t>(out[i] + (u'a' - u'A'));
  }
  return folded;
}
