/*
 * Holds one number and gives it out as such, as decimal text or as an XML element. The text is
 * made from pValue at each call, so it follows SetValue.
 */
#pragma once

#include "settings/kova_PropertyCore.h"

// A 64-bit signed integer value.
class kova_IntegerProperty : public kova_PropertyCore {
 public:
  explicit kova_IntegerProperty(qint64 value) : pValue(value) {}
  qint64 GetValue() const { return pValue; }
  void SetValue(qint64 value) { pValue = value; }

  QString GetTypeAsString() const override { return QStringLiteral("integer"); }
  QString GetValueAsString() const override { return QString::number(pValue); }
  std::unique_ptr<XMLNode> GetValueAsXMLElement(VisitedSet* visited, qint64 depth) const override;

 private:
  qint64 pValue;
};
