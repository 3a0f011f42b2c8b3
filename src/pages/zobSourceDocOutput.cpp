/*
 * Keeps the pages of one source in memory, with the tables that say where types, elements and
 * members are documented. Pages and anchors are recorded as they come up, and links are looked up
 * afterwards; a reference to a member is a plain number, resolved only when asked for, so a page
 * may point to one not yet made. New pages pass through GiveName, which draws on the counts in
 * pFileNamesUsed and the pages in pFiles, while AdoptPage files a page under a name already
 * settled. The breadcrumb chain works as a stack, read by position.
 */
#include "pages/zobSourceDocOutput.h"

#include "pages/DocSetSourceContents.h"
#include "pages/OutputNames.h"
#include "pages/zobMergedSubelementSet.h"
#include "model/rbSubElement.h"
#include "platform/TextCase.h"

zobSourceDocOutput::zobSourceDocOutput(SQLiteDatabase*, const DocSetSourceContents& contents)
    : pFolderName(contents.FolderName()) {
  SeedTypeLinks(contents.BuildItemTypeCheckLookup());
  // Nearly every element and member gets a page or an anchor: room for them
  // all at once, not by growing the table again and again.
  qsizetype items = 0;
  // The extra one is for the element itself: an element with 4 members adds 5. The sum only sets
  // aside room, so a wrong estimate costs time or memory, not entries.
  for (const ElementRef& element : contents.GetAllElements()) items += 1 + element->CountSubElements();
  pItemLinks.reserve(items);
}

zobSourceDocOutput::zobSourceDocOutput(const QString& folderName, const ItemTypeCheckLookup& typeLookup)
    : pFolderName(folderName) {
  SeedTypeLinks(typeLookup);
}

void zobSourceDocOutput::SeedTypeLinks(const ItemTypeCheckLookup& typeLookup) {
  // A null value marks a known type without a link: HasItemType already answers true, GetTypeLink
  // still gives the empty text.
  for (const auto& entry : typeLookup) pTypeLinkLookup.insert(entry.first, nullptr);
}

// --- type links ---

void zobSourceDocOutput::AddAnchorToTypeLinkLookup(const QString& typeName, const QString& fileName,
                                                   const QString& anchorName) {
  // Tested before the subscript below, which would add the name and make HasItemType accept a type
  // the source does not have.
  if (!pTypeLinkLookup.hasKey(typeName)) return;
  TypeLinkInfoRef& link = pTypeLinkLookup[typeName];
  if (!link) link = std::make_shared<TypeLinkInfo>(fileName);
  link->AddAnchor(anchorName);
}

void zobSourceDocOutput::AddTypeLinkLookup(const QString& typeName, const QString& fileName) {
  TypeLinkInfoRef& link = pTypeLinkLookup[typeName];
  if (!link) link = std::make_shared<TypeLinkInfo>(fileName);
}

QString zobSourceDocOutput::GetTypeLink(const QString& typeName) const {
  const TypeLinkInfoRef* link = pTypeLinkLookup.find(typeName);
  // The outer pointer is null for a name not in the table, the inner one for a type seeded without
  // a link.
  return link != nullptr && *link ? (*link)->GetLink() : QString();
}

bool zobSourceDocOutput::HasItemType(const QString& typeName) const { return pTypeLinkLookup.hasKey(typeName); }

// --- element pages ---

void zobSourceDocOutput::AddElementPage(const QString& fullName, const QString& fileName) {
  // Encoded once, here: the links are read by the threads that fill the
  // pages, where no yield point may be passed.
  if (!pElementPages.hasKey(fullName)) FileElementPage(fullName, PageLink(fileName).toUtf8());
}

void zobSourceDocOutput::FileElementPage(const QString& fullName, const QByteArray& linkUtf8) {
  // The subscript adds a missing name, so a grown count tells a new entry from an old one with a
  // single lookup. Testing the link for emptiness instead would let a later call replace a first
  // link that is empty.
  const qsizetype before = pElementPages.count();
  QByteArray& link = pElementPages[fullName];
  if (pElementPages.count() != before) link = linkUtf8;
}

QString zobSourceDocOutput::GetElementPageLink(const QString& fullName) const {
  return QString::fromUtf8(ElementPageLinkUtf8(fullName));
}

QByteArray zobSourceDocOutput::ElementPageLinkUtf8(const QString& fullName) const {
  const QByteArray* link = pElementPages.find(fullName);
  return link != nullptr ? *link : QByteArray();
}

// --- where each item is documented ---

void zobSourceDocOutput::RecordItemLink(const rbCore* item, const QString& link, bool isPage) {
  // An empty link is turned away because FileItemLink takes an entry with an empty link for one
  // not yet recorded.
  if (item == nullptr || link.isEmpty()) return;
  // A merged set lives for one loop only: what it records holds for its
  // members, which live as long as the build.
  if (const auto* merged = dynamic_cast<const zobMergedSubelementSet*>(item)) {
    for (const rbSubElementRef& member : merged->GetAllSubElements()) RecordItemLink(member.get(), link, isPage);
    return;
  }
  FileItemLink(item, link, isPage);
}

