#include "pages/OutputShard.h"

#include "pages/OutputNames.h"
#include "pages/zobMergedSubelementSet.h"
#include "model/rbSubElement.h"
#include "platform/RuntimeException.h"
#include "platform/ParallelTasks.h"
#include "platform/TextCase.h"
#include "platform/ThreadBudget.h"

#include <exception>

OutputShard::OutputShard(const zobSourceDocOutput& base, qint64 referenceBlock)
    : zobSourceDocOutput(base.FolderName(), ItemTypeCheckLookup()), pBase(base), pReferenceBlock(referenceBlock) {
  pCurrentFileHeirarchy = base.pCurrentFileHeirarchy;
}

// --- type links: answered from the output, changes recorded ---

void OutputShard::AddAnchorToTypeLinkLookup(const QString& typeName, const QString& fileName,
                                            const QString& anchorName) {
  if (!HasItemType(typeName)) return;
  pChanges.push_back({Change::Kind::TypeAnchor, nullptr, typeName, fileName, anchorName, {}});
}

void OutputShard::AddTypeLinkLookup(const QString& typeName, const QString& fileName) {
  if (!HasItemType(typeName)) {
    pAddedTypeNames = true;
    pTypeLinkLookup.insert(typeName, nullptr);
  }
  pChanges.push_back({Change::Kind::TypeLink, nullptr, typeName, fileName, {}, {}});
}

bool OutputShard::HasItemType(const QString& typeName) const {
  return pBase.HasItemType(typeName) || pTypeLinkLookup.hasKey(typeName);
}

// --- records of pages and anchors ---

void OutputShard::AddElementPage(const QString& fullName, const QString& fileName) {
  // Encoded here, on the pass's thread, rather than by the commit.
  pChanges.push_back({Change::Kind::ElementPage, nullptr, fullName, {}, {}, PageLink(fileName).toUtf8()});
}

void OutputShard::RecordItemPage(const rbCore* item, const QString& link) { RecordItem(Change::Kind::ItemPage, item, link); }

void OutputShard::RecordItemAnchor(const rbCore* item, const QString& link) {
  RecordItem(Change::Kind::ItemAnchor, item, link);
}

void OutputShard::RecordItem(Change::Kind kind, const rbCore* item, const QString& link) {
  if (item == nullptr || link.isEmpty()) return;
  // Recorded for the members of a merged set: the set is gone by the time
  // the shard is committed.
  if (const auto* merged = dynamic_cast<const zobMergedSubelementSet*>(item)) {
    for (const rbSubElementRef& member : merged->GetAllSubElements()) RecordItem(kind, member.get(), link);
    return;
  }
  pChanges.push_back({kind, item, {}, link, {}, {}});
  RecordItemLink(item, link, kind == Change::Kind::ItemPage);
}

QString OutputShard::ItemLink(const rbCore* item) const {
  // The commit records the pass's links after the output's: a page the
  // output holds stays, else the pass's page serves, else the first anchor.
  const auto own = pItemLinks.constFind(item);
  const auto base = pBase.pItemLinks.constFind(item);
  if (own == pItemLinks.constEnd()) return base == pBase.pItemLinks.constEnd() ? QString() : base->link;
  if (base == pBase.pItemLinks.constEnd() || (own->isPage && !base->isPage)) return own->link;
  return base->link;
}

void OutputShard::RequestSearchIndex(const QString& fileName) {
  pChanges.push_back({Change::Kind::SearchIndex, nullptr, {}, fileName, {}, {}});
}

void OutputShard::RequestNavTree(const QString& fileName) {
  pChanges.push_back({Change::Kind::NavTree, nullptr, {}, fileName, {}, {}});
}

void OutputShard::AddDataFile(const QString& fileName, const QByteArray& contents) {
  pChanges.push_back({Change::Kind::DataFile, nullptr, {}, fileName, {}, contents});
}

qint64 OutputShard::AddMemberReference(const rbCore& member, const QString& elementFullName) {
  pReferences.push_back({DocumentedMember(member), elementFullName});
  return pReferenceBlock * kReferenceBlockSize + static_cast<qint64>(pReferences.size());
}

// --- pages: named as the output would name them ---

qint64 OutputShard::UsedCount(const QString& name) const {
  if (const qint64* count = pFileNamesUsed.find(name)) return *count;
  return pBase.pFileNamesUsed.value(name, 0);
}

bool OutputShard::NameTaken(const QString& name) const { return pFiles.hasKey(name) || pBase.pFiles.hasKey(name); }

void OutputShard::Looked(const QString& name) { pLookedAt.insert(textKey(name)); }

