#include "docbuild/BuildDocFilesThread.h"

#include "docbuild/DocSetProcessor.h"
#include "docbuild/EmptyPageFiles.h"
#include "docbuild/OutputFiles.h"
#include "docbuild/OutputManifest.h"
#include "docbuild/ParallelFileWriter.h"
#include "docbuild/TypeLinkTable.h"
#include "markdown/ConversionMemo.h"
#include "pages/DocSetSourceContents.h"
#include "pages/zobSourceDocOutput.h"
#include "platform/BackgroundRelease.h"
#include "platform/MessageBoxes.h"
#include "platform/NewFolders.h"
#include "platform/SharedExceptions.h"
#include "platform/SystemCause.h"
#include "platform/TextCase.h"
#include "selection/zobDocSetOptions.h"
#include "templates/MemberCoverage.h"
#include "templates/TemplateExceptions.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <cerrno>
#include <chrono>
#include <memory>

namespace {

QString Quoted(const QString& text) { return u'\u201C' + text + u'\u201D'; }

// The cause line of a template that cannot serve.
QString TemplateFaultText(const TemplateFault& fault) {
  if (fault.File().isEmpty()) return QString();
  QString what = QStringLiteral("cannot be used");
  if (dynamic_cast<const MissingSubPageTemplateException*>(&fault))
    what = QStringLiteral("names a page template that the template set does not have");
  else if (dynamic_cast<const TemplateLoopException*>(&fault))
    what = QStringLiteral("opens a page template that is already being opened");
  QString text = QStringLiteral("The template file ") + Quoted(fault.File()) + u' ' + what;
  if (fault.Line() > 0) text += QStringLiteral(": line ") + QString::number(fault.Line());
  if (!fault.Directive().isEmpty()) text += QStringLiteral(", ") + TextFitForMessage(fault.Directive());
  return text + u'.';
}

// The cause line of a source that stopped part way.
QString WriteFaultText(const QString& source, const RuntimeException& error) {
  QString text = QStringLiteral("The source ") + Quoted(source) + QStringLiteral(" could not be written");
  if (!error.Message().isEmpty()) text += QStringLiteral(": ") + error.Message();
  if (const auto* file = dynamic_cast<const OutputFileException*>(&error))
    text += QStringLiteral(" (") + Quoted(file->File().name()) + u')';
  return text + u'.';
}

// The line of a folder that could not be made, with its cause when known.
QString FolderNotCreatedText(const QString& folder, const QString& cause) {
  const QString text = folder + QStringLiteral(" could not be created");
  return cause.isEmpty() ? text + u'.' : text + QStringLiteral(": ") + cause + u'.';
}

// What stopped the build, and the error's message when it has one.
QString CauseLine(const QString& what, const RuntimeException& error) {
  return error.Message().isEmpty() ? what + u'.' : what + QStringLiteral(": ") + error.Message() + u'.';
}

// The name the user knows a source by: its name in the set, else its folder.
QString SourceName(const DocSetProcessor& processor, qint64 index1) {
  const DocSetSourceContents* contents = processor.GetDocSetSourceContents(index1);
  if (contents != nullptr && !contents->DisplayName().trimmed().isEmpty()) return contents->DisplayName();
  const zobSourceDocOutput* output = processor.GetSourceDocOutput(index1);
  return output ? output->FolderName() : QString();
}

// The source's name as the owner of its folder.
QString SourceOwner(const DocSetProcessor& processor, qint64 index1) {
  const DocSetSourceContents* contents = processor.GetDocSetSourceContents(index1);
  return ReplacedOutputFolder::SourceOwner(contents ? contents->SourceNameWithoutExtension() : QString());
}

// Page `index0` of the output as written: its name and its text with the
// links replaced. The page keeps its packed text, which goes with the
// rendered set behind the build's back: freed here, on many threads at
// once, the texts the rendering threads made would have the writing
// threads wait for each other in the allocator.
std::pair<QString, QByteArray> PageToWrite(const zobSourceDocOutput& output, const TypeLinkTable& typeLinks,
                                           qint64 index0) {
  const GeneratedFileInfoRef page = output.FileInfo(index0 + 1);
  return {page->FileName(), DocSetProcessor::ResolvedPageUtf8(page->ContentsUtf8(), output, typeLinks)};
}

// Every file the source's folder gets once its pages are rendered.
QStringList FilesOfSource(const DocSetProcessor& processor, const zobSourceDocOutput& output) {
  QStringList names;
  for (qint64 j = 1; j <= output.CountFiles(); ++j) names.append(output.FileName(j));
  for (qint64 k = 1; k <= output.CountDataFiles(); ++k) names.append(output.DataFileName(k));
  for (const auto& aux : processor.AuxFiles())
    if (!aux.first.trimmed().isEmpty()) names.append(aux.first);
  return names;
}

// The statuses of a source's pages as the writing threads leave them, each
// set by the one thread that writes its page, without a lock; the folder's
// list keeps them once every page is written.
class PageStatuses {
 public:
  explicit PageStatuses(const zobSourceDocOutput& output) : statuses(static_cast<size_t>(output.CountFiles())) {}
  void Set(qint64 index0, const OutputManifest::FileStatus& status) { statuses[static_cast<size_t>(index0)] = status; }
  void KeepIn(ReplacedOutputFolder& folder, const zobSourceDocOutput& output) const {
    folder.WillKeep(static_cast<qsizetype>(statuses.size()));
    for (size_t i = 0; i < statuses.size(); ++i) folder.Keep(output.FileName(static_cast<qint64>(i) + 1), statuses[i]);
  }

