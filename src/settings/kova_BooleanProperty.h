#pragma once

#include "settings/kova_PropertyCore.h"

// A Boolean value, written as an empty "true" or "false" element.
class kova_BooleanProperty : public kova_PropertyCore {
 public:
  explicit kova_BooleanProperty(bool value) : pValue(value) {}
  kova_BooleanProperty(const char*) = delete;  // a C string is no Boolean
  bool GetValue() const { return pValue; }
  void SetValue(bool value) { pValue = value; }

  QString GetTypeAsString() const override { return QStringLiteral("boolean"); }
  QString GetValueAsString() const override;
  std::unique_ptr<XMLNode> GetValueAsXMLElement(VisitedSet* visited, qint64 depth) const override;

 private:
  bool pValue;
};
