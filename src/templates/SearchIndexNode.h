#pragma once

#include "templates/TemplateNode.h"

// SEARCH_INDEX:<file name>: asks for the source's search index, a script
// file of that name written beside the source's pages once every page is
// rendered, and inserts the link to it. The name is a plain file name ending
// in ".js": anything else (none, a folder part, a hidden name, a further
// ":" part) is refused when the template is parsed.
class SearchIndexNode : public TemplateNode {
 public:
  SearchIndexNode(const QString& tagText, const QStringList& parts);

  QString FileName() const { return pFileName; }

  // Wants an output; the same name asked for on many pages is one file.
  void ProcessInto(QString& out, const rbCore* item, const DocSetSourceContents* contents, qint64 loopPass,
                   ItemInfo& info, zobSourceDocOutput* output, TemplateBuildServices& processor) const override;
  QString TestWalk() const override { return QStringLiteral("SEARCH_INDEX:") + pFileName; }

 protected:
  // The link to the file, percent-encoded.
  const QString& Link() const { return pLink; }

 private:
  QString pFileName;
  QString pLink;  // percent-encoded once, at parse time
};
