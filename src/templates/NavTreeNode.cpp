#include "templates/NavTreeNode.h"

#include "pages/OutputNames.h"
#include "pages/zobSourceDocOutput.h"
#include "platform/RuntimeException.h"
#include "templates/SearchIndexNode.h"
#include "templates/TemplateExceptions.h"

NavTreeNode::NavTreeNode(const QString& tagText, const QStringList& parts) : TemplateNode(tagText, QString()) {
  if (parts.size() != 2 || !SearchIndexNode::IsScriptFileName(parts[1])) throw TemplateProcessingException();
  pFileName = parts[1];
  pLink = PageLink(pFileName);
}

void NavTreeNode::ProcessInto(QString& out, const rbCore*, const DocSetSourceContents*, qint64, ItemInfo&,
                              zobSourceDocOutput* output, TemplateBuildServices&) const {
  if (!output) throw NilObjectException();
  output->RequestNavTree(pFileName);
  out += pLink;
}
