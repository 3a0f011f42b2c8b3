/*
 * The file name is checked and its link encoded once, when the tag is parsed, so rendering a page
 * only registers the name with the output and appends the ready link.
 */
#include "templates/SearchIndexNode.h"

#include "pages/OutputNames.h"
#include "pages/zobSourceDocOutput.h"
#include "platform/RuntimeException.h"
#include "platform/TextCase.h"
#include "templates/TemplateExceptions.h"

namespace {

bool IsIndexFileName(const QString& name) {
  // Something must stand before the extension: ".js" has three characters and is refused, "a.js"
  // passes. Outer blanks are refused, not trimmed.
  if (name.size() <= 3 || name != name.trimmed() || name.startsWith(u'.')) return false;
  if (name.contains(u'/') || name.contains(u'\\') || name.contains(QChar(0))) return false;
  return textEndsWith(name, u".js");
}

}  // namespace

SearchIndexNode::SearchIndexNode(const QString& tagText, const QStringList& parts)
    : TemplateNode(tagText, QString()) {
  if (parts.size() != 2 || !IsIndexFileName(parts[1])) throw TemplateProcessingException();
  pFileName = parts[1];
  pLink = PageLink(pFileName);
}

void SearchIndexNode::ProcessInto(QString& out, const rbCore*, const DocSetSourceContents*, qint64, ItemInfo&,
                                  zobSourceDocOutput* output, TemplateBuildServices&) const {
  if (!output) throw NilObjectException();
  output->RequestSearchIndex(pFileName);
  out += pLink;
}