 private:
  std::vector<OutputManifest::FileStatus> statuses;
};

// A source's pages as the writing threads take them: each waits for its
// file and has its links replaced as it is written. What was
// written is told to the files' keeper however the run ends, and to the
// folder's list when it keeps one.
class SourcePages : public ParallelFileWriter::Files {
 public:
  SourcePages(EmptyPageFiles& files, int folder, const zobSourceDocOutput& output, const TypeLinkTable& typeLinks,
              ReplacedOutputFolder* listed)
      : files(files),
        folder(folder),
        output(output),
        typeLinks(typeLinks),
        listed(listed),
        statuses(output),
        written(output.CountFiles(), 0) {}
  ~SourcePages() override { files.Filled(folder, written); }

  std::pair<QString, QByteArray> Take(qint64 index0) override {
    files.WaitUntilCreated(folder, index0);
    return PageToWrite(output, typeLinks, index0);
  }
  void Store(qint64 index0, const FileLocation& location, const QString& name, const QByteArray& bytes) override {
    if (!listed) return OutputFiles::FillEmptyFile(location, name, bytes);
    qint64 modified = 0;
    OutputFiles::FillEmptyFile(location, name, bytes, &modified);
    statuses.Set(index0, ReplacedOutputFolder::StatusOfWritten(bytes, modified));
  }
  // Each thread marks the pages it wrote, each page once.
  void Written(qint64 index0) override { written[static_cast<size_t>(index0)] = 1; }
  // Every page is written: the list keeps what they hold.
  void KeepStatuses() {
    if (listed) statuses.KeepIn(*listed, output);
  }

 private:
  EmptyPageFiles& files;
  const int folder;
  const zobSourceDocOutput& output;
  const TypeLinkTable& typeLinks;
  ReplacedOutputFolder* const listed;
  PageStatuses statuses;
  std::vector<char> written;
};

// A source's pages written into a folder of an earlier build, each in
// place, where it changed.
class PagesInPlace : public ParallelFileWriter::Files {
 public:
  PagesInPlace(ReplacedOutputFolder& folder, const zobSourceDocOutput& output, const TypeLinkTable& typeLinks)
      : folder(folder), output(output), typeLinks(typeLinks), statuses(output) {}

