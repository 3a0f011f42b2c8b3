/*
 * Builds, parses and serialises a small XML tree. Parsing turns the stream reader's tokens into
 * nodes with a stack of open nodes instead of recursion, and raises XMLParseException on malformed
 * or too deeply nested input. Serialising walks the tree recursively and writes the nodes as they
 * stand. Each node owns its children, so holding the root keeps the whole tree alive.
 */
#include "settings/XMLNode.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

std::unique_ptr<XMLNode> XMLNode::NewDocument() {
  return std::unique_ptr<XMLNode>(new XMLNode(Kind::Document, QStringLiteral("#document"), {}));
}

std::unique_ptr<XMLNode> XMLNode::NewElement(const QString& name) {
  return std::unique_ptr<XMLNode>(new XMLNode(Kind::Element, name, {}));
}

std::unique_ptr<XMLNode> XMLNode::NewText(const QString& text) {
  return std::unique_ptr<XMLNode>(new XMLNode(Kind::Text, QStringLiteral("#text"), text));
}

std::unique_ptr<XMLNode> XMLNode::NewComment(const QString& text) {
  return std::unique_ptr<XMLNode>(new XMLNode(Kind::Comment, QStringLiteral("#comment"), text));
}

std::unique_ptr<XMLNode> XMLNode::NewOther(const QString& name) {
  return std::unique_ptr<XMLNode>(new XMLNode(Kind::Other, name, {}));
}

const XMLNode* XMLNode::FirstElementNamed(const QString& lowerName) const {
  // Only the node's name is lower-cased here, so a caller asking for "Dict" finds nothing.
  for (const auto& child : pChildren)
    if (child->IsElement() && child->pName.toLower() == lowerName) return child.get();
  return nullptr;
}

QString XMLNode::Attribute(const QString& name) const {
  for (const auto& attribute : pAttributes)
    if (attribute.first == name) return attribute.second;
  return QString();
}

void XMLNode::SetAttribute(const QString& name, const QString& value) {
  // Replacing in place keeps names unique and in the order they were first set.
  for (auto& attribute : pAttributes)
    if (attribute.first == name) {
      attribute.second = value;
      return;
    }
  pAttributes.append({name, value});
}

// The child must not be null, because Child() and the searches dereference it unchecked.
void XMLNode::AppendChild(std::unique_ptr<XMLNode> child) { pChildren.push_back(std::move(child)); }

namespace {

// Only the four characters XML itself counts as whitespace.
bool isXMLWhitespace(const QString& text) {
  for (QChar c : text)
    if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') return false;
  // The empty text ends here too and counts as whitespace.
  return true;
}

// Builds the tree from the reader's tokens without recursion; the nesting
// limit keeps every later walk over the tree within the stack.
std::unique_ptr<XMLNode> parse(QXmlStreamReader& reader) {
  reader.setNamespaceProcessing(false);  // names as written, prefixes included
  std::unique_ptr<XMLNode> document = XMLNode::NewDocument();
  // The document sits at the bottom and the innermost open element at the back, where new children
  // go.
  std::vector<XMLNode*> open{document.get()};
  QString pendingText;
  bool textPending = false;

  // One run of text can arrive as several tokens, so it is gathered and becomes one node when
  // another node or an end tag follows. Whitespace is judged over the whole run: " 1 " keeps its
  // spaces, while a bare line break and tabs are dropped.
  const auto flushText = [&] {
    if (textPending && !isXMLWhitespace(pendingText))
      open.back()->AppendText(pendingText);
    pendingText.clear();
    textPending = false;
  };

  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::Characters:
        pendingText += reader.text();
        textPending = true;
        break;
      case QXmlStreamReader::StartElement: {
        flushText();
        // The stack counts the document as well: with 512 elements open it holds 513 entries, so
        // the 512th level is accepted and the 513th raises.
        if (static_cast<int>(open.size()) > XMLNode::kMaxDepth)
          throw XMLParseException(QStringLiteral("XML nested too deeply"));
        auto element = XMLNode::NewElement(reader.qualifiedName().toString());
        for (const QXmlStreamAttribute& attribute : reader.attributes())
          element->SetAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
        // The pointer outlives the move below, since a growing child list moves the owning
        // pointers and not the nodes.
        XMLNode* raw = element.get();
        open.back()->AppendChild(std::move(element));
        open.push_back(raw);
        break;
      }
      case QXmlStreamReader::EndElement:
        flushText();
        open.pop_back();
        break;
      case QXmlStreamReader::Comment:
        flushText();
        open.back()->AppendChild(XMLNode::NewComment(reader.text().toString()));
        break;
      case QXmlStreamReader::ProcessingInstruction:
      case QXmlStreamReader::EntityReference:
        // Nodes without a value of their own; they still count as children.
        flushText();
        // At document level the node is left out; inside an element it counts towards the child
        // total the reading rules test.
        if (open.size() > 1) open.back()->AppendChild(XMLNode::NewOther(reader.tokenString()));
        break;
      default:
        break;
    }
  }
  // The loop also stops at a reader error, so this check must come before the tree is returned.
  if (reader.hasError()) throw XMLParseException(reader.errorString());
  return document;
}

void write(QXmlStreamWriter& writer, const XMLNode& node) {
  switch (node.NodeKind()) {
    case XMLNode::Kind::Element:
      writer.writeStartElement(node.Name());
      for (const auto& attribute : node.Attributes()) writer.writeAttribute(attribute.first, attribute.second);
      break;
    case XMLNode::Kind::Text: {
      // A carriage return goes out as a character reference: written as it
      // is, a reader would turn it into a line feed.
      const QStringList pieces = node.Value().split(u'\r');
      // "a\rb" gives the pieces "a" and "b" with one reference between them; text without a
      // carriage return is a single piece.
      for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0) writer.writeEntityReference(QStringLiteral("#13"));
        writer.writeCharacters(pieces[i]);
      }
      return;
    }
    case XMLNode::Kind::Comment:
      writer.writeComment(node.Value());
      return;
    default:
      // A document has no markup of its own and goes on to its children. An Other node from the
      // parser has none, so nothing is written for it.
      break;
  }
  for (qsizetype i = 0; i < node.ChildCount(); ++i) write(writer, node.Child(i));
  if (node.IsElement()) writer.writeEndElement();
}

}  // namespace

std::unique_ptr<XMLNode> XMLNode::ParseDocument(const QByteArray& xml) {
  QXmlStreamReader reader(xml);
  return parse(reader);
}

std::unique_ptr<XMLNode> XMLNode::ParseDocument(const QString& xml) {
  QXmlStreamReader reader(xml);
  return parse(reader);
}

QString XMLNode::Serialise() const {
  QString text;
  QXmlStreamWriter writer(&text);
  writer.writeStartDocument();
  write(writer, *this);
  writer.writeEndDocument();
  return text;
}
