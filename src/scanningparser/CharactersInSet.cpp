/*
 * Builds a set of distinct characters once, in the constructor, then consumes the longest run of
 * them from the front of a text; both steps share one case-folded membership test.
 */
#include "scanningparser/CharactersInSet.h"

#include "platform/KillableThread.h"
#include "scanningparser/Exceptions.h"

namespace kova_ScanningParser::Components {

CharactersInSet::CharactersInSet(const QString& identifier, const QString& characters,
                                 qint64 qualifier)
    : Core(identifier, qualifier) {
  if (characters.isEmpty()) throw Exceptions::BadComponent();
  for (QChar c : characters) {
    // IsInSet looks at what has been gathered so far, so "aAb" is kept as "ab".
    if (!IsInSet(c)) {
      pMatchingCharacters.append(c);
      pFoldedCharacters.append(c.toCaseFolded());
    }
    yieldPoint();
  }
}

bool CharactersInSet::IsInSet(QChar c) const { return pFoldedCharacters.contains(c.toCaseFolded()); }

QStringView CharactersInSet::Process(QStringView text) {
  ClearContents();
  ClearMatch();
  qsizetype count = 0;
  while (count < text.size() && IsInSet(text[count])) {
    ++count;
    yieldPoint();
  }
  if (count == 0) return text;
  pWasMatched = true;
  // The contents keep the text's own case: with the set "ab", "ABc" gives "AB" and leaves "c".
  pContents = text.left(count).toString();
  return text.mid(count);
}

}  // namespace kova_ScanningParser::Components