  std::pair<QString, QByteArray> Take(qint64 index0) override { return PageToWrite(output, typeLinks, index0); }
  void Store(qint64 index0, const FileLocation&, const QString& name, const QByteArray& bytes) override {
    statuses.Set(index0, folder.WriteUnkept(name, bytes));
  }
  void Written(qint64) override {}
  // Every page is written: the list keeps what they hold.
  void KeepStatuses() { statuses.KeepIn(folder, output); }

 private:
  ReplacedOutputFolder& folder;
  const zobSourceDocOutput& output;
  const TypeLinkTable& typeLinks;
  PageStatuses statuses;
};

}  // namespace

BuildDocFilesThread::BuildDocFilesThread(SQLiteDatabase* db, qint64 docSetID, const FileLocation& outerFolder,
                                         bool includeZOBCommentsInOutput,
                                         const LanguageReferenceLinks& referenceLinks, QObject* parent)
    : KillableThread(parent),
      pDB(db),
      pDocSetID(docSetID),
      pIncludeComments(includeZOBCommentsInOutput),
      pOuterFolder(outerFolder),
      pReferenceLinks(referenceLinks) {
  if (db == nullptr || docSetID < 1 || outerFolder.isNone()) throw BadParametersException();
}

BuildDocFilesThread::~BuildDocFilesThread() = default;

FileLocation BuildDocFilesThread::PrimaryFolder(qint64 index1) const {
  return index1 < 1 || index1 > CountPrimaryFolders() ? FileLocation() : pPrimaryFolders[index1 - 1];
}

FileLocation BuildDocFilesThread::PrimaryIndexFile(qint64 index1) const {
  return index1 < 1 || index1 > CountPrimaryIndexFiles() ? FileLocation() : pPrimaryIndexFiles[index1 - 1];
}

ReplacedOutputFolder::Counts BuildDocFilesThread::InPlaceCounts() const {
  ReplacedOutputFolder::Counts sum;
  const auto add = [&sum](const std::unique_ptr<ReplacedOutputFolder>& folder) {
    if (!folder) return;
    const ReplacedOutputFolder::Counts counts = folder->GetCounts();
    sum.written += counts.written;
    sum.unchanged += counts.unchanged;
    sum.removed += counts.removed;
    sum.compared += counts.compared;
  };
  add(pTopFolder);
  for (const SourceFolder& source : pSourceFolders) add(source.replaced);
  return sum;
}

void BuildDocFilesThread::Event_Run() {
  pStampDate = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
  // One memo per build: a text met twice, in this set or a referenced one,
  // is converted once, by one long-lived converter of this thread.
  mmd::ScopedConversionMemo conversions;
  // The rendered set is freed behind the thread's back however the run
  // ends: its pages and items are many small objects, and freeing them here
  // would hold up the end the processing window waits for.
  std::unique_ptr<const DocSetProcessor> processor;
  struct ReleaseInBackground {
    std::unique_ptr<const DocSetProcessor>& processor;
    ~ReleaseInBackground() { BackgroundRelease::Release(std::move(processor)); }
  } release{processor};
  // The files made for the pages are let go (those never filled removed)
  // before the thread ends, however it ends.
  const auto pageFiles = qScopeGuard([this] { pPageFiles.reset(); });
  try {
    QElapsedTimer clock;
    clock.start();
    // The links of a page are replaced as it is written: the pages are held
    // once, packed. The folders are made while the pages render
    // (OutputsMade).
    processor = std::make_unique<const DocSetProcessor>(pDB, pDocSetID, pIncludeComments, true,
                                                        DocSetProcessor::LinksResolved::WhenWritten,
                                                        static_cast<RenderObserver*>(this), pReferenceLinks);
    const qint64 rendered = clock.nsecsElapsed();
    pTimes.loadingNanoseconds = processor->LoadingNanoseconds();
    pTimes.renderingNanoseconds = rendered - pTimes.loadingNanoseconds;
    for (qint64 i = 1; i <= processor->CountDocSetSources(); ++i) {
      const DocSetSourceContents* contents = processor->GetDocSetSourceContents(i);
      const auto totals = contents ? MemberCoverage::ForElements(contents->GetAllElements()).totals
                                   : MemberCoverage::Totals();
      pCoverage.append({SourceName(*processor, i), totals.documented, totals.total});
    }
    WriteOutput(*processor);
    pTimes.writingNanoseconds = clock.nsecsElapsed() - rendered;
  } catch (const TemplateFault& fault) {
    // A template that cannot serve, and the cause says where the fault
    // lies. Found while the template set is parsed, it comes before any
    // folder is made, so nothing is written.
    const QString cause = TemplateFaultText(fault);
    if (!cause.isEmpty()) pFailures.append(cause);
  } catch (const DatabaseOperationFailedException& error) {
    // The set's rows could not be read (another program kept the file
    // locked past the wait, the file is damaged): SQLite says why.
    pFailures.append(CauseLine(QStringLiteral("The documentation set could not be read from the database"), error));
  } catch (const RuntimeException& error) {
    pFailures.append(CauseLine(QStringLiteral("The build stopped"), error));
  }
  pUnconvertedMarkdown = conversions.Memo().Unconverted();
}

