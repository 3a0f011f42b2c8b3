/*
 * Keeps one database connection open on a file in a temporary folder. The connection is always
 * dropped before the file is reopened, overwritten or removed, so two connections of this object
 * never overlap. If reopen or replaceFile throws, no database is held, and db() must not be used.
 */
#include "support/TestDatabase.h"

#include <QFile>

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

void TestDatabase::replaceFile(const QByteArray& contents) {
  pDatabase.reset();
  // A journal left by the old file could make SQLite roll old pages back into the new contents on
  // opening.
  QFile::remove(pFile.nativePath() + QStringLiteral("-journal"));
  QFile file(pFile.nativePath());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) != contents.size())
    throw IOException(QStringLiteral("the database file could not be replaced"));
  // Flushes the buffered bytes, so that the database opened next sees the whole file.
  file.close();
  pDatabase = std::make_unique<zobDatabase>(zobDatabase::OpenExisting, pFile);
}
