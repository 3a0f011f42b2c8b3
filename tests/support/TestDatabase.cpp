#include "support/TestDatabase.h"

TestDatabase::TestDatabase() {
  if (!pFolder.isValid()) throw IOException(QStringLiteral("no temporary folder"));
  pFile = FileLocation(pFolder.filePath(QLatin1String(kFileName)));
  pDatabase = std::make_unique<zobDatabase>(zobDatabase::CreateNewFile, pFile);
}

TestDatabase::~TestDatabase() {
  pDatabase.reset();  // closed before its folder is removed
}

FileLocation TestDatabase::fileInFolder(const QString& name) const { return FileLocation(pFolder.filePath(name)); }

void TestDatabase::reopen() {
  pDatabase.reset();
  pDatabase = std::make_unique<zobDatabase>(zobDatabase::OpenExisting, pFile);
}