void BuildDocFilesThread::OutputsMade(const DocSetProcessor& processor) {
  const bool again = pLayoutChosen;
  if (!pLayoutChosen) {
    pLayoutChosen = true;
    MakeFolders(processor);
  }
  for (size_t i = 0; i < pSourceFolders.size(); ++i) {
    const int pages = pSourceFolders[i].pages;
    zobSourceDocOutput* output = processor.GetSourceDocOutput(static_cast<qint64>(i) + 1);
    if (pages < 0 || output == nullptr) continue;
    if (again) pPageFiles->NamedAgain(pages);
    output->ReportPagesTo(pPageFiles->Listener(pages));
  }
}

void BuildDocFilesThread::MakeFolders(const DocSetProcessor& processor) {
  if (processor.CountSourceDocOutputs() < 1) return;
  if (pOuterFolder.isNone() || !pOuterFolder.exists() || !pOuterFolder.isFolder()) return;

  pUseTopLevelFolder = processor.DocSetOptionAsBoolean(zobDocSetOptions::kUseTopLevelFolder);
  pReplaceEarlierOutput = processor.DocSetOptionAsBoolean(zobDocSetOptions::kReplaceEarlierOutput);
  pTarget = pOuterFolder;
  if (pUseTopLevelFolder) {
    QString cause;
    pTarget = OutputFolder(pOuterFolder, processor.TopLevelFolderName(),
                           ReplacedOutputFolder::SetOwner(processor.DocSetDisplayName()), pTopFolder, cause);
    try {
      // Listed before they are made, so that the top-level folder stays
      // its set's whenever the build stops.
      QStringList sourceFolders;
      for (qint64 i = 1; i <= processor.CountSourceDocOutputs(); ++i)
        if (const zobSourceDocOutput* output = processor.GetSourceDocOutput(i)) sourceFolders.append(output->FolderName());
      if (pTopFolder) pTopFolder->WillWrite({}, sourceFolders);
    } catch (const RuntimeException& error) {
      pTarget = FileLocation();
      cause = error.Message();
    }
    if (pTarget.isNone()) {
      pFailures.append(FolderNotCreatedText(QStringLiteral("The folder ") + Quoted(processor.TopLevelFolderName()),
                                            cause));
      return;
    }
    if (processor.DocSetOptionAsBoolean(zobDocSetOptions::kCreateTopBreadcrumb))
      pMultiSourceIndex = BuildMultiSourceIndex(pTarget, processor);
  }
  pFoldersMade = true;
  pPageFiles = std::make_unique<EmptyPageFiles>();
  const QString style = processor.GetStyleContents();
  const qint64 count = processor.CountSourceDocOutputs();
  for (qint64 i = 1; i <= count; ++i) {
    const zobSourceDocOutput* output = processor.GetSourceDocOutput(i);
    SourceFolder source;
    QString cause;
    source.folder = output ? OutputFolder(pTarget, output->FolderName(), SourceOwner(processor, i), source.replaced,
                                          cause)
                           : FileLocation();
    if (source.folder.isNone()) {
      source.failure =
          FolderNotCreatedText(QStringLiteral("The folder of the source ") + Quoted(SourceName(processor, i)), cause);
    } else {
      try {
        if (source.replaced) {
          source.replaced->WillWrite({kStyleFileName});
          source.replaced->Write(kStyleFileName, style.toUtf8());
        } else {
          OutputFiles::WriteNewTextFile(source.folder, kStyleFileName, style);
        }
        if (!source.replaced || !source.replaced->WritesInPlace()) source.pages = pPageFiles->AddFolder(source.folder);
      } catch (const RuntimeException& error) {
        source.failure = WriteFaultText(SourceName(processor, i), error);
      }
    }
    pSourceFolders.push_back(std::move(source));
    yieldPoint();
  }
}

