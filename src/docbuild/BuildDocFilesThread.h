#pragma once

#include "docbuild/LanguageReferenceLinks.h"
#include "docbuild/RenderObserver.h"
#include "docbuild/ReplacedOutputFolder.h"
#include "platform/FileLocation.h"
#include "platform/KillableThread.h"
#include "platform/RuntimeException.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <vector>

class DocSetProcessor;
class EmptyPageFiles;
class SQLiteDatabase;
class zobSourceDocOutput;

ZOB_DECLARE_EXCEPTION(OutputFileAlreadyExistsException, RuntimeException);

// The worker of one build: renders the documentation set through a
// DocSetProcessor and writes its output into the chosen folder, one folder
// per source ("Zobrin_style.css", the pages, the files the pages asked for
// such as the search index, the template set's auxiliary files), with the
// option "useTopLevelFolder" all inside one top-level folder, which with
// "createTopBreadcrumb" also gets the multi-source index and its style
// sheet. An item already standing under a name the build writes is renamed
// aside first (name, "-", YYYYMMDDhhmmss, microseconds since the system
// started); nothing inside it is touched.
//
// Under the set option "replaceEarlierOutput" a folder that earlier builds
// of the same source (or set, for the top-level folder) wrote, and that
// holds nothing else, is written in place instead (ReplacedOutputFolder):
// unchanged files stay as they are, changed ones are replaced in one step,
// and the earlier build's files that this one does not write are removed.
// Any other item of the name is renamed aside as above.
//
// The folders are made as soon as the set is loaded and its template set
// parsed, before the pages render, and each page's file is created empty
// as the page joins its source's output (EmptyPageFiles), beside the
// rendering. Once every page is rendered, each source's pages are filled
// on many threads (ParallelFileWriter), each thread replacing its page's
// link placeholders from a table worked out here (TypeLinkTable); this
// thread passes a yield point per page written. Whatever file was created
// and never filled, because a failure or a kill came first, is removed
// before the thread ends: no empty page stays.
//
// It opens no window: the flags, the cause of a failure and the folders and
// index pages to show are read once the thread has stopped. A source that
// cannot be written through fails the build; the sources before and after
// it are still written, and what was written stays. A killed run leaves
// what it wrote (and what it renamed aside) and counts as failed.
class BuildDocFilesThread : public KillableThread, private RenderObserver {
 public:
  static inline const QString kStyleFileName = QStringLiteral("Zobrin_style.css");
  static inline const QString kIndexFileName = QStringLiteral("index.html");

  // Where a run's time went, for benchmarks: loading the set (its options
  // and sources), rendering its pages in memory (the template parse and
  // the search indexes included; the folders are made and the pages' files
  // created meanwhile), writing them into the folder (filling the files,
  // the links replaced). Read once the thread has stopped; a phase the run
  // did not finish stays 0.
  struct PhaseTimes {
    qint64 loadingNanoseconds = 0;
    qint64 renderingNanoseconds = 0;
    qint64 writingNanoseconds = 0;
  };

  // The connection stays open, unused by others, until the thread has
  // stopped. Raises BadParametersException without a connection, for an id
  // below 1 or without a folder. The built-in types link as
  // `referenceLinks` says (the preferences' address, read by whoever starts
  // the build), unless the set leaves them unlinked.
  BuildDocFilesThread(SQLiteDatabase* db, qint64 docSetID, const FileLocation& outerFolder,
                      bool includeZOBCommentsInOutput,
                      const LanguageReferenceLinks& referenceLinks = LanguageReferenceLinks(),
                      QObject* parent = nullptr);
  ~BuildDocFilesThread() override;

  // True when every source was written through to its auxiliary files and
  // the run was not killed.
  bool FinishedSuccessfully() const { return pFinishedSuccessfully && !WasKilled(); }
  // Why the build failed, one line per fault met (a template fault, each
  // source that could not be written, or the database error that stopped
  // it, with SQLite's message); empty when it did not fail, was killed, or
  // failed without a cause to tell.
  QString FailureCause() const { return pFailures.join(QLatin1Char('\n')); }
  // The items whose Markdown ran out of time and stands as plain text in the
  // pages (mmd::ConversionMemo::Unconverted); read once the thread has stopped.
  const QStringList& UnconvertedMarkdown() const { return pUnconvertedMarkdown; }
  const PhaseTimes& Times() const { return pTimes; }
  // What the folders written in place got, summed; all 0 without the
  // option "replaceEarlierOutput" or for folders made new. Read once the
  // thread has stopped.
  ReplacedOutputFolder::Counts InPlaceCounts() const;
  // How many of each source's public members are documented
  // (MemberCoverage), in source order, once the set has rendered; empty
  // when it did not.
  struct SourceCoverage {
    QString source;  // the name the user knows the source by
    qint64 documented = 0;
    qint64 total = 0;
  };
  const QList<SourceCoverage>& Coverage() const { return pCoverage; }
  qint64 CountPrimaryFolders() const { return pPrimaryFolders.size(); }
  qint64 CountPrimaryIndexFiles() const { return pPrimaryIndexFiles.size(); }
  // 1-based; none outside the range.
  FileLocation PrimaryFolder(qint64 index1) const;
  FileLocation PrimaryIndexFile(qint64 index1) const;

