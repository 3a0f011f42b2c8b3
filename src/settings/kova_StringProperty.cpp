/*
 * Hands the text as it stands to ScalarElement under the name "string"; the nesting depth plays no
 * part.
 */
#include "settings/kova_StringProperty.h"

#include "settings/ScalarElement_p.h"

std::unique_ptr<XMLNode> kova_StringProperty::GetValueAsXMLElement(VisitedSet* visited, qint64) const {
  return ScalarElement(*this, QStringLiteral("string"), pValue, visited);
}
