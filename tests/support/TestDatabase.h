#pragma once

#include "database/zobDatabase.h"
#include "platform/FileLocation.h"

#include <QTemporaryDir>
#include <memory>

// A new document database file, created through zobDatabase in a temporary
// folder of its own. The file and the folder go when the object does.
class TestDatabase {
 public:
  static constexpr const char* kFileName = "test.zobrin";

  TestDatabase();  // raises what zobDatabase raises
  ~TestDatabase();
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;

  zobDatabase& db() { return *pDatabase; }
  zobDatabase* operator->() { return pDatabase.get(); }

  FileLocation file() const { return pFile; }
  // Another file name in the same temporary folder, for tests that need more.
  FileLocation fileInFolder(const QString& name) const;

  // Closes the connection and opens the file again as an existing database.
  void reopen();
  // Closes the connection, puts contents in the file's place (with no
  // journal beside it) and opens it again.
  void replaceFile(const QByteArray& contents);

 private:
  QTemporaryDir pFolder;
  FileLocation pFile;
  std::unique_ptr<zobDatabase> pDatabase;
};
