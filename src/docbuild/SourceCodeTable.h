#pragma once

#include "templates/ItemSourceCode.h"

#include <QHash>
#include <QString>
#include <QtGlobal>

class DocSetSourceContents;
class SQLiteDatabase;
class rbCore;

// The places and code of a documentation set's elements and members, read
// from their projects once per source before the pages render. A source is
// read from its stored location as a rescan's scan reads it (nothing is
// stored); each element the set takes is found by its full name and each
// member by its element and overload identity. An item file whose
// modification time or size differs from what the last stored scan
// recorded, and a member no longer found, give the notice that the code
// changed; a source stored before the scans recorded its files, and a
// project that cannot be found, give notices of their own for all its
// items. Read-only once filled: pages on several threads may ask at once.
class SourceCodeTable {
 public:
  static inline const QString kChangedNotice = QStringLiteral("The code changed since the last rescan.");
  static inline const QString kRescanNotice = QStringLiteral("Rescan this source to show its code.");
  static inline const QString kNotFoundNotice = QStringLiteral("The project was not found.");

  // `linkAddress` (the set's "Source link address") is joined with each
  // file's path and "#L" and the line; an empty one gives no links.
  explicit SourceCodeTable(const QString& linkAddress = QString());

  // Reads the source's project for the elements and members the contents
  // hold. `savedLocationBase` is the folder the stored location resolves
  // from, as a rescan resolves it.
  void AddSource(SQLiteDatabase& db, qint64 sourceID, const DocSetSourceContents& contents,
                 const QString& savedLocationBase);

  // What was read for an element or member of the set; none for any
  // other item.
  const ItemSourceCode* Find(const rbCore& item) const;

  // The address of one line of a file: the address, one "/", the path with
  // each name percent-encoded, "#L" and the line.
  static QString LineLink(const QString& address, const QString& path, qint64 line);

 private:
  QString pLinkAddress;
  QHash<qint64, ItemSourceCode> pElements;  // by element row id
  QHash<qint64, ItemSourceCode> pMembers;   // by member row id
};
