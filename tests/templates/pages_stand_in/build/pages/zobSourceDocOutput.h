#pragma once

#include <QList>
#include <QPair>
#include <QString>

// Stand-in for the page output of the page output library, with only the
// breadcrumb chain the value directives read, until that library is in the
// tree. Entries are (display name, file name), position 1 outermost.
class zobSourceDocOutput {
 public:
  virtual ~zobSourceDocOutput() = default;

  qint64 CountFilesInCurrentHeirarchy() const { return pChain.size(); }
  QString DisplayNameForFileInHeirarchy(qint64 position1) const {
    return InRange(position1) ? pChain[position1 - 1].first : QString();
  }
  QString FileNameForFileInHeirarchy(qint64 position1) const {
    return InRange(position1) ? pChain[position1 - 1].second : QString();
  }

  QList<QPair<QString, QString>> pChain;

 private:
  bool InRange(qint64 position1) const { return position1 >= 1 && position1 <= pChain.size(); }
};
