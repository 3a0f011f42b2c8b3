#pragma once

#include <QString>
#include <QtGlobal>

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
  // The pages at table positions first0 .. first0+count-1 joined the output
  // with a pass rendered apart, their text rendered and what the pass
  // recorded made: their text is final, only their links may not be. Told
  // on the thread that commits the pass, while no pass renders.
  virtual void PagesCommitted(qint64 first0, qint64 count) {
    Q_UNUSED(first0);
    Q_UNUSED(count);
  }
};
