#pragma once

#include "projectreader/scanningparser/Core.h"

namespace rbElementGrammars {

// The attribute clause that the IDE writes at the front of a declaration
// line, as in «Attributes( Hidden ) Private Sub Reset()». Matches
// "Attributes(" and the balanced group it opens (double-quoted text inside
// is skipped, and the group must close on its line) when a blank or tab
// follows; consumes the clause up to its closing parenthesis. A declaration
// whose name is Attributes, such as «Attributes() As String», is left alone:
// the clause is not taken when "As" and whitespace come next.
class AttributeClause : public kova_ScanningParser::Components::Core {
 public:
  explicit AttributeClause(qint64 qualifier) : Core(QString(), qualifier) {}

  QStringView Process(QStringView text) override;
};

// The attribute clause that may open an element's declaration line, as in
// «Attributes ( "needs refinement" ) Protected Class Picture»: "Attributes",
// optional blanks or tabs, and a balanced group closed on the line (double-
// quoted text inside is skipped). The length of the clause with the blanks
// and tabs after it, so the declaration proper starts there; 0 when the line
// opens with no closed clause.
qsizetype ElementAttributeClauseLength(QStringView line);

}  // namespace rbElementGrammars
