#pragma once

#include "pages/zobSourceDocOutput.h"

#include <QSet>
#include <vector>

// What one pass of a loop renders while other passes of the same loop
// render on other threads: it answers as the source's output stood when the
// loop began, together with what the pass itself added, and records every
// change so that the change can be made to the output later, pass by pass in
// the loop's order, exactly as if the pass had rendered into the output
// itself. The output is only read while shards render.
//
// A pass sees the output through its page names (a new page is named after
// the names already given) and its type names; a shard remembers the names
// it looked at, so that a commit can tell whether an earlier pass gave one
// of them meanwhile, in which case the pass has to render again.
class OutputShard : public zobSourceDocOutput {
 public:
  // `referenceBlock` sets the shard's member references apart from those of
  // every other shard of the output (zobSourceDocOutput::ReserveReferenceBlocks).
  OutputShard(const zobSourceDocOutput& base, qint64 referenceBlock);

  void AddAnchorToTypeLinkLookup(const QString& typeName, const QString& fileName,
                                 const QString& anchorName) override;
  void AddTypeLinkLookup(const QString& typeName, const QString& fileName) override;
  bool HasItemType(const QString& typeName) const override;
  void AddElementPage(const QString& fullName, const QString& fileName) override;
  void RecordItemPage(const rbCore* item, const QString& link) override;
  void RecordItemAnchor(const rbCore* item, const QString& link) override;
  // The link the output will hold for the item once the pass is committed.
  QString ItemLink(const rbCore* item) const override;
  void RequestSearchIndex(const QString& fileName) override;
  void RequestNavTree(const QString& fileName) override;
  void AddDataFile(const QString& fileName, const QByteArray& contents) override;
  qint64 AddMemberReference(const rbCore& member, const QString& elementFullName) override;
  GeneratedFileInfoRef AddFileWithName(const QString& displayName, const QString& baseName,
                                       const QString& contents) override;

  // Whether the pass added a type name the output did not know: a later
  // pass asking for that name would have seen it.
  bool AddedTypeNames() const { return pAddedTypeNames; }
  // Whether the pass would have seen the same page names in the output as it
  // stands now: no name the pass looked at was given since the loop began.
  bool FitsInto(const zobSourceDocOutput& output) const;
  // Makes the recorded changes to the output, in the order the pass made
  // them. Raises RuntimeException, changing nothing, when the shard does
  // not fit into the output. A shard that fits named its pages as the
  // output would name them now, so its names and counts are taken as they
  // are, not worked out again.
  void CommitInto(zobSourceDocOutput& output);
  // The same, answering false instead of raising.
  bool CommitIfFits(zobSourceDocOutput& output);
  // A commit in two steps, for a run of shards committed together: whether
  // the shard fits, and if so the output takes the names it looked at as
  // given (so that the next shard is judged as after its commit); then
  // CommitAll makes the rest of the changes of every shard that took its
  // names, in their order, exactly as committing each in turn. Each of the
  // output's tables is filled on a thread of its own, from the budget.
  bool TakeNamesIfFits(zobSourceDocOutput& output) const;
  // Room in the output for the names the shards may take, so that taking
  // them does not grow its table again and again.
  static void ReserveNames(const std::vector<OutputShard*>& shards, zobSourceDocOutput& output);
  static void CommitAll(const std::vector<OutputShard*>& shards, zobSourceDocOutput& output);

 private:
  // One recorded change besides the pages and member references.
  struct Change {
    enum class Kind { TypeLink, TypeAnchor, ElementPage, ItemPage, ItemAnchor, SearchIndex, NavTree, DataFile };
    Kind kind;
    const rbCore* item = nullptr;
    QString name;
    QString fileName;
    QString anchor;
    QByteArray contents;
  };
  struct Page {
    QString uniqueName;
    GeneratedFileInfoRef file;
  };
  // The output's tables a commit fills, each apart from the others.
  enum class Table { Pages, NameCounts, ElementPages, ItemLinks, Others };
  static constexpr int kTables = 5;
  void CommitTable(Table table, zobSourceDocOutput& output);
  // The type links, the files beside the pages and the member references.
  void CommitOthers(zobSourceDocOutput& output);
  void RecordItem(Change::Kind kind, const rbCore* item, const QString& link);
  qint64 UsedCount(const QString& name) const;
  bool NameTaken(const QString& name) const;
  // Remembers the folded name as one the pass looked at.
  void Looked(const QString& name);

  const zobSourceDocOutput& pBase;
  qint64 pReferenceBlock;
  std::vector<Change> pChanges;
  std::vector<Page> pPages;
  std::vector<MemberReference> pReferences;
  QSet<QString> pLookedAt;  // folded page names the pass looked at
  bool pAddedTypeNames = false;
};
