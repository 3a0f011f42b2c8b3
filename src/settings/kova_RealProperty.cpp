/*
 * Writes a double as text and puts that same text into its "real" element, so the two forms agree.
 */
#include "settings/kova_RealProperty.h"

#include "settings/ScalarElement_p.h"

#include <QLocale>

QString kova_RealProperty::GetValueAsString() const {
  return QString::number(pValue, 'g', QLocale::FloatingPointShortest);
}

std::unique_ptr<XMLNode> kova_RealProperty::GetValueAsXMLElement(VisitedSet* visited, qint64) const {
  return ScalarElement(*this, QStringLiteral("real"), GetValueAsString(), visited);
}
