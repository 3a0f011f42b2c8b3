#pragma once

#include "docbuild/pages/PageNameListener.h"
#include "platform/FileLocation.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QtGlobal>
#include <vector>

class CommittedPageWriter;
class DocSetProcessor;
class zobSourceDocOutput;

// What the build hears of one source's pages while they render: the names
// go on to the files' keeper (EmptyPageFiles), and each page committed
// whose links are already final is handed to the writer at once, its text
// let go from the output; the others wait for the fill once every page is
// rendered. On the build's thread, but for the likely names.
class CommittedPages : public PageNameListener {
 public:
  CommittedPages(PageNameListener& names, CommittedPageWriter& writer, const DocSetProcessor& processor,
                 const zobSourceDocOutput& output, int folder, const FileLocation& location);

  void PageAdded(const QString& fileName) override { pNames.PageAdded(fileName); }
  void PageLikely(const QString& fileName) override { pNames.PageLikely(fileName); }
  void PagesCommitted(qint64 first0, qint64 count) override;

  // The set renders again into this output, from its first page.
  void RenderAgain(const zobSourceDocOutput& output);
  // Whether the page at that table position went to the writer.
  bool HandedOver(qint64 index0) const {
    return index0 >= 0 && index0 < static_cast<qint64>(pHandedOver.size()) && pHandedOver[static_cast<size_t>(index0)];
  }

 private:
  PageNameListener& pNames;
  CommittedPageWriter& pWriter;
  const DocSetProcessor& pProcessor;
  const zobSourceDocOutput* pOutput;
  const int pFolder;
  const FileLocation pLocation;
  std::vector<char> pHandedOver;  // by table position
  QHash<QByteArray, QByteArray> pFinalLinks;  // of types and element pages, as found so far
};
