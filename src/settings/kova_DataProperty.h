#pragma once

#include "settings/kova_PropertyCore.h"

#include <QByteArray>

// Binary data, held in its base64 form.
class kova_DataProperty : public kova_PropertyCore {
 public:
  kova_DataProperty(const QByteArray& text, bool alreadyEncoded) { SetValue(text, alreadyEncoded); }

  // The data's bytes; line breaks and other characters outside base64 are
  // ignored.
  QByteArray GetDecodedValueAsString() const;
  // With `alreadyEncoded` the text is base64 already and is kept without its
  // line feeds, carriage returns, tabs and spaces; otherwise the bytes are
  // encoded, in lines of 76 characters.
  void SetValue(const QByteArray& text, bool alreadyEncoded);

  QString GetTypeAsString() const override { return QStringLiteral("data"); }
  QString GetValueAsString() const override { return pData; }  // the base64 text, as stored
  std::unique_ptr<XMLNode> GetValueAsXMLElement(VisitedSet* visited, qint64 depth) const override;

 private:
  QString pData;
};
