#pragma once

#include "templates/TemplateNode.h"

// INFO_FIELD (or VAR): a source information field, HTML-encoded.
class InfoFieldNode : public SingleNode {
 public:
  using SingleNode::SingleNode;
  void ProcessInto(QString& out, const rbCore* item, const DocSetSourceContents* contents, qint64 loopPass,
                   ItemInfo& info, zobSourceDocOutput* output, TemplateBuildServices& processor) const override;
  QString TestWalk() const override { return QStringLiteral("Var:") + pName; }
};

// INFO_NOTE: a block run with a source information note as its item.
class InfoNoteNode : public NamedNode {
 public:
  InfoNoteNode(const QString& startingTag, const QStringList& parts, const QString& endingTag,
               const TemplateBlock& block);
  void ProcessInto(QString& out, const rbCore* item, const DocSetSourceContents* contents, qint64 loopPass,
                   ItemInfo& info, zobSourceDocOutput* output, TemplateBuildServices& processor) const override;
  QString TestWalk() const override { return QStringLiteral("INFO_NOTE:") + pName; }
};

// ITEM_DATA (or LVAR): an item-info entry or a value of the current item.
// Entries and the breadcrumb chain hold page text already; a value of the
// item is encoded here, except the few the item gives as HTML.
class ItemDataNode : public NamedNode {
 public:
  ItemDataNode(const QString& tagText, const QStringList& parts);
  void ProcessInto(QString& out, const rbCore* item, const DocSetSourceContents* contents, qint64 loopPass,
                   ItemInfo& info, zobSourceDocOutput* output, TemplateBuildServices& processor) const override;
  QString TestWalk() const override { return pName; }

 private:
  QString Value(const rbCore* item, qint64 loopPass, const ItemInfo& info, const zobSourceDocOutput* output,
                const TemplateBuildServices& processor) const;
  QString SourcePart(const rbCore& item, const TemplateBuildServices& processor) const;

  // The names answered here rather than by the item, found once.
  enum class Word {
    Other,
    BreadcrumbName,
    BreadcrumbLink,
    Note,
    MmdNote,
    MmdSummary,          // the member table's summary line, converted as phrase content
    MmdCommentsSummary,  // the converted comments as phrase content
    MmdNoteSummary,      // the converted note as phrase content
    ValueSummary,
    ScopedTypeLink,
    ParamsLinked,
    SuperclassNotDocumented,  // why the element's superclass is not documented, from the source's list
    SourceCode,               // the member's code, highlighted
    SourcePlace,              // the item's file and line
    SourceLink,               // the address of that line
    SourceNotice,             // why the build shows no code or place
    KindWords,                // the item's kind in words
    ScopeMark,                // "Private" or "Protected", whatever the set shows of scopes
  };
  Word pWord = Word::Other;
  CIKey pKey{QString()};  // the name, searched for among the entries on every page
  // Whether the item answers the name with HTML (Markdown it converted, or
  // a text it encoded itself) rather than with plain text.
  bool pItemAnswersMarkup = false;
};
