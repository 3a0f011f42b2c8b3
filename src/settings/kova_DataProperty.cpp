#include "settings/kova_DataProperty.h"

#include "platform/Base64Lines.h"
#include "platform/KillableThread.h"
#include "settings/PlistXML_p.h"
#include "settings/XMLNode.h"

namespace {
constexpr qsizetype kXMLLineWidth = 60;
}  // namespace

QByteArray kova_DataProperty::GetDecodedValueAsString() const {
  return QByteArray::fromBase64(pData.toLatin1());
}

void kova_DataProperty::SetValue(const QByteArray& text, bool alreadyEncoded) {
  if (alreadyEncoded) {
    pData = RemoveWhiteSpace(QString::fromUtf8(text));
    return;
  }
  pData = EncodeBase64Lines(text);
}

// The base64 text in pieces of 60 characters, each a line of `depth` tabs
// like the entries of a container. The 76-character line breaks of encoded
// bytes are taken out first, so that every line but the last is 60 wide.
std::unique_ptr<XMLNode> kova_DataProperty::GetValueAsXMLElement(VisitedSet* visited,
                                                                 qint64 depth) const {
  auto element = XMLNode::NewElement(QStringLiteral("data"));
  const QString base64 = RemoveWhiteSpace(pData);
  QString content = PlistXML::kLineEnd;
  const QString tabs = PlistXML::Tabs(depth);
  for (qsizetype at = 0; at < base64.size(); at += kXMLLineWidth) {
    content += tabs + base64.mid(at, kXMLLineWidth) + PlistXML::kLineEnd;
    yieldPoint();
  }
  content += PlistXML::Tabs(depth - 1);
  element->AppendText(content);
  if (visited) visited->insert(this);
  return element;
}
