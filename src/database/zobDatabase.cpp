#include "database/zobDatabase.h"

#include "database/zobSchema.h"
#include "platform/AppIdentity.h"

namespace {

[[noreturn]] void raise(zobDatabaseException::eSpecificProblem problem) { throw zobDatabaseException(problem); }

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

  RowSetRef version = SQLSelect(QStringLiteral("SELECT * FROM zobVersion"));
  if (Error() || !version) refuse(zobDatabaseException::BadFormat);
  if (version->RowCount() == 0) refuse(zobDatabaseException::BadFormat);
  if (version->RowCount() != 1) refuse(zobDatabaseException::BadFormat);
  if (!version->HasColumn(QStringLiteral("dbFileVersion")) || !version->HasColumn(QStringLiteral("minAppVersion")))
    refuse(zobDatabaseException::BadFormat);

  const qint64 fileVersion = version->Int64Column(QStringLiteral("dbFileVersion"));
  const QString minAppVersion = version->TextColumn(QStringLiteral("minAppVersion"));
  if (fileVersion > zobSchema::kFileVersion) {
    Close();
    throw zobDatabaseVersionTooNewException(minAppVersion);
  }
}