  // The multi-source index and its style sheet in the top-level folder; the
  // index file, or none when anything failed. What was written stays.
  FileLocation BuildMultiSourceIndex(const FileLocation& topLevelFolder, const DocSetProcessor& processor);

 protected:
  void Work() override { Event_Run(); }

 private:
  // What the build made for one source before its pages rendered.
  struct SourceFolder {
    FileLocation folder;  // none: it could not be made
    int pages = -1;       // the folder's number with EmptyPageFiles; -1 when it gets no empty files
    QString failure;      // the cause line of a source stopped before its pages, its folder's too
    std::unique_ptr<ReplacedOutputFolder> replaced;  // under "replaceEarlierOutput"
  };

  void Event_Run();
  void OutputsMade(const DocSetProcessor& processor) override;
  // The folders of the output, the top-level one with its multi-source
  // index, then each source's with its style sheet; none where the build
  // writes nothing (no sources, no outer folder).
  void MakeFolders(const DocSetProcessor& processor);
  void WriteOutput(const DocSetProcessor& processor);
  // Fills one source's folder; its index page, or none. `completed` tells
  // whether the auxiliary files were all written.
  FileLocation WriteSource(const DocSetProcessor& processor, qint64 index1, const SourceFolder& source,
                           bool& completed);
  void FillPages(const DocSetProcessor& processor, const zobSourceDocOutput& output, const SourceFolder& source);
  // The template set's auxiliary files written in place; whether all were.
  bool WriteAuxFilesInPlace(const DocSetProcessor& processor, ReplacedOutputFolder& folder);
  // The folder of that name to write into: without "replaceEarlierOutput"
  // a fresh one (MakeFreshFolder); with it the folder there when it is the
  // owner's (`replaced` then writes in place), else a fresh one that keeps
  // its list from now on. None when no folder can be had; `cause` then
  // says why when the system told.
  FileLocation OutputFolder(const FileLocation& parent, const QString& name, const QString& owner,
                            std::unique_ptr<ReplacedOutputFolder>& replaced, QString& cause);
  // Renames an item of that name in the folder aside and makes a new folder
  // there; none when the name stays taken or the folder is not made, and
  // `cause` says why (SystemCause's words).
  FileLocation MakeFreshFolder(const FileLocation& parent, const QString& name, QString& cause);
  // The name an item is renamed aside to now.
  QString AsideName(const FileLocation& item) const;
  // To that name, or else to AsideName.
  void RenameAside(const FileLocation& item, const QString& newName = QString());

  SQLiteDatabase* pDB;
  qint64 pDocSetID;
  std::atomic<bool> pFinishedSuccessfully{false};
  bool pIncludeComments;
  FileLocation pOuterFolder;
  const LanguageReferenceLinks pReferenceLinks;
  QList<FileLocation> pPrimaryFolders;
  QList<FileLocation> pPrimaryIndexFiles;
  QStringList pFailures;
  QString pStampDate;  // the date part of every rename of the run
  PhaseTimes pTimes;
  // Set when the sources' outputs are first made.
  bool pLayoutChosen = false;
  bool pFoldersMade = false;  // the build writes: the folders below are made
  bool pUseTopLevelFolder = false;
  bool pReplaceEarlierOutput = false;
  std::unique_ptr<ReplacedOutputFolder> pTopFolder;  // the top-level folder under "replaceEarlierOutput"
  FileLocation pTarget;  // the folder the source folders are in
  FileLocation pMultiSourceIndex;
  std::vector<SourceFolder> pSourceFolders;
  std::unique_ptr<EmptyPageFiles> pPageFiles;  // while a run writes
  QStringList pUnconvertedMarkdown;
  QList<SourceCoverage> pCoverage;
};
