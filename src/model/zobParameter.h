#pragma once

#include <QString>

// One declared parameter: qualifier words, name, type and default value, all
// as written.
class zobParameter {
 public:
  zobParameter(const QString& qualifiers, const QString& name, const QString& type,
               const QString& defaultValue)
      : pDefaultValue(defaultValue), pName(name), pQualifiers(qualifiers), pType(type) {}

  QString DefaultValue() const { return pDefaultValue; }
  // With its array marker, if any ("values()").
  QString Name() const { return pName; }
  // The words before the name with the blank that ends them ("ByRef ").
  QString Qualifiers() const { return pQualifiers; }
  QString Type() const { return pType; }
  // The type with "()" when the name carries an array marker.
  QString TypeWithArrayIndicator() const;

 private:
  QString pDefaultValue;
  QString pName;
  QString pQualifiers;
  QString pType;
};
