#include "docbuild/BuildDocFilesThread.h"

#include "docbuild/DocSetProcessor.h"
#include "docbuild/EmptyPageFiles.h"
#include "docbuild/OutputFiles.h"
#include "docbuild/ParallelFileWriter.h"
#include "docbuild/TypeLinkTable.h"
#include "markdown/ConversionMemo.h"
#include "pages/DocSetSourceContents.h"
#include "pages/zobSourceDocOutput.h"
#include "platform/BackgroundRelease.h"
#include "platform/MessageBoxes.h"
#include "platform/SharedExceptions.h"
#include "platform/TextCase.h"
#include "selection/zobDocSetOptions.h"
#include "templates/MemberCoverage.h"
#include "templates/TemplateExceptions.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <chrono>
#include <memory>

namespace {

QString Quoted(const QString& text) { return u'"' + text + u'"'; }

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
    text += QStringLiteral(" (") + file->File().name() + u')';
  return text + u'.';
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

// A source's pages as the writing threads take them: each waits for its
// file, has its links replaced and is let go as it is written. What was
// written is told to the files' keeper however the run ends.
class SourcePages : public ParallelFileWriter::Files {
 public:
  SourcePages(EmptyPageFiles& files, int folder, const zobSourceDocOutput& output, const TypeLinkTable& typeLinks)
      : files(files), folder(folder), output(output), typeLinks(typeLinks), written(output.CountFiles(), 0) {}
  ~SourcePages() override { files.Filled(folder, written); }

  std::pair<QString, QByteArray> Take(qint64 index0) override {
    files.WaitUntilCreated(folder, index0);
    const GeneratedFileInfoRef page = output.FileInfo(index0 + 1);
    return {page->FileName(), DocSetProcessor::ResolvedPageUtf8(page->TakeContentsUtf8(), output, typeLinks)};
  }
  // Each thread marks the pages it wrote, each page once.
  void Written(qint64 index0) override { written[static_cast<size_t>(index0)] = 1; }

 private:
  EmptyPageFiles& files;
  const int folder;
  const zobSourceDocOutput& output;
  const TypeLinkTable& typeLinks;
  std::vector<char> written;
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
    // once, and each is let go as soon as it is written. The folders are
    // made while the pages render (OutputsMade).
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
  pTarget = pOuterFolder;
  if (pUseTopLevelFolder) {
    pTarget = MakeFreshFolder(pOuterFolder, processor.TopLevelFolderName());
    if (pTarget.isNone()) {
      pFailures.append(QStringLiteral("The folder ") + Quoted(processor.TopLevelFolderName()) +
                       QStringLiteral(" could not be created."));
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
    source.folder = output ? MakeFreshFolder(pTarget, output->FolderName()) : FileLocation();
    if (!source.folder.isNone()) {
      try {
        OutputFiles::WriteNewTextFile(source.folder, kStyleFileName, style);
        source.pages = pPageFiles->AddFolder(source.folder);
      } catch (const RuntimeException& error) {
        source.failure = WriteFaultText(SourceName(processor, i), error);
      }
    }
    pSourceFolders.push_back(source);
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
    if (source.folder.isNone()) {
      allWritten = false;
      pFailures.append(QStringLiteral("The folder of the source ") + Quoted(name) +
                       QStringLiteral(" could not be created."));
    } else if (!source.failure.isEmpty()) {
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
  FillPages(processor, *output, source);
  for (qint64 k = 1; k <= output->CountDataFiles(); ++k)
    OutputFiles::WriteNewUtf8File(source.folder, output->DataFileName(k), output->DataFileContents(k));
  completed = processor.CreateAuxFiles(source.folder);
  return indexPage;
}

void BuildDocFilesThread::FillPages(const DocSetProcessor& processor, const zobSourceDocOutput& output,
                                    const SourceFolder& source) {
  const TypeLinkTable typeLinks = processor.TypeLinksSeenFrom(output);
  SourcePages pages(*pPageFiles, source.pages, output, typeLinks);
  const ThreadBudget::Share threads = ParallelFileWriter::ThreadsFor(output.CountFiles());
  ParallelFileWriter::FillAll(source.folder, output.CountFiles(), pages, threads.Threads());
}

FileLocation BuildDocFilesThread::MakeFreshFolder(const FileLocation& parent, const QString& name) {
  FileLocation folder = parent.child(name);
  if (folder.exists()) RenameAside(folder);
  folder = parent.child(name);
  if (folder.exists()) return FileLocation();
  QDir(parent.path()).mkdir(name);
  return folder.exists() && folder.isFolder() ? folder : FileLocation();
}

void BuildDocFilesThread::RenameAside(const FileLocation& item) {
  const auto sinceStart = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  const QString newName = item.name() + u'-' + pStampDate + QString::number(sinceStart.count());
  // Not checked here: the caller looks the old name up again.
  QDir(item.parent().path()).rename(item.name(), newName);
}
