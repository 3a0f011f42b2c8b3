#include "settings/kova_PropertyList.h"

#include "platform/FrameworkText.h"
#include "settings/PlistXML_p.h"
#include "settings/XMLNode.h"

namespace {

const QString kDocTypePlaceholder = QStringLiteral("<!--!DOCTYPE-->");
// The document type of the property-list format, version 1.0, with the
// format's published identifiers.
const QString kDocType = QStringLiteral(
    "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">");

// The parsed document, or nullptr for text that is not well-formed XML.
template <typename Text>
std::unique_ptr<XMLNode> parsedOrNull(const Text& xml) {
  try {
    return XMLNode::ParseDocument(xml);
  } catch (const XMLParseException&) {
    return nullptr;
  }
}

}  // namespace

kova_PropertyList::kova_PropertyList() : pRoot(std::make_shared<kova_DictProperty>()) {}

kova_PropertyList::kova_PropertyList(const QString& xml) { ReadDocument(parsedOrNull(xml).get()); }

kova_PropertyList::kova_PropertyList(const QByteArray& xml) { ReadDocument(parsedOrNull(xml).get()); }

// The root is the first "dict" of a version 1 "plist" root element, names in
// any letter case; the version is read from "version", or from "Version"
// when that gives no number. Anything else gives an empty root.
void kova_PropertyList::ReadDocument(const XMLNode* document) {
  const XMLNode* plist = document ? document->FirstElementNamed(QStringLiteral("plist")) : nullptr;
  if (plist) {
    double version = Val(plist->Attribute(QStringLiteral("version")));
    if (version == 0) version = Val(plist->Attribute(QStringLiteral("Version")));
    const XMLNode* dict = version == 1 ? plist->FirstElementNamed(QStringLiteral("dict")) : nullptr;
    if (dict) pRoot = std::make_shared<kova_DictProperty>(dict);
  }
  if (!pRoot) pRoot = std::make_shared<kova_DictProperty>();
}

void kova_PropertyList::Clear() { pRoot = std::make_shared<kova_DictProperty>(); }

QString kova_PropertyList::GetXMLString() const {
  VisitedSet visited;
  auto document = XMLNode::NewDocument();
  document->AppendText(PlistXML::kLineEnd);
  document->AppendChild(XMLNode::NewComment(QStringLiteral("!DOCTYPE")));
  document->AppendText(PlistXML::kLineEnd);

  auto plist = XMLNode::NewElement(QStringLiteral("plist"));
  plist->SetAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
  plist->AppendText(PlistXML::kLineEnd);
  visited.insert(pRoot.get());
  plist->AppendChild(pRoot->GetValueAsXMLElement(&visited, 1));
  plist->AppendText(PlistXML::kLineEnd);
  document->AppendChild(std::move(plist));

  QString text = document->Serialise();
  const qsizetype at = text.indexOf(kDocTypePlaceholder);
  if (at >= 0) text.replace(at, kDocTypePlaceholder.size(), kDocType);
  return text;
}
