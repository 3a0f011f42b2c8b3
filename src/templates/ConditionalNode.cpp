#include "templates/ConditionalNode.h"

ConditionalNode::ConditionalNode(const QString& startingTag, const QStringList& parts, const QString& endingTag,
                                 const QString& block, const zobTemplateSet* templateSet,
                                 const QString& styleName, PageStack& pageStack)
    : NamedNode(startingTag, endingTag) {
  ExtractNames(parts);
  pContentName = GetContentName(parts);
  BuildFromTemplateText(block, templateSet, styleName, pageStack);
}

QString ConditionalNode::TestWalk() const {
  return QStringLiteral("ConditionalStart:") + pName + WalkSubnodes() + QStringLiteral("ConditionalEnd:") + pName;
}
