#pragma once

#include <QString>

// Told the names of a source's pages as they are given, so that their files
// can be made while the pages still render (zobSourceDocOutput::ReportPagesTo).
class PageNameListener {
 public:
  virtual ~PageNameListener() = default;
  // A page joined the output's table under that file name; told in the
  // table's order, on the thread that adds it.
  virtual void PageAdded(const QString& fileName) = 0;
  // A pass rendering apart (OutputShard) gave a page that name, which the
  // page keeps unless the pass has to render again once it is committed.
  // Told on the pass's thread, by several threads at once.
  virtual void PageLikely(const QString& fileName) = 0;
};
