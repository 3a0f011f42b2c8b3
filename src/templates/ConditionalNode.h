#pragma once

#include "templates/TemplateNode.h"

// IF: its block appears when its condition holds.
class ConditionalNode : public NamedNode {
 public:
  ConditionalNode(const QString& startingTag, const QStringList& parts, const QString& endingTag,
                  const QString& block, const zobTemplateSet* templateSet, const QString& styleName,
                  PageStack& pageStack);

  QString ContentName() const { return pContentName; }
  QString Process(const rbCore* item, const DocSetSourceContents* contents, qint64 loopPass, ItemInfo& info,
                  zobSourceDocOutput* output, TemplateBuildServices& processor) const override;
  // The condition for the item, "~" applied; false without source contents.
  bool Evaluate(const rbCore* item, const DocSetSourceContents* contents, const ItemInfo& info,
                const TemplateBuildServices& processor) const;
  // LOOPPASS<n, LOOPPASS>n or LOOPPASS=n against the pass.
  bool EvaluateLoopPass(qint64 loopPass) const;
  QString TestWalk() const override;

 private:
  bool EvaluateFor(const QString& name, const rbCore* item, const DocSetSourceContents* contents,
                   const ItemInfo& info, const TemplateBuildServices& processor) const;
  static QString GetContentName(const QStringList& parts) { return parts.size() < 3 ? QString() : parts[2]; }

  QString pContentName;
};
