#pragma once

#include "settings/kova_PropertyCore.h"

// A double value. Its text is the shortest that reads back to the same
// double ("0.1", "1e+300"), so the XML form keeps every bit.
class kova_RealProperty : public kova_PropertyCore {
 public:
  explicit kova_RealProperty(double value) : pValue(value) {}
  double GetValue() const { return pValue; }
  void SetValue(double value) { pValue = value; }

  QString GetTypeAsString() const override { return QStringLiteral("real"); }
  QString GetValueAsString() const override;
  std::unique_ptr<XMLNode> GetValueAsXMLElement(VisitedSet* visited, qint64 depth) const override;

 private:
  double pValue;
};
