#pragma once

#include "support/TestDatabase.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Row ids per table, ascending: what a delete removed and what it kept.
using RowIds = QMap<QString, QList<qint64>>;

// A document database file holding two sources with elements, members and
// constant instances, two filters, three documentation sets that take parts
// of both sources, and references between the sets. Ids are fixed and lie in
// a range of their own per table, so a statement that matches the wrong
// column removes the wrong rows and shows it:
//
//   sources 1 "One.xojo_project", 2 "Two.xojo_project"; sourceSubFiles 141 (1), 142 (2);
//   sourceInfoModuleDocs 151 (1), 152 (2)
//   elements 11, 12 (source 1), 13 (source 2)
//   subelements 21 constant and 22 method of 11, 23 of 12, 24 constant of 13
//   constantInstances 31, 32 (of 21), 33 (of 24)
//   filters 41 "Everything", 42 "Public only"; filterSettings 51, 52 (41), 53, 54 (42)
//   docSets 61 "Manual", 62 "Reference", 63 "Index"
//   docSetSources 71 (61,1), 72 (61,2), 73 (62,1), 74 (63,2)
//   docSetOptions 81, 82 (61), 83 (62); docSetSourceOptions 91 (61,1), 92 (61,2), 93 (62,1)
//   docSetElements 101 (61,1,11), 102 (61,2,13), 103 (62,1,11), 104 (62,1,12)
//   docSetSubElements 111 (61: 21), 112 (61: 24), 113 (62: 22), 114 (62: 23)
//   docSetFields 121 (61), 122 (62)
//   docSetOtherReferencedDocSets 131 61->62, 132 62->61, 133 63->62
class SeededDatabase {
 public:
  SeededDatabase();  // raises RuntimeException when seeding fails

  zobDatabase& db() { return pDatabase.db(); }
  zobDatabase* operator->() { return &pDatabase.db(); }

  // Runs extra statements; raises RuntimeException when one fails.
  void execute(const QStringList& statements);

  // The ids of every table but zobVersion.
  RowIds ids();

  // Closes the connection and opens the file again: what a commit stored.
  void reopen() { pDatabase.reopen(); }

  TestDatabase& testDatabase() { return pDatabase; }

 private:
  TestDatabase pDatabase;
};

// before with the removed ids taken out.
RowIds without(RowIds before, const RowIds& removed);
