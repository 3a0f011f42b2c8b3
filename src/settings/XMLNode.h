#pragma once

#include "platform/RuntimeException.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <vector>

// Text that is not well-formed XML, or nested deeper than the reader takes.
ZOB_DECLARE_EXCEPTION(XMLParseException, RuntimeException);

// A small XML node tree: the document, elements with attributes, text and
// comments. Property lists are written by building such a tree and read by
// walking one, because the reading rules count an element's child nodes.
// Parsing drops text made only of whitespace (indentation between elements)
// and joins neighbouring pieces of text (entities, CDATA) into one node.
class XMLNode {
 public:
  enum class Kind { Document, Element, Text, Comment, Other };

  static std::unique_ptr<XMLNode> NewDocument();
  static std::unique_ptr<XMLNode> NewElement(const QString& name);
  static std::unique_ptr<XMLNode> NewText(const QString& text);
  static std::unique_ptr<XMLNode> NewComment(const QString& text);
  // A node with neither a value nor children of its own (a processing
  // instruction, an entity the reader could not expand).
  static std::unique_ptr<XMLNode> NewOther(const QString& name);

  // Raises XMLParseException for text that is not well-formed, or that nests
  // elements deeper than kMaxDepth (the readers above recurse once a level).
  static std::unique_ptr<XMLNode> ParseDocument(const QByteArray& xml);
  static std::unique_ptr<XMLNode> ParseDocument(const QString& xml);
  static constexpr int kMaxDepth = 512;

  Kind NodeKind() const { return pKind; }
  bool IsElement() const { return pKind == Kind::Element; }
  // An element's name; "#text", "#comment" and so on for the other kinds.
  QString Name() const { return pName; }
  // The text of a text or comment node; empty for the other kinds.
  QString Value() const { return pValue; }

  qsizetype ChildCount() const { return static_cast<qsizetype>(pChildren.size()); }
  const XMLNode& Child(qsizetype index) const { return *pChildren[index]; }
  // The first element child whose name, lower-cased, is `lowerName`.
  const XMLNode* FirstElementNamed(const QString& lowerName) const;

  // The attribute's value, or the empty text; names compare as they stand.
  QString Attribute(const QString& name) const;
  const QList<QPair<QString, QString>>& Attributes() const { return pAttributes; }
  void SetAttribute(const QString& name, const QString& value);

  void AppendChild(std::unique_ptr<XMLNode> child);
  void AppendText(const QString& text) { AppendChild(NewText(text)); }

  // A document as text: an XML declaration, then the nodes exactly as they
  // stand, with no whitespace added.
  QString Serialise() const;

 private:
  XMLNode(Kind kind, QString name, QString value)
      : pKind(kind), pName(std::move(name)), pValue(std::move(value)) {}

  Kind pKind;
  QString pName;
  QString pValue;
  QList<QPair<QString, QString>> pAttributes;
  std::vector<std::unique_ptr<XMLNode>> pChildren;
};