void BuildDocFilesThread::WriteOutput(const DocSetProcessor& processor) {
  if (!pFoldersMade) return;
  pPageFiles->AllNamed();
  bool allWritten = true;
  for (qint64 i = 1; i <= static_cast<qint64>(pSourceFolders.size()); ++i) {
    const SourceFolder& source = pSourceFolders[static_cast<size_t>(i - 1)];
    const QString name = SourceName(processor, i);
    if (!source.failure.isEmpty()) {
      allWritten = false;
      pFailures.append(source.failure);
    } else {
      try {
        bool completed = false;
        const FileLocation indexPage = WriteSource(processor, i, source, completed);
        if (!completed) {
          allWritten = false;
          pFailures.append(QStringLiteral("The template set's files could not all be copied into the folder of "
                                          "the source ") + Quoted(name) + u'.');
        }
        if (!pUseTopLevelFolder) pPrimaryFolders.append(source.folder);
        if (pMultiSourceIndex.isNone() && !indexPage.isNone()) pPrimaryIndexFiles.append(indexPage);
      } catch (const RuntimeException& error) {
        // This source stops where it is; the others are still written.
        allWritten = false;
        pFailures.append(WriteFaultText(name, error));
      }
    }
    yieldPoint();
  }
  if (pTopFolder && allWritten) {
    try {
      pTopFolder->Finish();
    } catch (const RuntimeException& error) {
      allWritten = false;
      pFailures.append(CauseLine(QStringLiteral("The list of the folder ") + Quoted(pTarget.name()) +
                                     QStringLiteral(" could not be written"),
                                 error));
    }
  }
  if (pUseTopLevelFolder) pPrimaryFolders.append(pTarget);
  if (!pMultiSourceIndex.isNone()) pPrimaryIndexFiles.append(pMultiSourceIndex);
  pFinishedSuccessfully = allWritten;
}

FileLocation BuildDocFilesThread::WriteSource(const DocSetProcessor& processor, qint64 index1,
                                              const SourceFolder& source, bool& completed) {
  const zobSourceDocOutput* output = processor.GetSourceDocOutput(index1);
  const qint64 pages = output->CountFiles();
  FileLocation indexPage;
  for (qint64 j = 1; j <= pages; ++j) {
    const QString name = output->FileName(j);
    if (textEquals(name, kIndexFileName)) indexPage = source.folder.child(name);
  }
  // Listed before they are written: a build that stops part way leaves
  // them known as the source's.
  if (source.replaced) source.replaced->WillWrite(FilesOfSource(processor, *output));
  FillPages(processor, *output, source);
  // A folder that keeps a list writes its files through it, so that the
  // list keeps what they hold.
  for (qint64 k = 1; k <= output->CountDataFiles(); ++k) {
    if (source.replaced)
      source.replaced->Write(output->DataFileName(k), output->DataFileContents(k));
    else
      OutputFiles::WriteNewUtf8File(source.folder, output->DataFileName(k), output->DataFileContents(k));
  }
  if (source.replaced && source.replaced->WritesInPlace())
    completed = WriteAuxFilesInPlace(processor, *source.replaced);
  else
    completed = processor.CreateAuxFiles(source.folder);
  // Only a source written through cleans up after the earlier build.
  if (source.replaced && completed) source.replaced->Finish();
  return indexPage;
}

