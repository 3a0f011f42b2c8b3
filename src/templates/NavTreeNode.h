#pragma once

#include "templates/SearchIndexNode.h"

// NAV_TREE:<file name>: asks for the source's project tree, a script file of
// that name written beside the source's pages once every page is rendered,
// and inserts the link to it. It takes the names SEARCH_INDEX takes.
class NavTreeNode : public SearchIndexNode {
 public:
  using SearchIndexNode::SearchIndexNode;

  void ProcessInto(QString& out, const rbCore* item, const DocSetSourceContents* contents, qint64 loopPass,
                   ItemInfo& info, zobSourceDocOutput* output, TemplateBuildServices& processor) const override;
  QString TestWalk() const override { return QStringLiteral("NAV_TREE:") + FileName(); }
};
