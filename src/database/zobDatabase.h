#pragma once

#include "database/sqlite/SQLiteDatabase.h"
#include "database/zobDatabaseException.h"
#include "platform/FileLocation.h"

#include <QStringList>
#include <QtGlobal>

// The connection to one document database. The constructor either returns a
// connected database or raises zobDatabaseException or
// zobDatabaseVersionTooNewException (and leaves nothing open).
class zobDatabase : public SQLiteDatabase {
 public:
  enum eCreationType : qint64 {
    OpenExisting = 0,   // bind to an existing file, connect and verify its version row
    CreateNewFile = 1,  // create the file as a new database and lay out the schema
    MemoryOnly = 2,     // lay out the schema in a database held in memory; the file is ignored
  };

  explicit zobDatabase(eCreationType creationType, const FileLocation& file = FileLocation());

  // Remove the stored rows of one element of a source (its members, their
  // constant instances and every documentation-set selection of them), or of
  // one member (its constant instances and selections). They run inside the
  // caller's transaction and never begin, commit or roll back: False (an id
  // below 1, or a statement that failed, after which the rest are skipped)
  // leaves the rollback to the caller. True does not mean any row existed.
  bool DeleteElement(qint64 sourceID, qint64 elementID);
  bool DeleteSubElement(qint64 sourceID, qint64 elementID, qint64 subElementID);

 private:
  bool executeAll(const QStringList& statements);
  void CreateTables();
  void OpenExistingFileAndVerify();
};
