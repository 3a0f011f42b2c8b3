#pragma once

#include "pages/GeneratedFileInfo.h"
#include "pages/PageNameListener.h"
#include "pages/TypeLinkInfo.h"
#include "platform/CIDictionary.h"
#include "selection/ItemTypeCheckLookup.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

class DocSetSourceContents;
class rbCore;
class SQLiteDatabase;

// The pages rendered for one source of a documentation set, held in memory
// until they are written: the page table with unique file names, the
// breadcrumb chain from the source's top down to the page being rendered,
// and the type-link table naming the page (and anchor) that documents each
// type the set takes from the source. Nothing here touches the disk or the
// database. Positions count from 1; outside the range the answers are ""
// or none.
class zobSourceDocOutput {
 public:
  // Folder name and seeded type-link table from the source's contents; the
  // connection is not read.
  zobSourceDocOutput(SQLiteDatabase* db, const DocSetSourceContents& contents);
  // The same from a folder name and a ready type-link lookup (every value
  // is ignored: no type has a link yet).
  zobSourceDocOutput(const QString& folderName, const ItemTypeCheckLookup& typeLookup);
  virtual ~zobSourceDocOutput() = default;

  // --- type links ---
  // Records an anchor for a type of this source: it joins the page recorded
  // first; a type without a page links to the anchor's page. Nothing for a
  // name that is not a type of the source.
  virtual void AddAnchorToTypeLinkLookup(const QString& typeName, const QString& fileName,
                                         const QString& anchorName);
  // Records the page of a type; the first page registered wins. A name that
  // is not yet a key is added.
  virtual void AddTypeLinkLookup(const QString& typeName, const QString& fileName);
  virtual QString GetTypeLink(const QString& typeName) const;
  // Whether the name is a key of the table, with or without a link.
  virtual bool HasItemType(const QString& typeName) const;
  // Every key of the table, in the order they were added.
  QStringList TypeNames() const { return pTypeLinkLookup.keys(); }

  // --- element pages ---
  // Files the page of an element by its full name; the first page of a name
  // stays.
  virtual void AddElementPage(const QString& fullName, const QString& fileName);
  // The link to the page of the element of that full name (case ignored);
  // "" when none was filed. Reads only what was filed: safe on any thread
  // once the pages are rendered.
  virtual QString GetElementPageLink(const QString& fullName) const;
  QByteArray ElementPageLinkUtf8(const QString& fullName) const;
  // --- where each item is documented ---
  // Records the link to the page, or to the anchor on a page, that
  // documents the item. The first page recorded for an item stays; an
  // anchor serves until a page is recorded, the first anchor too. What a
  // merging loop records for the overloads it shows as one item is recorded
  // for each of them, not for the merged set, which lives for one loop.
  virtual void RecordItemPage(const rbCore* item, const QString& link);
  virtual void RecordItemAnchor(const rbCore* item, const QString& link);
  // The link recorded for the item, ready for an href; "" when none was.
  virtual QString ItemLink(const rbCore* item) const;

  // --- files beside the pages ---
  // Asks for the source's search index under that file name; a name asked
  // for before (case ignored) is asked for once.
  virtual void RequestSearchIndex(const QString& fileName);
  virtual QStringList SearchIndexFileNames() const { return pSearchIndexNames; }
  // Asks for the source's project tree under that file name, as above.
  virtual void RequestNavTree(const QString& fileName);
  virtual QStringList NavTreeFileNames() const { return pNavTreeNames; }
  // A file that is not a page, written into the source's folder with them.
  virtual void AddDataFile(const QString& fileName, const QByteArray& contents);
  virtual qint64 CountDataFiles() const { return pDataFiles.size(); }
  virtual QString DataFileName(qint64 index1) const;
  virtual QByteArray DataFileContents(qint64 index1) const;

  // --- links to member pages ---
  // Files a reference to the page of a member whose page may be rendered
  // later (a member table heads its element's page; inherited members are
  // documented on another element's pages) and answers its number, from 1.
  // A merged set stands for its first member. The reference leads to the
  // link recorded for the member by the time every page is rendered, else
  // to the page of the element of that full name.
  virtual qint64 AddMemberReference(const rbCore& member, const QString& elementFullName);
  // Where reference n leads, UTF-8 encoded; empty for a number filed by
  // none, or when neither the member nor the element has a page. Safe on
  // any thread once the pages are rendered.
  virtual QByteArray MemberReferenceLinkUtf8(qint64 number) const;

