/*
 * Keeps one text, which SetValue replaces in place, so those who share the object see the new
 * text. GetValueAsString and the XML element both read that one field.
 */
#pragma once

#include "settings/kova_PropertyCore.h"

// A text value; it is read through GetValueAsString.
class kova_StringProperty : public kova_PropertyCore {
 public:
  explicit kova_StringProperty(const QString& text) : pValue(text) {}
  void SetValue(const QString& text) { pValue = text; }

  QString GetTypeAsString() const override { return QStringLiteral("string"); }
  QString GetValueAsString() const override { return pValue; }
  std::unique_ptr<XMLNode> GetValueAsXMLElement(VisitedSet* visited, qint64 depth) const override;

 private:
  QString pValue;
};
