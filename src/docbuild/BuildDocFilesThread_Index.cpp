// The multi-source index: the template set's "multi_source_index.html" with
// its one loop over the sources expanded by plain marker substitution.
#include "docbuild/BuildDocFilesThread.h"
#include "docbuild/DocSetProcessor.h"
#include "docbuild/OutputFiles.h"
#include "pages/DocSetSourceContents.h"
#include "pages/zobSourceDocOutput.h"
#include "platform/TextCase.h"
#include "templates/PageText.h"
#include "templates/TemplateExceptions.h"

namespace {

const QString kLoopStart = QStringLiteral("<!--ZOB:LOOP:SOURCES-->");
const QString kLoopEnd = QStringLiteral("<!--ZOB:ENDLOOP:SOURCES-->");
const QString kNameMarker = QStringLiteral("<!--ZOB:ITEMINFO:NAME-->");
const QString kLinkMarker = QStringLiteral("<!--ZOB:ITEMINFO:LINK-->");
const QString kSummaryMarker = QStringLiteral("<!--ZOB:ITEMINFO:SUMMARY-->");

QString ReplaceMarker(QString text, const QString& marker, const QString& value) {
  return text.replace(marker, value, Qt::CaseInsensitive);
}

QString MultiSourceIndexText(const DocSetProcessor& processor) {
  const QString templateText = processor.MultiSourceIndexTemplateContents();
  if (templateText.trimmed().isEmpty()) throw TemplateProcessingException();
  const qsizetype loopStart = textFind(templateText, kLoopStart);
  if (loopStart < 0) throw TemplateProcessingException();
  const qsizetype loopEnd = textFind(templateText, kLoopEnd, loopStart + 1);
  if (loopEnd < 0) throw TemplateProcessingException();

  const QString displayName = PageText::FromText(processor.DocSetDisplayName());
  QString result = ReplaceMarker(templateText.left(loopStart), kNameMarker, displayName);
  const qsizetype bodyStart = loopStart + kLoopStart.size();
  // An end marker that overlaps the start marker leaves an empty body.
  const QString body = loopEnd > bodyStart ? templateText.mid(bodyStart, loopEnd - bodyStart) : QString();
  const qint64 count = processor.CountDocSetSources();
  for (qint64 i = 1; i <= count; ++i) {
    const DocSetSourceContents* contents = processor.GetDocSetSourceContents(i);
    const zobSourceDocOutput* output = processor.GetSourceDocOutput(i);
    if (contents != nullptr) {
      // The folder as written, which may carry a counter the stored name lacks.
      const QString folder = output ? output->FolderName() : contents->FolderName();
      // Encoded as the pages' own links are, so a "#", "%" or "?" in the
      // folder's name stays part of the path.
      const QString link = DocSetProcessor::EncodeLink(folder + u'/' + BuildDocFilesThread::kIndexFileName);
      QString entry = ReplaceMarker(body, kLinkMarker, link);
      entry = ReplaceMarker(entry, kNameMarker, PageText::FromText(contents->DisplayName()));
      entry = ReplaceMarker(entry, kSummaryMarker,
                            PageText::FromText(contents->GetInfoNote(QStringLiteral("Summary"))));
      result += entry;
    }
    yieldPoint();
  }
  result += ReplaceMarker(templateText.mid(loopEnd + kLoopEnd.size()), kNameMarker, displayName);
  return result;
}

}  // namespace

FileLocation BuildDocFilesThread::BuildMultiSourceIndex(const FileLocation& topLevelFolder,
                                                        const DocSetProcessor& processor) {
  if (topLevelFolder.isNone() || !topLevelFolder.exists() || !topLevelFolder.isFolder()) return FileLocation();
  // The top-level folder's list names each file before it is written, and
  // keeps what it holds; in a folder of an earlier build the two files are
  // written in place.
  ReplacedOutputFolder* listed =
      pTopFolder && pTopFolder->Folder().path() == topLevelFolder.path() ? pTopFolder.get() : nullptr;
  const bool inPlace = listed && listed->WritesInPlace();
  const auto write = [&](const QString& name, const QString& text) {
    if (!listed) return OutputFiles::WriteNewTextFile(topLevelFolder, name, text);
    listed->WillWrite({name});
    listed->Write(name, text.toUtf8());
    return topLevelFolder.child(name);
  };
  try {
    if (!inPlace && topLevelFolder.child(kIndexFileName).exists()) throw OutputFileAlreadyExistsException();
    if (!inPlace && topLevelFolder.child(kStyleFileName).exists()) throw OutputFileAlreadyExistsException();
    write(kStyleFileName, processor.GetStyleContents());
    return write(kIndexFileName, MultiSourceIndexText(processor));
  } catch (const RuntimeException&) {
    return FileLocation();
  }
}
