#pragma once

#include "platform/CIDictionary.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <vector>

class rbCore;
class DocSetSourceContents;
class zobSourceDocOutput;
class zobTemplateSet;
class TemplateBuildServices;
class TemplateParse;
struct TemplateBlock;

// Names and texts visible at one point of a running template tree. Every
// entry holds its text as the page takes it (a project's text already
// encoded, PageText.h), so it is inserted unchanged.
using ItemInfo = CIDictionary<QString>;

// The page stack: directive texts of the NEWFILE blocks whose sub-page
// templates are being parsed, outermost first.
using PageStack = QStringList;

// One node of a parsed template. The root of a tree is made empty and then
// parsed (ParseRoot), so a subclass that is the root of a build can load
// what it needs before its template is parsed.
class TemplateNode {
 public:
  enum class eTagType {
    Unknown = 0,
    StartRowPrefix = 1,
    EndRowPrefix = 2,
    StartRowPostfix = 3,
    EndRowPostfix = 4,
    StartColumnPrefix = 5,
    EndColumnPrefix = 6,
    StartColumnPostfix = 7,
    EndColumnPostfix = 8,
    If = 9,
    EndIf = 10,
    InfoField = 11,
    InfoNote = 12,
    EndInfoNote = 13,
    ItemData = 14,
    Loop = 15,
    EndLoop = 16,
    NewFile = 17,
    EndNewFile = 18,
    AnchorDestination = 19,
    SearchIndex = 20,
    NavTree = 21,
  };

  TemplateNode() = default;
  // The root constructor: parses the contents into this node's children.
  TemplateNode(const QString& contents, const zobTemplateSet* templateSet, const QString& styleName,
               PageStack& pageStack);
  virtual ~TemplateNode();
  TemplateNode(const TemplateNode&) = delete;
  TemplateNode& operator=(const TemplateNode&) = delete;

  // The root parse, for a node made with the default constructor.
  void ParseRoot(const QString& contents, const zobTemplateSet* templateSet, const QString& styleName,
                 PageStack& pageStack);

  QString GetEndingTagText() const { return pEndingTag; }
  QString GetStartingTagText() const { return pStartingTag; }
  const std::vector<std::unique_ptr<TemplateNode>>& Subnodes() const { return pSubnodes; }

  // Appends what this node contributes to the page; the base gives nothing,
  // also for a node with children. A page is rendered into one text that
  // every node of its tree appends to, so no node's output is copied into
  // its parent's.
  virtual void ProcessInto(QString& out, const rbCore* item, const DocSetSourceContents* contents, qint64 loopPass,
                           ItemInfo& info, zobSourceDocOutput* output, TemplateBuildServices& processor) const;
  // ProcessInto into a text of its own.
  QString Process(const rbCore* item, const DocSetSourceContents* contents, qint64 loopPass, ItemInfo& info,
                  zobSourceDocOutput* output, TemplateBuildServices& processor) const;
  // Appends the children's output, each child's directive comments echoed
  // around it when the build asks for them. "LINK" is put back afterwards.
  void ProcessSubnodesInto(QString& out, const rbCore* item, const DocSetSourceContents* contents, qint64 loopPass,
                           ItemInfo& info, zobSourceDocOutput* output, TemplateBuildServices& processor) const;
  // ProcessSubnodesInto into a text of its own, made at the size of this
  // node's last output.
  QString ProcessSubnodes(const rbCore* item, const DocSetSourceContents* contents, qint64 loopPass,
                          ItemInfo& info, zobSourceDocOutput* output, TemplateBuildServices& processor) const;
  // The tree's literal text with each named directive replaced by its marker.
  virtual QString TestWalk() const;

  // A text of the project as a page holds it (PageText::FromText).
  static QString EncodeHTMLEntities(const QString& text);
  // Sets an entry for the time of one pass and hands back what it held.
  static QString SaveAndReplaceItemInfoEntry(ItemInfo& info, const CIKeyView& name, const QString& value);
  // Puts back what SaveAndReplaceItemInfoEntry returned; an empty text
  // removes the entry.
  static void RestoreItemInfoEntry(ItemInfo& info, const CIKeyView& name, const QString& previous);

 protected:
  TemplateNode(const QString& startingTag, const QString& endingTag);
  // The parse of a block text into this node's children; block nodes call
  // it where their own construction puts it.
  void BuildFromTemplateText(const TemplateBlock& block);
  // Takes one literal run or one directive, with its block, off the front
  // of the block's text from position on; moves position and marker (the
  // first marker at or after position) past it.
  void ExtractNextPart(const TemplateBlock& block, qsizetype& position, qsizetype& marker);
  // The tree of a sub-page template of the parse's set, parsed the first
  // time a NEWFILE block names it and shared by every later one.
  static std::shared_ptr<const TemplateNode> SubPageTree(TemplateParse& parse, const QString& pageName);

  static QString GetTagName(const QStringList& parts);
  static eTagType GetTagType(const QStringList& parts);

  QString WalkSubnodes() const;

  QString pEndingTag;
  QString pStartingTag;
  std::vector<std::unique_ptr<TemplateNode>> pSubnodes;

 private:
  // The length of this node's last output: the next one is built in a text
  // of that size instead of growing piece by piece. A parsed tree belongs
  // to one build, whose passes may render on several threads: the hint is
  // only ever a guess.
  mutable std::atomic<qsizetype> pOutputSizeHint{0};
  bool pChildSetsLink = false;  // a child is a page block, which leaves "LINK" set
};

// A directive node with a name and, for the kinds that split it off, a
// secondary name written in square brackets after it.
class NamedNode : public TemplateNode {
 public:
  QString GetName() const { return pName; }
  QString SecondaryName() const { return pSecondaryName; }

 protected:
  using TemplateNode::TemplateNode;
  // NAME[SECONDARY]: a "[" without a later "]" is malformed.
  void ExtractNames(const QStringList& parts);

  QString pName;
  QString pSecondaryName;
};

// A directive without a block; its name is part 1 whole.
class SingleNode : public NamedNode {
 public:
  SingleNode(const QString& tagText, const QStringList& parts);
};
