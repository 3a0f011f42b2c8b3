#include "database/zobDatabase.h"

#include "database/zobSchema.h"
#include "platform/AppIdentity.h"

namespace {

[[noreturn]] void raise(zobDatabaseException::eSpecificProblem problem) { throw zobDatabaseException(problem); }

// SQLite's own check of every page and b-tree, short of comparing indexes
// with their tables. A damaged file fails it at once rather than halfway
// through a later rescan.
bool passesQuickCheck(SQLiteDatabase& db) {
  RowSetRef check = db.SQLSelect(QStringLiteral("PRAGMA quick_check(1)"));
  return !db.Error() && check && check->RowCount() == 1 && check->TextColumn(QStringLiteral("quick_check")) == u"ok";
}

// A version is a stored integer of 1 or more; NULL, a text, a blob or a REAL
// is not one, and neither is 0 or below.
bool isFileVersion(const QVariant& stored) {
  return stored.typeId() == QMetaType::LongLong && stored.toLongLong() >= 1;
}

}  // namespace

zobDatabase::zobDatabase(eCreationType creationType, const FileLocation& file) {
  if (creationType != MemoryOnly) {
    if (file.isNone() || file.isFolder()) raise(zobDatabaseException::BadFile);
    if (!file.exists() && creationType != CreateNewFile) raise(zobDatabaseException::BadFile);
    SetDatabaseFile(file);
  }

  switch (creationType) {
    case OpenExisting:
      OpenExistingFileAndVerify();
      break;
    case CreateNewFile:
      if (!CreateDatabaseFile()) raise(zobDatabaseException::CreationFailed);
      CreateTables();
      break;
    case MemoryOnly:
      CreateTables();  // no file bound, so the connection holds the database in memory
      break;
  }
}

void zobDatabase::CreateTables() {
  if (!Connect()) raise(zobDatabaseException::CreationFailed);

  auto execute = [this](const QString& sql) {
    if (!SQLExecute(sql)) raise(zobDatabaseException::CreationFailed);
  };

  try {
    execute(QStringLiteral("BEGIN TRANSACTION"));
    execute(zobSchema::VersionTableStatement());
    execute(zobSchema::VersionRowStatement(AppIdentity::version()));
    for (const QString& statement : zobSchema::OtherTableStatements()) execute(statement);
    // A commit that fails (a full disk, an I/O error) has stored nothing, so
    // it is a failed creation like any other statement.
    execute(QStringLiteral("COMMIT"));
  } catch (...) {
    Rollback();
    Close();
    throw;
  }
}

void zobDatabase::OpenExistingFileAndVerify() {
  if (!Connect()) raise(zobDatabaseException::CreationFailed);

  // Every refusal closes the connection first, so a refused file is never
  // left open.
  auto refuse = [this](zobDatabaseException::eSpecificProblem problem) {
    Close();
    raise(problem);
  };

  if (!passesQuickCheck(*this)) refuse(zobDatabaseException::BadFormat);

  RowSetRef version = SQLSelect(QStringLiteral("SELECT * FROM zobVersion"));
  if (Error() || !version) refuse(zobDatabaseException::BadFormat);
  if (version->RowCount() == 0) refuse(zobDatabaseException::BadFormat);
  if (version->RowCount() != 1) refuse(zobDatabaseException::BadFormat);
  if (!version->HasColumn(QStringLiteral("dbFileVersion")) || !version->HasColumn(QStringLiteral("minAppVersion")))
    refuse(zobDatabaseException::BadFormat);

  if (!isFileVersion(version->Value(QStringLiteral("dbFileVersion")))) refuse(zobDatabaseException::BadFormat);
  const qint64 fileVersion = version->Int64Column(QStringLiteral("dbFileVersion"));
  const QString minAppVersion = version->TextColumn(QStringLiteral("minAppVersion"));
  if (fileVersion > zobSchema::kFileVersion) {
    Close();
    throw zobDatabaseVersionTooNewException(minAppVersion);
  }
}

bool zobDatabase::executeAll(const QStringList& statements) {
  for (const QString& statement : statements) {
    SQLExecute(statement);
    if (Error()) return false;
  }
  return true;
}

bool zobDatabase::DeleteElement(qint64 sourceID, qint64 elementID) {
  if (sourceID < 1 || elementID < 1) return false;
  const QString source = QString::number(sourceID);
  const QString element = QString::number(elementID);
  // The element's own row first, then the rows that depend on it. Every
  // statement names the source too, so another source's id removes nothing.
  return executeAll({
      "DELETE FROM elements WHERE sourceID=" + source + " AND id=" + element,
      "DELETE FROM subElements WHERE sourceID=" + source + " AND elementID=" + element,
      "DELETE FROM constantInstances WHERE sourceID=" + source + " AND elementID=" + element,
      "DELETE FROM docSetElements WHERE sourceID=" + source + " AND elementID=" + element,
      "DELETE FROM docSetSubElements WHERE sourceID=" + source + " AND elementID=" + element,
  });
}

bool zobDatabase::DeleteSubElement(qint64 sourceID, qint64 elementID, qint64 subElementID) {
  if (sourceID < 1 || elementID < 1 || subElementID < 1) return false;
  const QString scope = "sourceID=" + QString::number(sourceID) + " AND elementID=" + QString::number(elementID);
  const QString member = QString::number(subElementID);
  return executeAll({
      "DELETE FROM subElements WHERE " + scope + " AND id=" + member,
      "DELETE FROM constantInstances WHERE " + scope + " AND subElementID=" + member,
      "DELETE FROM docSetSubElements WHERE " + scope + " AND subElementID=" + member,
  });
}
