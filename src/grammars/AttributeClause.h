#pragma once

#include "scanningparser/Core.h"

namespace rbElementGrammars {

// The attribute clause that the IDE writes at the front of a declaration
// line, as in «Attributes( Hidden ) Private Sub Reset()» or «Attributes (
// Hidden ) Total As Integer». Matches "Attributes", optional blanks or tabs,
// and the balanced group that "(" opens (double-quoted text inside is
// skipped, and the group must close on its line) when a blank or tab
// follows; consumes the clause up to its closing parenthesis. Its contents
// are the text inside the parentheses, trimmed. A declaration whose name is
// Attributes, such as «Attributes() As String», is left alone: the clause is
// not taken when "As" and whitespace come next.
class AttributeClause : public kova_ScanningParser::Components::Core {
 public:
  AttributeClause(const QString& identifier, qint64 qualifier) : Core(identifier, qualifier) {}

  QStringView Process(QStringView text) override;
};

// Where the declaration proper starts on an element's declaration line, as
// in «→Attributes ( "needs refinement" ) Protected Class Picture»: after the
// leading blanks and tabs and, when one follows them, the attribute clause
// ("Attributes", optional blanks or tabs, a balanced group closed on the
// line) with the blanks and tabs after it. 0 for a line that opens with
// its declaration.
qsizetype ElementDeclarationOffset(QStringView line);

// The text inside the parentheses of that clause, trimmed; empty when the
// line has no closed clause.
QString ElementAttributeClauseText(QStringView line);

}  // namespace rbElementGrammars
