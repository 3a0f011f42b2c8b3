/*
 * Marks a type as an array from the parameter's name: "values(3)" of type Integer gives
 * "Integer()".
 */
#include "model/zobParameter.h"

QString zobParameter::TypeWithArrayIndicator() const {
  return pName.contains(u'(') && pName.contains(u')') ? pType + QStringLiteral("()") : pType;
}
