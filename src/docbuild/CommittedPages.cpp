/*
 * Moves pages out of memory while the set still renders. For each committed page the processor is
 * asked for its final text; a page that has one goes to the writer, and one that has none keeps
 * its text in the output.
 */
#include "docbuild/CommittedPages.h"

#include "docbuild/CommittedPageWriter.h"
#include "docbuild/DocSetProcessor.h"
#include "docbuild/pages/zobSourceDocOutput.h"

CommittedPages::CommittedPages(PageNameListener& names, CommittedPageWriter& writer, const DocSetProcessor& processor,
                               const zobSourceDocOutput& output, int folder, const FileLocation& location)
    : pNames(names), pWriter(writer), pProcessor(processor), pOutput(&output), pFolder(folder), pLocation(location) {}

void CommittedPages::PagesCommitted(qint64 first0, qint64 count) {
  for (qint64 index0 = first0; index0 < first0 + count; ++index0) {
    // Table positions count from 0 and FileInfo from 1: first0 = 4 with count = 2 asks for files 5
    // and 6.
    const GeneratedFileInfoRef page = pOutput->FileInfo(index0 + 1);
    if (!page) continue;
    std::optional<QByteArray> text = pProcessor.FinalPageUtf8(page->ContentsUtf8(), *pOutput, pFinalLinks);
    if (!text) continue;
    page->TakeContentsUtf8();
    // Position 7 in an empty vector makes eight entries, the first seven 0, meaning not handed
    // over.
    if (pHandedOver.size() <= static_cast<size_t>(index0)) pHandedOver.resize(static_cast<size_t>(index0) + 1, 0);
    pHandedOver[static_cast<size_t>(index0)] = 1;
    pWriter.Write(pFolder, index0, pLocation, page->FileName(), std::move(*text));
  }
}

void CommittedPages::RenderAgain(const zobSourceDocOutput& output) {
  pOutput = &output;
  // The flags describe pages of the earlier output; kept, they would mark new pages as handed over
  // before they are.
  pHandedOver.clear();
  pFinalLinks.clear();
}