GeneratedFileInfoRef OutputShard::AddFileWithName(const QString& displayName, const QString& baseName,
                                                  const QString& contents) {
  // zobSourceDocOutput::AddFileWithName's steps over the output and the
  // shard's own pages together.
  const auto next = [this](const QString& name) {
    Looked(name);
    const qint64 count = UsedCount(name) + 1;
    pFileNamesUsed.insert(name, count);
    return CountedPageName(name, count);
  };
  QString uniqueName = next(baseName);
  Looked(uniqueName);
  while (NameTaken(uniqueName)) {
    uniqueName = next(uniqueName);
    Looked(uniqueName);
  }
  if (UsedCount(uniqueName) == 0) pFileNamesUsed.insert(uniqueName, 1);
  auto file = std::make_shared<GeneratedFileInfo>(displayName, uniqueName + QStringLiteral(".html"), contents);
  pFiles.insert(uniqueName, file);
  pPages.push_back({uniqueName, file});
  // Nearly every pass is committed as it rendered: its page's file can be
  // made now rather than when the loop ends.
  if (pBase.pPageNames != nullptr) pBase.pPageNames->PageLikely(file->FileName());
  return file;
}

// --- commit ---

bool OutputShard::FitsInto(const zobSourceDocOutput& output) const {
  for (const QString& name : pLookedAt)
    if (output.pNamesGiven.contains(name)) return false;
  return true;
}

void OutputShard::CommitInto(zobSourceDocOutput& output) {
  if (!CommitIfFits(output)) throw RuntimeException();
}

bool OutputShard::CommitIfFits(zobSourceDocOutput& output) {
  if (!TakeNamesIfFits(output)) return false;
  for (int table = 0; table < kTables; ++table) CommitTable(static_cast<Table>(table), output);
  return true;
}

bool OutputShard::TakeNamesIfFits(zobSourceDocOutput& output) const {
  if (!FitsInto(output)) return false;
  for (const QString& name : pLookedAt) output.pNamesGiven.insert(name);
  return true;
}

void OutputShard::ReserveNames(const std::vector<OutputShard*>& shards, zobSourceDocOutput& output) {
  qsizetype names = output.pNamesGiven.size();
  for (const OutputShard* shard : shards) names += shard->pLookedAt.size();
  output.pNamesGiven.reserve(names);
}

void OutputShard::CommitAll(const std::vector<OutputShard*>& shards, zobSourceDocOutput& output) {
  // Below a few shards the threads' start would cost more than they save.
  constexpr qint64 kFewestShards = 8;
  const ThreadBudget::Share threads =
      ThreadBudget::Machine().Take({static_cast<qint64>(shards.size()), kTables, 1, kFewestShards});
  std::exception_ptr failures[kTables];
  RunTasksOnThreads(kTables, threads.Threads(), [&](qsizetype table) {
    try {
      for (OutputShard* shard : shards) shard->CommitTable(static_cast<Table>(table), output);
    } catch (...) {
      failures[table] = std::current_exception();
    }
  });
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
}

void OutputShard::CommitTable(Table table, zobSourceDocOutput& output) {
  // No name the pass counted or gave was counted or given since the loop
  // began, so the output's counts of those names are the shard's now, and
  // its pages take the names the shard gave them.
  switch (table) {
    case Table::Pages:
      for (const Page& page : pPages) output.AdoptPage(page.uniqueName, page.file);
      return;
    case Table::NameCounts:
      for (const auto& [name, count] : pFileNamesUsed) output.pFileNamesUsed.insert(name, count);
      return;
    case Table::ElementPages:
      for (const Change& change : pChanges)
        if (change.kind == Change::Kind::ElementPage) output.FileElementPage(change.name, change.contents);
      return;
    case Table::ItemLinks:
      // Merged sets were recorded as their members.
      for (const Change& change : pChanges)
        if (change.kind == Change::Kind::ItemPage || change.kind == Change::Kind::ItemAnchor)
          output.FileItemLink(change.item, change.fileName, change.kind == Change::Kind::ItemPage);
      return;
    case Table::Others:
      CommitOthers(output);
      return;
  }
}

void OutputShard::CommitOthers(zobSourceDocOutput& output) {
  for (const Change& change : pChanges) {
    switch (change.kind) {
      case Change::Kind::TypeLink:
        output.zobSourceDocOutput::AddTypeLinkLookup(change.name, change.fileName);
        break;
      case Change::Kind::TypeAnchor:
        output.zobSourceDocOutput::AddAnchorToTypeLinkLookup(change.name, change.fileName, change.anchor);
        break;
      case Change::Kind::SearchIndex:
        output.zobSourceDocOutput::RequestSearchIndex(change.fileName);
        break;
      case Change::Kind::NavTree:
        output.zobSourceDocOutput::RequestNavTree(change.fileName);
        break;
      case Change::Kind::DataFile:
        output.zobSourceDocOutput::AddDataFile(change.fileName, change.contents);
        break;
      case Change::Kind::ElementPage:
      case Change::Kind::ItemPage:
      case Change::Kind::ItemAnchor:
        break;  // tables of their own
    }
  }
  output.pReferenceBlocks.insert(pReferenceBlock, std::move(pReferences));
}