void BuildDocFilesThread::FillPages(const DocSetProcessor& processor, const zobSourceDocOutput& output,
                                    const SourceFolder& source) {
  const TypeLinkTable typeLinks = processor.TypeLinksSeenFrom(output);
  const ThreadBudget::Share threads = ParallelFileWriter::ThreadsFor(output.CountFiles());
  if (source.replaced && source.replaced->WritesInPlace()) {
    PagesInPlace pages(*source.replaced, output, typeLinks);
    ParallelFileWriter::FillAll(source.folder, output.CountFiles(), pages, threads.Threads());
    pages.KeepStatuses();
    return;
  }
  SourcePages pages(*pPageFiles, source.pages, output, typeLinks, source.replaced.get());
  ParallelFileWriter::FillAll(source.folder, output.CountFiles(), pages, threads.Threads());
  pages.KeepStatuses();
}

bool BuildDocFilesThread::WriteAuxFilesInPlace(const DocSetProcessor& processor, ReplacedOutputFolder& folder) {
  // As the template set copies them into a new folder: going on past
  // failures, a blank name one of them.
  bool allWritten = true;
  for (const auto& [name, contents] : processor.AuxFiles()) {
    try {
      if (name.trimmed().isEmpty())
        allWritten = false;
      else
        folder.Write(name, contents);
    } catch (const RuntimeException&) {
      allWritten = false;
    }
    yieldPoint();
  }
  return allWritten;
}

FileLocation BuildDocFilesThread::OutputFolder(const FileLocation& parent, const QString& name, const QString& owner,
                                               std::unique_ptr<ReplacedOutputFolder>& replaced, QString& cause) {
  if (!pReplaceEarlierOutput) return MakeFreshFolder(parent, name, cause);
  const FileLocation earlier = parent.child(name);
  replaced = ReplacedOutputFolder::ReuseIfOwn(earlier, owner);
  if (replaced) return earlier;
  // What a source's folder in the top-level folder makes way for stays
  // listed there, so that the top-level folder is still its set's.
  if (pTopFolder && parent.path() == pTopFolder->Folder().path() && earlier.exists()) {
    const QString aside = AsideName(earlier);
    try {
      pTopFolder->WillWrite({}, {aside});
    } catch (const RuntimeException&) {
      // Unlisted, it makes the next build rename the top-level folder aside.
    }
    RenameAside(earlier, aside);
  }
  const FileLocation made = MakeFreshFolder(parent, name, cause);
  if (!made.isNone()) replaced = ReplacedOutputFolder::Fresh(made, owner);
  return made;
}

FileLocation BuildDocFilesThread::MakeFreshFolder(const FileLocation& parent, const QString& name, QString& cause) {
  FileLocation folder = parent.child(name);
  if (folder.exists()) RenameAside(folder);
  folder = parent.child(name);
  if (folder.exists()) {
    cause = SystemCause(EEXIST);
    return FileLocation();
  }
  return MakeNewFolders(folder.path(), cause) ? folder : FileLocation();
}

QString BuildDocFilesThread::AsideName(const FileLocation& item) const {
  const auto sinceStart = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  return item.name() + u'-' + pStampDate + QString::number(sinceStart.count());
}

void BuildDocFilesThread::RenameAside(const FileLocation& item, const QString& newName) {
  // Not checked here: the caller looks the old name up again.
  QDir(item.parent().path()).rename(item.name(), newName.isEmpty() ? AsideName(item) : newName);
}
