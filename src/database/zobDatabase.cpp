#include "database/zobDatabase.h"

#include "database/zobSchema.h"
#include "platform/AppIdentity.h"
#include "platform/sqlite/Transaction.h"

namespace {

[[noreturn]] void raise(zobDatabaseException::eSpecificProblem problem, const QString& cause = QString()) {
  throw zobDatabaseException(problem, cause);
}

// SQLite's full check of every page and b-tree, each index compared with
// its table too: a damaged file fails it at once rather than halfway through
// a later rescan, and an index that misses rows is never written through.
// It reads the whole file once, about 0.75 s for a file of 50 MB.
bool passesIntegrityCheck(SQLiteDatabase& db) {
  RowSetRef check = db.SQLSelect(QStringLiteral("PRAGMA integrity_check(1)"));
  return !db.Error() && check && check->RowCount() == 1 &&
         check->TextColumn(QStringLiteral("integrity_check")) == u"ok";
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
      if (!CreateDatabaseFile()) raise(zobDatabaseException::CreationFailed, ErrorMessage());
      CreateTables();
      break;
    case MemoryOnly:
      CreateTables();  // no file bound, so the connection holds the database in memory
      break;
  }
}

void zobDatabase::CreateTables() {
  if (!Connect()) raise(zobDatabaseException::CreationFailed, ErrorMessage());

  QStringList statements = {zobSchema::VersionTableStatement(), zobSchema::VersionRowStatement(AppIdentity::version())};
  statements += zobSchema::OtherTableStatements();
  // A commit that fails (a full disk, an I/O error) has stored nothing, so
  // it is a failed creation like any other statement.
  Transaction creation(*this);
  bool created = false;
  try {
    created = creation.Run([&] { return ExecuteAll(statements); });
  } catch (...) {
    Close();
    throw;
  }
  if (!created) {
    Close();
    raise(zobDatabaseException::CreationFailed, creation.Cause());
  }
}

void zobDatabase::OpenExistingFileAndVerify() {
  if (!Connect()) raise(zobDatabaseException::CreationFailed, ErrorMessage());

  // Every refusal closes the connection first, so a refused file is never
  // left open.
  auto refuse = [this](zobDatabaseException::eSpecificProblem problem, const QString& cause = QString()) {
    Close();
    raise(problem, cause);
  };

  // A check that could not run at all keeps what SQLite said about it. One
  // that met another program's lock for the whole wait says nothing of the
  // file's format.
  const auto unreadable = [this] {
    return IsLockCode(ErrorCode()) ? zobDatabaseException::InUse : zobDatabaseException::BadFormat;
  };
  if (!passesIntegrityCheck(*this)) {
    if (!Error()) refuse(zobDatabaseException::BadFormat);
    refuse(unreadable(), ErrorMessage());
  }

  RowSetRef version = SQLSelect(QStringLiteral("SELECT * FROM zobVersion"));
  if (Error() || !version) refuse(unreadable(), ErrorMessage());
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

bool zobDatabase::DeleteElement(qint64 sourceID, qint64 elementID) {
  if (sourceID < 1 || elementID < 1) return false;
  const QString source = QString::number(sourceID);
  const QString element = QString::number(elementID);
  // The element's own row first, then the rows that depend on it. Every
  // statement names the source too, so another source's id removes nothing.
  return ExecuteAll({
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
  return ExecuteAll({
      "DELETE FROM subElements WHERE " + scope + " AND id=" + member,
      "DELETE FROM constantInstances WHERE " + scope + " AND subElementID=" + member,
      "DELETE FROM docSetSubElements WHERE " + scope + " AND subElementID=" + member,
  });
}
