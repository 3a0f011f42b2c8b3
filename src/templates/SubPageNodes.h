#pragma once

#include "templates/zoPartProcessingNode.h"

#include <QByteArray>

// NEWFILE: files a page for the current item, renders a sub-page template of
// the set into it and makes its file name the entry "LINK". Its own children
// render the page's display name.
class NewFileNode : public zoPartProcessingNode {
 public:
  NewFileNode(const QString& startingTag, const QStringList& parts, const TemplateBlock& block);

  const TemplateNode* Contents() const { return pContents.get(); }

  // Files a page for the item named by its display-name block, renders the
  // sub-page template into it with the page on the breadcrumb chain and
  // records it as the item's page and the link target of a type the item
  // declares. Gives
  // nothing to the page that holds it; with no item it does nothing.
  void ProcessInto(QString& out, const rbCore* item, const DocSetSourceContents* contents, qint64 loopPass,
                   ItemInfo& info, zobSourceDocOutput* output, TemplateBuildServices& processor) const override;
  // The sub-page template rendered for the item.
  QString ProcessContents(const rbCore* item, const DocSetSourceContents* contents, qint64 loopPass,
                          ItemInfo& info, zobSourceDocOutput* output, TemplateBuildServices& processor) const;

  // The sub-page template to use for a name: the name itself or its more
  // generic fallbacks; empty when the set has none of them.
  static QString GetBestPageName(const QString& name, const zobTemplateSet* templateSet);
  static QString GetMoreGenericPageName(const QString& name);

 private:
  // Shared with every NEWFILE block of the build that names the same
  // sub-page template.
  std::shared_ptr<const TemplateNode> pContents;
  QByteArray pTemplateText;  // the page template's, which its pages are packed against
};

// ANCHOR_DESTINATION: records a place in the page being rendered as the link
// target of the current item.
class AnchorDestinationNode : public TemplateNode {
 public:
  explicit AnchorDestinationNode(const QString& tagText) : TemplateNode(tagText, QString()) {}

  // Records the page being rendered, with the item's anchor, as the place
  // that documents the item (unless it has a page of its own) and, for a
  // type name of the source, as the type's link; writes nothing into the
  // page.
  void ProcessInto(QString& out, const rbCore* item, const DocSetSourceContents* contents, qint64 loopPass,
                   ItemInfo& info, zobSourceDocOutput* output, TemplateBuildServices& processor) const override;
};
