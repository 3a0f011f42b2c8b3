#pragma once

#include "templates/TemplateNode.h"

// NAV_TREE:<file name>: asks for the source's project tree, a script file of
// that name written beside the source's pages once every page is rendered,
// and inserts the link to it. The name is refused at parse time as
// SEARCH_INDEX refuses its own.
class NavTreeNode : public TemplateNode {
 public:
  NavTreeNode(const QString& tagText, const QStringList& parts);

  void ProcessInto(QString& out, const rbCore* item, const DocSetSourceContents* contents, qint64 loopPass,
                   ItemInfo& info, zobSourceDocOutput* output, TemplateBuildServices& processor) const override;
  QString TestWalk() const override { return QStringLiteral("NAV_TREE:") + pFileName; }

 private:
  QString pFileName;
  QString pLink;  // percent-encoded once, at parse time
};
