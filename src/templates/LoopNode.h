#pragma once

#include "templates/LiteralNode.h"
#include "templates/zoPartProcessingNode.h"

#include <functional>
#include <memory>
#include <optional>

// LOOP: its body repeated once per item of a list, laid out in rows of
// columns framed by the four optional layout blocks.
class LoopNode : public zoPartProcessingNode {
 public:
  // COLUMNS(n) above this is taken as this, so a typo cannot fill a page
  // with millions of empty cells.
  static constexpr qint64 kMaxColumns = 1000;
  // A group of more elements than this is large (GROUP_LARGE).
  static constexpr qsizetype kLargeGroup = 12;

  LoopNode(const QString& startingTag, const QStringList& parts, const QString& endingTag,
           const TemplateBlock& block);

  qint64 NumColumns() const { return pNumColumns; }
  bool WantsStaggeredColumnData() const { return pStaggerColumnData; }
  bool MergesSubElements() const { return pMergeSubElements; }
  const QStringList& SkippedNames() const { return pSkippedNames; }
  const RowPrefixNode* RowPrefix() const { return pRowPrefixNode.get(); }
  const RowPostfixNode* RowPostfix() const { return pRowPostfixNode.get(); }
  const ColumnPrefixNode* ColumnPrefix() const { return pColumnPrefixNode.get(); }
  const ColumnPostfixNode* ColumnPostfix() const { return pColumnPostfixNode.get(); }

  // Item numbers (from 1) read row by row when the items run down the columns.
  static QList<qint64> BuildStaggeredItemOrder(qint64 numItems, qint64 numColumns);
  // The column count of a COLUMNS( ) argument: a leading decimal number
  // truncated toward zero, 0 when there is none, at most kMaxColumns.
  static qint64 ColumnsValue(const QString& text);
  // The decimal number at the start of a text (fractions and exponent
  // allowed), 0 when it begins with none.
  static double LeadingNumber(const QString& text);

  // Elements go to their member and part loops, members to their part
  // loops; at the top of a page the loop runs over one element kind or the
  // breadcrumb chain. The pass handed in is not used.
  void ProcessInto(QString& out, const rbCore* item, const DocSetSourceContents* contents, qint64 loopPass,
                   ItemInfo& info, zobSourceDocOutput* output, TemplateBuildServices& processor) const override;
  void ProcessElement(QString& out, const rbElementCore& element, const DocSetSourceContents* contents, ItemInfo& info,
                      zobSourceDocOutput* output, TemplateBuildServices& processor) const;
  // The source's elements of one kind in the row and column layout.
  void ProcessElements(QString& out, const DocSetSourceContents* contents, qint64 elementTypeCode, ItemInfo& info,
                       zobSourceDocOutput* output, TemplateBuildServices& processor) const;
  // The members of one kind (or, with MERGE, one merged item per name) in
  // the row and column layout.
  void ProcessSubelements(QString& out, const rbElementCore& element, qint64 memberTypeCode,
                          const DocSetSourceContents* contents, ItemInfo& info, zobSourceDocOutput* output,
                          TemplateBuildServices& processor) const override;
  void ProcessSubElement(QString& out, const rbSubElement& member, const DocSetSourceContents* contents, ItemInfo& info,
                         zobSourceDocOutput* output, TemplateBuildServices& processor) const;

  QString TestWalk() const override;

 private:
  using LayoutItem = std::shared_ptr<const rbCore>;
  // ALL_MEMBERS: every member of the element in the order of MemberTable,
  // one per name within a kind with MERGE, one pass each with the member (or
  // the merged set of a name that several share) as the item. "LINK" names the member's page, resolved once every page is
  // written; "MEMBER_KIND", "SUMMARY" and, where the set shows scopes,
  // "MEMBER_SCOPE" are set, and "MEMBER_SUMMARIES" holds the element's
  // answer, so that a row's cells follow the table's head. No layout.
  void ProcessAllMembers(QString& out, const rbElementCore& element, const DocSetSourceContents* contents,
                         ItemInfo& info, zobSourceDocOutput* output, TemplateBuildServices& processor) const;
  // GROUPS: one pass per folder or module of the source that holds
  // elements directly (the top of the project first, when it does), in the
  // order of the project's navigator (ProjectOutline), the current item
  // kept. Each pass sets "GROUP_NAME" (a folder's path, "Folder/Sub", a
  // module's full name, "" for the top), "GROUP_KIND" ("Folder", "Module",
  // "" for the top), "GROUP_LINK" (a module's page), "GROUP_ANCHOR"
  // ("group-" and the pass), "GROUP_COUNT", "GROUP_LARGE" ("1" above
  // kLargeGroup elements) and "GROUP_NUMBER", which GROUP_ELEMENTS reads.
  void ProcessGroups(QString& out, const rbCore* item, const DocSetSourceContents* contents, ItemInfo& info,
                     zobSourceDocOutput* output, TemplateBuildServices& processor) const;
  // GROUP_ELEMENTS: inside a GROUPS pass, one pass per element of its group,
  // run for the element with "LINK" set to its page; nothing elsewhere.
  void ProcessGroupElements(QString& out, const DocSetSourceContents* contents, ItemInfo& info,
                            zobSourceDocOutput* output, TemplateBuildServices& processor) const;
  // Appends the body for items 1 to n in rows of NumColumns cells, framed by
  // the layout blocks; typeLinkOf gives the "TYPE_LINK" of an item's pass, or
  // none to leave the entry alone, asked of the services rendering the pass
  // (a render thread has its own), and pageLinkOf, when given, its "LINK".
  // With mayRenderApart the passes may render on several threads
  // (ParallelPasses); the text and the output are the same.
  void LayOut(QString& out, qint64 numItems, const std::function<LayoutItem(qint64)>& itemAt,
              const std::function<std::optional<QString>(const rbCore&, const TemplateBuildServices&)>& typeLinkOf,
              const DocSetSourceContents* contents, ItemInfo& info, zobSourceDocOutput* output,
              TemplateBuildServices& processor,
              const std::function<QString(const rbCore&)>& pageLinkOf = nullptr, bool mayRenderApart = false) const;

