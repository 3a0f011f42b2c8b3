/*
 * Tries fixed texts in list order against the front of a text and consumes the first that fits.
 */
#include "scanningparser/Choice.h"

#include "platform/KillableThread.h"
#include "platform/TextCase.h"
#include "scanningparser/Exceptions.h"

namespace kova_ScanningParser::Components {

Choice::Choice(const QString& identifier, const QStringList& choices, qint64 qualifier)
    : Core(identifier, qualifier), pChoices(choices) {
  if (pChoices.isEmpty()) throw Exceptions::BadComponent();
  for (const QString& choice : pChoices)
    if (choice.isEmpty()) throw Exceptions::BadComponent();
}

QStringView Choice::Process(QStringView text) {
  ClearContents();
  ClearMatch();
  for (const QString& choice : pChoices) {
    if (textStartsWith(text, choice)) {
      pWasMatched = true;
      pContents = choice;
      // The cut takes the length of the choice, so it relies on a match covering exactly that many
      // characters: "Sub" against "SUB x" leaves " x".
      return text.mid(choice.size());
    }
    yieldPoint();
  }
  return text;
}

}  // namespace kova_ScanningParser::Components
