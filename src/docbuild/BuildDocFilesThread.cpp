#include "docbuild/BuildDocFilesThread.h"

#include "docbuild/DocSetProcessor.h"
#include "docbuild/OutputFiles.h"
#include "docbuild/ParallelFileWriter.h"
#include "markdown/ConversionMemo.h"
#include "docbuild/pages/DocSetSourceContents.h"
#include "docbuild/pages/zobSourceDocOutput.h"
#include "platform/BackgroundRelease.h"
#include "platform/MessageBoxes.h"
#include "platform/SharedExceptions.h"
#include "platform/TextCase.h"
#include "selection/zobDocSetOptions.h"
#include "templates/TemplateExceptions.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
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

// The name the user knows a source by: its name in the set, else its folder.
QString SourceName(const DocSetProcessor& processor, qint64 index1) {
  const DocSetSourceContents* contents = processor.GetDocSetSourceContents(index1);
  if (contents != nullptr && !contents->DisplayName().trimmed().isEmpty()) return contents->DisplayName();
  const zobSourceDocOutput* output = processor.GetSourceDocOutput(index1);
  return output ? output->FolderName() : QString();
}

}  // namespace

BuildDocFilesThread::BuildDocFilesThread(SQLiteDatabase* db, qint64 docSetID, const FileLocation& outerFolder,
                                         bool includeZOBCommentsInOutput, QObject* parent)
    : KillableThread(parent),
      pDB(db),
      pDocSetID(docSetID),
      pIncludeComments(includeZOBCommentsInOutput),
      pOuterFolder(outerFolder) {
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
  try {
    QElapsedTimer clock;
    clock.start();
    // The links of a page are replaced as it is written: the pages are held
    // once, and each is let go as soon as it is written.
    processor = std::make_unique<const DocSetProcessor>(pDB, pDocSetID, pIncludeComments, true,
                                                        DocSetProcessor::LinksResolved::WhenWritten);
    const qint64 rendered = clock.nsecsElapsed();
    pTimes.loadingNanoseconds = processor->LoadingNanoseconds();
    pTimes.renderingNanoseconds = rendered - pTimes.loadingNanoseconds;
    WriteOutput(*processor);
    pTimes.writingNanoseconds = clock.nsecsElapsed() - rendered;
  } catch (const ThreadEndException&) {
    pWasKilled = true;
    throw;
  } catch (const EndException&) {
    pWasKilled = true;
    throw;
  } catch (const TemplateFault& fault) {
    // A template that cannot serve: nothing is written, and the cause says
    // where the fault lies.
    const QString cause = TemplateFaultText(fault);
    if (!cause.isEmpty()) pFailures.append(cause);
  } catch (const RuntimeException&) {
    // A database error: the run ends quietly and the flags tell the caller.
  }
  pUnconvertedMarkdown = conversions.Memo().Unconverted();
}

void BuildDocFilesThread::WriteOutput(const DocSetProcessor& processor) {
  if (processor.CountSourceDocOutputs() < 1) return;
  if (pOuterFolder.isNone() || !pOuterFolder.exists() || !pOuterFolder.isFolder()) return;

  const bool useTopLevelFolder = processor.DocSetOptionAsBoolean(zobDocSetOptions::kUseTopLevelFolder);
  FileLocation target = pOuterFolder;
  FileLocation multiSourceIndex;
  if (useTopLevelFolder) {
    target = MakeFreshFolder(pOuterFolder, processor.TopLevelFolderName());
    if (target.isNone()) {
      pFailures.append(QStringLiteral("The folder ") + Quoted(processor.TopLevelFolderName()) +
                       QStringLiteral(" could not be created."));
      return;
    }
    if (processor.DocSetOptionAsBoolean(zobDocSetOptions::kCreateTopBreadcrumb))
      multiSourceIndex = BuildMultiSourceIndex(target, processor);
  }

  const qint64 count = processor.CountSourceDocOutputs();
  bool allWritten = true;
  for (qint64 i = 1; i <= count; ++i) {
    const zobSourceDocOutput* output = processor.GetSourceDocOutput(i);
    const QString source = SourceName(processor, i);
    const FileLocation sourceFolder = output ? MakeFreshFolder(target, output->FolderName()) : FileLocation();
    if (sourceFolder.isNone()) {
      allWritten = false;
      pFailures.append(QStringLiteral("The folder of the source ") + Quoted(source) +
                       QStringLiteral(" could not be created."));
    } else {
      try {
        bool completed = false;
        const FileLocation indexPage = WriteSource(processor, i, sourceFolder, completed);
        if (!completed) {
          allWritten = false;
          pFailures.append(QStringLiteral("The template set's files could not all be copied into the folder of "
                                          "the source ") + Quoted(source) + u'.');
        }
        if (!useTopLevelFolder) pPrimaryFolders.append(sourceFolder);
        if (multiSourceIndex.isNone() && !indexPage.isNone()) pPrimaryIndexFiles.append(indexPage);
      } catch (const RuntimeException& error) {
        // This source stops where it is; the others are still written.
        allWritten = false;
        pFailures.append(WriteFaultText(source, error));
      }
    }
    yieldPoint();
  }
  if (useTopLevelFolder) pPrimaryFolders.append(target);
  if (!multiSourceIndex.isNone()) pPrimaryIndexFiles.append(multiSourceIndex);
  pFinishedSuccessfully = allWritten;
}

FileLocation BuildDocFilesThread::WriteSource(const DocSetProcessor& processor, qint64 index1,
                                              const FileLocation& sourceFolder, bool& completed) {
  const zobSourceDocOutput* output = processor.GetSourceDocOutput(index1);
  OutputFiles::WriteNewTextFile(sourceFolder, kStyleFileName, processor.GetStyleContents());
  const qint64 pages = output->CountFiles();
  FileLocation indexPage;
  for (qint64 j = 1; j <= pages; ++j) {
    const QString name = output->FileName(j);
    if (textEquals(name, kIndexFileName)) indexPage = sourceFolder.child(name);
  }
  CIDictionary<QByteArray> links;
  ParallelFileWriter::WriteAll(
      sourceFolder, pages,
      [&processor, output, &links](qint64 index0) {
        const GeneratedFileInfoRef page = output->FileInfo(index0 + 1);
        return std::pair(page->FileName(), processor.TakeResolvedPageUtf8(*page, *output, links));
      },
      ParallelFileWriter::DefaultThreads());
  for (qint64 k = 1; k <= output->CountDataFiles(); ++k)
    OutputFiles::WriteNewUtf8File(sourceFolder, output->DataFileName(k), output->DataFileContents(k));
  completed = processor.CreateAuxFiles(sourceFolder);
  return indexPage;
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
