#include "templates/ValueNodes.h"

#include "templates/TemplateExceptions.h"

InfoNoteNode::InfoNoteNode(const QString& startingTag, const QStringList& parts, const QString& endingTag,
                           const QString& block, const zobTemplateSet* templateSet, const QString& styleName,
                           PageStack& pageStack)
    : NamedNode(startingTag, endingTag) {
  pName = GetTagName(parts);
  BuildFromTemplateText(block, templateSet, styleName, pageStack);
}

ItemDataNode::ItemDataNode(const QString& tagText, const QStringList& parts) : NamedNode(tagText, QString()) {
  ExtractNames(parts);
  if (pName.isEmpty()) throw TemplateProcessingException();
}