void zobSourceDocOutput::FileItemLink(const rbCore* item, const QString& link, bool isPage) {
  ItemLinkEntry& entry = pItemLinks[item];
  // A page replaces whatever is not a page; an anchor fills only an empty entry. Recording anchor
  // a, anchor b, page p, page q and anchor c leaves the link at a, a, p, p, p in turn.
  if (isPage ? !entry.isPage : entry.link.isEmpty()) entry = ItemLinkEntry{link, isPage};
}

void zobSourceDocOutput::RecordItemPage(const rbCore* item, const QString& link) { RecordItemLink(item, link, true); }

void zobSourceDocOutput::RecordItemAnchor(const rbCore* item, const QString& link) {
  RecordItemLink(item, link, false);
}

QString zobSourceDocOutput::ItemLink(const rbCore* item) const {
  // The pointer serves as a key only and is not followed.
  const auto found = pItemLinks.constFind(item);
  return found == pItemLinks.constEnd() ? QString() : found->link;
}

// --- files beside the pages ---

void zobSourceDocOutput::RequestSearchIndex(const QString& fileName) {
  // The first spelling stays: Index.js and then index.js leave one entry, Index.js.
  for (const QString& name : pSearchIndexNames)
    if (textEquals(name, fileName)) return;
  pSearchIndexNames.append(fileName);
}

void zobSourceDocOutput::RequestNavTree(const QString& fileName) {
  for (const QString& name : pNavTreeNames)
    if (textEquals(name, fileName)) return;
  pNavTreeNames.append(fileName);
}

void zobSourceDocOutput::AddDataFile(const QString& fileName, const QByteArray& contents) {
  pDataFiles.append({fileName, contents});
}

QString zobSourceDocOutput::DataFileName(qint64 index1) const {
  return index1 < 1 || index1 > pDataFiles.size() ? QString() : pDataFiles[index1 - 1].first;
}

QByteArray zobSourceDocOutput::DataFileContents(qint64 index1) const {
  return index1 < 1 || index1 > pDataFiles.size() ? QByteArray() : pDataFiles[index1 - 1].second;
}
// --- links to member pages ---

const rbCore* zobSourceDocOutput::DocumentedMember(const rbCore& member) {
  // The reference keeps a raw pointer beyond this call, and a merged set may be gone when it is
  // followed, so the set's first member is stored instead.
  if (const auto* merged = dynamic_cast<const zobMergedSubelementSet*>(&member))
    if (!merged->GetAllSubElements().isEmpty()) return merged->GetAllSubElements().first().get();
  return &member;
}

qint64 zobSourceDocOutput::AddMemberReference(const rbCore& member, const QString& elementFullName) {
  pMemberReferences.push_back({DocumentedMember(member), elementFullName});
  // The size after the append is the number: the first reference gets 1 and lies at index 0.
  return static_cast<qint64>(pMemberReferences.size());
}

qint64 zobSourceDocOutput::ReserveReferenceBlocks(qint64 count) {
  // Blocks count from 1, since numbers below the block size belong to this output's own
  // references. Asking for 3 blocks and then for 2 answers 1 and 4; a negative count reserves
  // none.
  const qint64 first = pReferenceBlocksReserved + 1;
  pReferenceBlocksReserved += qMax<qint64>(count, 0);
  return first;
}

QByteArray zobSourceDocOutput::MemberReferenceLinkUtf8(qint64 number) const {
  const std::vector<MemberReference>* references = &pMemberReferences;
  // Splits the number into block and position: 2 * 2^32 + 5 leads to reference 5 of block 2. The
  // block size itself still counts as a number of pMemberReferences; a higher multiple of it
  // leaves position 0, which the range check below refuses.
  if (number > kReferenceBlockSize) {
    const auto block = pReferenceBlocks.constFind(number / kReferenceBlockSize);
    if (block == pReferenceBlocks.constEnd()) return QByteArray();
    references = &block.value();
    number %= kReferenceBlockSize;
  }
  if (number < 1 || number > static_cast<qint64>(references->size())) return QByteArray();
  const MemberReference& reference = (*references)[static_cast<size_t>(number - 1)];
  // Looked up at each call, so the answer is settled only once the pages and anchors have been
  // recorded.
  const QString link = ItemLink(reference.member);
  return link.isEmpty() ? ElementPageLinkUtf8(reference.elementFullName) : link.toUtf8();
}

// --- pages ---

GeneratedFileInfoRef zobSourceDocOutput::AddFileForItem(const QString& displayName, const QString& itemName,
                                                        const QString& contents) {
  return AddFileWithName(displayName, OutputPageBaseName(itemName), contents);
}

QString zobSourceDocOutput::NextNameFor(const QString& baseName) {
  if (pRememberNamesGiven) pNamesGiven.insert(textKey(baseName));
  qint64& count = pFileNamesUsed[baseName];
  ++count;
  return CountedPageName(baseName, count);
}

