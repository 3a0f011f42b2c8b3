/*
 * Turns a pattern that did not compile and a search that broke off into exceptions, so callers
 * receive only valid match objects.
 */
#include "model/RegexSearch.h"

QRegularExpressionMatch checkedMatch(const QRegularExpression& pattern, const QString& subject,
                                     qsizetype offset) {
  if (!pattern.isValid())
    throw RegularExpressionFailure(QStringLiteral("The search pattern is not valid: ") + pattern.errorString());
  const auto options = offset == 0 ? QRegularExpression::NoMatchOption
                                    : QRegularExpression::DontCheckSubjectStringMatchOption;
  QRegularExpressionMatch match = pattern.match(subject, offset, QRegularExpression::NormalMatch, options);
  // An ordinary search without a hit is still valid and is returned; callers ask the match itself.
  if (!match.isValid())
    throw RegularExpressionFailure(QStringLiteral("The search could not be finished: the text is too large for it or not valid text."));
  return match;
}