  // The loops of a source's overview pages (LoopNode_Overview.cpp):
  // CLASS_TREE, one pass per row of the class tree, "TREE_NAME",
  // "TREE_LINK", "TREE_KIND", "TREE_OUTSIDE" (a superclass outside the set),
  // "TREE_OPENS" (the row has children) and "TREE_CLOSES" set, run for the
  // class; TREE_CLOSES, one pass per list that ends after the row;
  // INTERFACE_TREE, one pass per interface, run for it, with "TREE_NAME",
  // "TREE_LINK", "TREE_KIND"; MEMBER_LETTERS, one pass per letter of the
  // index with "LETTER", "LETTER_LINK", "LETTER_COUNT", "LETTER_CURRENT";
  // MEMBER_GROUPS, one pass per group the page shows with "LETTER",
  // "LETTER_ID", "LETTER_COUNT"; MEMBER_INDEX, one pass per entry (of the
  // group of "LETTER" inside a group), run for its item, with "INDEX_NAME",
  // "INDEX_KIND", "INDEX_OWNER", "INDEX_LINK", "INDEX_OWNER_LINK"; COVERAGE,
  // one pass per element with counted members, run for it, with
  // "COVERAGE_NAME", "COVERAGE_LINK", "COVERAGE_KIND",
  // "COVERAGE_DOCUMENTED", "COVERAGE_TOTAL", "COVERAGE_PERCENT",
  // "COVERAGE_COMPLETE"; UNDOCUMENTED, inside a COVERAGE pass, one pass per
  // counted member of its element that is not documented, run for it, with
  // "UNDOCUMENTED_NAME", "UNDOCUMENTED_KIND", "UNDOCUMENTED_LINK". Outside
  // an overview page they run no pass.
  bool IsOverviewLoop() const;
  void ProcessOverview(QString& out, const rbCore* item, const DocSetSourceContents* contents, ItemInfo& info,
                       zobSourceDocOutput* output, TemplateBuildServices& processor) const;

  // The loop names, found once from pName so that a page's many passes
  // compare no texts.
  enum class Word {
    Other,
    Attributes,
    BreadcrumbLinks,
    NoteLines,
    SharedNotePartLines,
    Interfaces,
    Aggregates,
    CommentLines,
    Parameters,
    Instances,
    Values,
    ParameterInfo,
    NoteSections,
    InfoPages,
    NotDocumented,
    AllMembers,
    Subclasses,
    Implementors,
    Superclasses,
    Groups,
    GroupElements,
    ClassTree,
    TreeCloses,
    InterfaceTree,
    MemberLetters,
    MemberGroups,
    MemberIndex,
    Coverage,
    Undocumented,
  };
  Word pWord = Word::Other;
  qint64 pElementLoopCode = 0;  // element kind a source loop runs over, 0 for none
  qint64 pNestedLoopCode = 0;   // element kind a NESTED_ loop runs over inside a module, 0 for none
  qint64 pMemberLoopCode = 0;   // member kind an element loop runs over, 0 for none

  std::unique_ptr<ColumnPostfixNode> pColumnPostfixNode;
  std::unique_ptr<ColumnPrefixNode> pColumnPrefixNode;
  bool pMergeSubElements = false;
  qint64 pNumColumns = 1;
  std::unique_ptr<RowPostfixNode> pRowPostfixNode;
  std::unique_ptr<RowPrefixNode> pRowPrefixNode;
  bool pStaggerColumnData = false;
  QStringList pSkippedNames;  // EXCEPT(name,...): sections or pages the loop passes by
};
