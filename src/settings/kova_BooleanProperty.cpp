/*
 * Writes a Boolean as an element whose name, true or false, is itself the value, with no content.
 */
#include "settings/kova_BooleanProperty.h"

#include "settings/ScalarElement_p.h"

QString kova_BooleanProperty::GetValueAsString() const {
  return pValue ? QStringLiteral("true") : QStringLiteral("false");
}

std::unique_ptr<XMLNode> kova_BooleanProperty::GetValueAsXMLElement(VisitedSet* visited, qint64) const {
  return ScalarElement(*this, GetValueAsString(), std::nullopt, visited);
}
