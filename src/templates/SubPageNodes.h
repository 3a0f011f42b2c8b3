#pragma once

#include "templates/zoPartProcessingNode.h"

// NEWFILE: files a page for the current item, renders a sub-page template of
// the set into it and makes its file name the entry "LINK". Its own children
// render the page's display name.
class NewFileNode : public zoPartProcessingNode {
 public:
  NewFileNode(const QString& startingTag, const QStringList& parts, const QString& block,
              const zobTemplateSet* templateSet, const QString& styleName, PageStack& pageStack);

  const TemplateNode* Contents() const { return pContents.get(); }

  // The sub-page template to use for a name: the name itself or its more
  // generic fallbacks; empty when the set has none of them.
  static QString GetBestPageName(const QString& name, const zobTemplateSet* templateSet);
  static QString GetMoreGenericPageName(const QString& name);

 private:
  std::unique_ptr<TemplateNode> pContents;
};

// ANCHOR_DESTINATION: records a place in the page being rendered as the link
// target of the current item.
class AnchorDestinationNode : public TemplateNode {
 public:
  explicit AnchorDestinationNode(const QString& tagText) : TemplateNode(tagText, QString()) {}
};
