#pragma once

#include <QList>
#include <QString>

// One item file of a project as a scan found it: the path the manifest names
// it by (relative to the manifest's folder), where it was, its saved
// location (Base64 lines, as a source keeps its own), and its modification
// time and size at the moment the scan opened it. The time is kept as the
// database keeps dates, local whole-second text (FileStamp), and compared
// as that text.
struct ItemFile {
  QString name;
  QString path;
  QString saveInfo;
  QString modification;  // empty when the file was not there
  qint64 size = 0;

  // The file at `path` as it is now.
  static ItemFile Describe(const QString& name, const QString& path);
};

using ItemFiles = QList<ItemFile>;
