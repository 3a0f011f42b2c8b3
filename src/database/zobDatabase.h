#pragma once

#include "database/sqlite/SQLiteDatabase.h"
#include "database/zobDatabaseException.h"
#include "platform/FileLocation.h"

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

 private:
  void CreateTables();
  void OpenExistingFileAndVerify();
};