// Two pages of base name Foo get Foo and Foo-2. A page of base name Foo-2 coming after them gets
// Foo-2-2; coming before them it keeps Foo-2, and the loop moves the second Foo on to Foo-2-2. The
// name is counted here but not filed: until the caller puts a page into pFiles, the loop does not
// see it as taken.
QString zobSourceDocOutput::GiveName(const QString& baseName) {
  QString uniqueName = NextNameFor(baseName);
  // A base name may equal a name the counter made earlier (an item "Foo-2"
  // after two items "Foo"): count on the taken name until one is free, so
  // no page hides another in the table.
  while (pFiles.hasKey(uniqueName)) uniqueName = NextNameFor(uniqueName);
  if (pRememberNamesGiven) pNamesGiven.insert(textKey(uniqueName));
  // A name made by counting enters as used once, so that a later page with it as base name goes on
  // from 2. A count that exists already must not be set back to 1.
  if (!pFileNamesUsed.hasKey(uniqueName)) pFileNamesUsed.insert(uniqueName, 1);
  return uniqueName;
}

GeneratedFileInfoRef zobSourceDocOutput::AddFileWithName(const QString& displayName, const QString& baseName,
                                                         const QString& contents) {
  const QString uniqueName = GiveName(baseName);
  auto file = std::make_shared<GeneratedFileInfo>(displayName, uniqueName + QStringLiteral(".html"), contents);
  pFiles.insert(uniqueName, file);
  // Told after the insert, so the page is already in the table when the listener hears of it.
  if (pPageNames != nullptr) pPageNames->PageAdded(file->FileName());
  return file;
}

// Takes the name as it is: pFiles is not searched for a clash and pFileNamesUsed is not advanced,
// so both must be settled before the call.
void zobSourceDocOutput::AdoptPage(const QString& uniqueName, const GeneratedFileInfoRef& file) {
  pFiles.insert(uniqueName, file);
  if (pPageNames != nullptr) pPageNames->PageAdded(file->FileName());
}

qint64 zobSourceDocOutput::CountFiles() const { return pFiles.count(); }

GeneratedFileInfoRef zobSourceDocOutput::FileInfo(qint64 index1) const {
  // The accessors by position below rely on this check: outside the range they get null and answer
  // empty.
  if (index1 < 1 || index1 > pFiles.count()) return nullptr;
  return pFiles.valueAt(index1 - 1);
}

QString zobSourceDocOutput::FileContents(qint64 index1) const {
  const GeneratedFileInfoRef file = FileInfo(index1);
  return file ? file->Contents() : QString();
}

QByteArray zobSourceDocOutput::FileContentsUtf8(qint64 index1) const {
  const GeneratedFileInfoRef file = FileInfo(index1);
  return file ? file->ContentsUtf8() : QByteArray();
}

QString zobSourceDocOutput::FileName(qint64 index1) const {
  const GeneratedFileInfoRef file = FileInfo(index1);
  return file ? file->FileName() : QString();
}

QString zobSourceDocOutput::FileName(const QString& uniqueName) const {
  const GeneratedFileInfoRef* file = pFiles.find(uniqueName);
  return file != nullptr && *file ? (*file)->FileName() : QString();
}

QString zobSourceDocOutput::FolderName() const { return pFolderName; }

// --- breadcrumb chain ---

void zobSourceDocOutput::AddToCurrentFileHeirarchy(const GeneratedFileInfoRef& file) {
  pCurrentFileHeirarchy.append(file);
}

qint64 zobSourceDocOutput::CountFilesInCurrentHeirarchy() const { return pCurrentFileHeirarchy.size(); }

QString zobSourceDocOutput::DisplayNameForFileInHeirarchy(qint64 position1) const {
  if (position1 < 1 || position1 > pCurrentFileHeirarchy.size()) return QString();
  const GeneratedFileInfoRef& file = pCurrentFileHeirarchy[position1 - 1];
  return file ? file->DisplayName() : QString();
}

QString zobSourceDocOutput::FileNameForCurrentFileInHeirarchy() const {
  // The size is the position of the last entry; an empty chain gives 0, which the range check
  // turns into the empty text.
  return FileNameForFileInHeirarchy(pCurrentFileHeirarchy.size());
}

QString zobSourceDocOutput::FileNameForFileInHeirarchy(qint64 position1) const {
  if (position1 < 1 || position1 > pCurrentFileHeirarchy.size()) return QString();
  const GeneratedFileInfoRef& file = pCurrentFileHeirarchy[position1 - 1];
  return file ? file->FileName() : QString();
}

void zobSourceDocOutput::RemoveLastInCurrentFileHierarchy() {
  // QList::removeLast needs an entry to remove, so on an empty chain the call does nothing.
  if (!pCurrentFileHeirarchy.isEmpty()) pCurrentFileHeirarchy.removeLast();
}
