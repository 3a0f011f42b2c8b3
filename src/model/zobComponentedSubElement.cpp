/*
 * Turns a declaration's multi-line contents into one tab-joined text and reads single components
 * back by position. ReadDeclaration fills pValue, which CountValues and GetValue split again on
 * each call. The access scope is read separately, from a number.
 */
#include "model/zobComponentedSubElement.h"

#include "model/RegexSearch.h"
#include "platform/FrameworkText.h"
#include "platform/KillableThread.h"

#include <QRegularExpression>
#include <QStringList>

void zobComponentedSubElement::ReadDeclaration(qint64 parentTypeCode, const DeclarationDictionary* declaration) {
  rbSubElement::ReadDeclaration(parentTypeCode, declaration);
  QString text = ExtractStringPropertyFromDictionary(declaration, "Contents");
  // The tab separates components in pValue, so one left inside a line would split that component
  // in two.
  text.remove(u'\t');
  if (text.isEmpty()) return;
  // Documentation comment lines are documentation, not components; their
  // line breaks stay, leaving empty lines that are skipped below.
  static thread_local const QRegularExpression documentationLine(
      QStringLiteral("^[ \\t]*('|(?://))[ \\t]*[]].*$"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
  // With "'] Note", "Red" and " Blue" on three lines, the first is cut out up to its line break,
  // and pValue ends as "Red", a tab, "Blue".
  QString kept;
  qsizetype from = 0;
  for (;;) {
    const QRegularExpressionMatch match = checkedMatch(documentationLine, text, from);
    if (!match.hasMatch()) break;
    kept += QStringView(text).mid(from, match.capturedStart(0) - from);
    from = match.capturedEnd(0);
  }
  kept += QStringView(text).mid(from);
  text = kept;
  QStringList components;
  for (const QString& line : text.split(u'\n')) {
    const QString component = line.trimmed();
    if (!component.isEmpty()) components.append(component);
    yieldPoint();
  }
  pValue = components.join(u'\t');
}

// Missing or blank flags leave the scope as it was, whereas a number with no 64-bit integer value
// counts as 0.
void zobComponentedSubElement::ExtractAccessScope(const DeclarationDictionary* declaration, qint64 parentTypeCode) {
  if (declaration == nullptr) return;
  const QString flags = ExtractStringPropertyFromDictionary(declaration, "Flags").trimmed();
  if (flags.isEmpty()) return;
  pScope = ScopeFromFlagsInteger(TruncatedToInt64(Val(flags)).value_or(0), parentTypeCode);
}

qint64 zobComponentedSubElement::CountValues() const { return CountFields(pValue, QStringLiteral("\t")); }

QString zobComponentedSubElement::GetValue(qint64 index1) const {
  if (index1 < 1 || index1 > CountValues()) return QString();
  return NthField(pValue, QStringLiteral("\t"), index1).trimmed();
}