  // --- passes rendered apart (OutputShard) ---
  // Numbers of reference blocks, one per shard: a shard numbers its
  // references inside its block, so that they never meet another's.
  // Answers the first of `count` blocks not reserved before.
  qint64 ReserveReferenceBlocks(qint64 count);
  // From now on the output remembers every page name it gives (and every
  // name it counts uses of), so that a shard rendered against the output as
  // it stands now can tell later whether it still fits.
  void StartRememberingNamesGiven() {
    pRememberNamesGiven = true;
    pNamesGiven.clear();
  }

  // --- pages ---
  // From now on the listener (none: nobody) is told the name of each page
  // that joins the output's table, and the names the output's shards give
  // their pages before they are committed.
  void ReportPagesTo(PageNameListener* listener) { pPageNames = listener; }
  // The item name made fit for a file name, then as AddFileWithName.
  virtual GeneratedFileInfoRef AddFileForItem(const QString& displayName, const QString& itemName,
                                              const QString& contents);
  // A new page under a unique name: the base name, or the base name, "-" and
  // the count of pages given that base name (case ignored); a name too long
  // for a file is cut as CountedPageName says. A name another page already
  // holds gets a counter of its own until it is free.
  virtual GeneratedFileInfoRef AddFileWithName(const QString& displayName, const QString& baseName,
                                               const QString& contents);
  virtual qint64 CountFiles() const;
  virtual QString FileContents(qint64 index1) const;
  // The bytes the page is written as.
  virtual QByteArray FileContentsUtf8(qint64 index1) const;
  virtual GeneratedFileInfoRef FileInfo(qint64 index1) const;
  virtual QString FileName(qint64 index1) const;
  // By unique name without ".html"; "" for a name not in the table.
  virtual QString FileName(const QString& uniqueName) const;
  virtual QString FolderName() const;

  // --- breadcrumb chain ---
  virtual void AddToCurrentFileHeirarchy(const GeneratedFileInfoRef& file);
  virtual qint64 CountFilesInCurrentHeirarchy() const;
  // Position 1 is the outermost entry.
  virtual QString DisplayNameForFileInHeirarchy(qint64 position1) const;
  virtual QString FileNameForCurrentFileInHeirarchy() const;
  virtual QString FileNameForFileInHeirarchy(qint64 position1) const;
  virtual void RemoveLastInCurrentFileHierarchy();

 protected:
  static constexpr qint64 kReferenceBlockSize = qint64(1) << 32;
  struct MemberReference {
    const rbCore* member = nullptr;  // an element's own member: it lives as long as the build
    QString elementFullName;
  };
  // The member a reference to the item leads to: a merged set's first.
  static const rbCore* DocumentedMember(const rbCore& member);

 private:
  friend class OutputShard;
  // The next name of the base name's count, counting this use.
  QString NextNameFor(const QString& baseName);
  // The unique name a new page of that base name gets, counted as given.
  QString GiveName(const QString& baseName);
  // Files a page a shard made, under the unique name the shard gave it.
  void AdoptPage(const QString& uniqueName, const GeneratedFileInfoRef& file);
  // AddElementPage with the link already encoded.
  void FileElementPage(const QString& fullName, const QByteArray& linkUtf8);
  void SeedTypeLinks(const ItemTypeCheckLookup& typeLookup);

  QList<GeneratedFileInfoRef> pCurrentFileHeirarchy;
  CIDictionary<QByteArray> pElementPages;  // link to the page, UTF-8, by element full name
  CIDictionary<qint64> pFileNamesUsed;
  std::vector<MemberReference> pMemberReferences;
  QHash<qint64, std::vector<MemberReference>> pReferenceBlocks;  // a committed shard's references by block
  qint64 pReferenceBlocksReserved = 0;
  bool pRememberNamesGiven = false;
  QSet<QString> pNamesGiven;  // folded, since StartRememberingNamesGiven
  CIDictionary<GeneratedFileInfoRef> pFiles;  // by unique name without ".html"
  QString pFolderName;
  struct ItemLinkEntry {
    QString link;
    bool isPage = false;
  };
  void RecordItemLink(const rbCore* item, const QString& link, bool isPage);
  // RecordItemLink for an item that is not a merged set.
  void FileItemLink(const rbCore* item, const QString& link, bool isPage);
  QHash<const rbCore*, ItemLinkEntry> pItemLinks;
  QStringList pSearchIndexNames;
  QStringList pNavTreeNames;
  QList<std::pair<QString, QByteArray>> pDataFiles;
  PageNameListener* pPageNames = nullptr;
  CIDictionary<TypeLinkInfoRef> pTypeLinkLookup;  // none: a type without a link yet
};
