#pragma once

#include "templates/LinkPlaceholder.h"
#include "templates/TemplateNode.h"

// A run of template text between directives, given out as written; only the
// opening of a link placeholder is put into the one case the build's link
// resolution looks for.
class LiteralNode : public TemplateNode {
 public:
  explicit LiteralNode(const QString& text) : pLiteralText(LinkPlaceholder::WithOpeningsInUpperCase(text)) {}

  QString GetText() const { return pLiteralText; }
  void ProcessInto(QString& out, const rbCore*, const DocSetSourceContents*, qint64, ItemInfo&, zobSourceDocOutput*,
                   TemplateBuildServices&) const override {
    out += pLiteralText;
  }
  QString TestWalk() const override { return pLiteralText; }

 private:
  QString pLiteralText;
};

// The four layout blocks a loop takes out of its body to frame its rows and
// cells; their text is never parsed.
class RowPrefixNode : public LiteralNode {
 public:
  using LiteralNode::LiteralNode;
};

class RowPostfixNode : public LiteralNode {
 public:
  using LiteralNode::LiteralNode;
};

class ColumnPrefixNode : public LiteralNode {
 public:
  using LiteralNode::LiteralNode;
};

class ColumnPostfixNode : public LiteralNode {
 public:
  using LiteralNode::LiteralNode;
};
