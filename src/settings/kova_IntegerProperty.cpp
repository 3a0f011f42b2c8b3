/*
 * Writes the integer as an element holding the same decimal text GetValueAsString gives.
 */
#include "settings/kova_IntegerProperty.h"

#include "settings/ScalarElement_p.h"

std::unique_ptr<XMLNode> kova_IntegerProperty::GetValueAsXMLElement(VisitedSet* visited, qint64) const {
  return ScalarElement(*this, QStringLiteral("integer"), GetValueAsString(), visited);
}
