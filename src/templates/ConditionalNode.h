#pragma once

#include "templates/TemplateNode.h"

// IF: its block appears when its condition holds.
class ConditionalNode : public NamedNode {
 public:
  ConditionalNode(const QString& startingTag, const QStringList& parts, const QString& endingTag,
                  const QString& block, const zobTemplateSet* templateSet, const QString& styleName,
                  PageStack& pageStack);

  QString ContentName() const { return pContentName; }
  QString TestWalk() const override;

 private:
  static QString GetContentName(const QStringList& parts) { return parts.size() < 3 ? QString() : parts[2]; }

  QString pContentName;
};
