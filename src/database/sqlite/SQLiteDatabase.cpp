/*
 * Wraps one SQLiteCpp connection and turns the library's exceptions into a return value plus a
 * stored error code and message. Connect and CreateDatabaseFile both go through open, which fills
 * pConnection; statements run before that fail with code -1. Selects pass through selectWith,
 * which copies the whole result into a RowSet, and record inserts through executeWith. A
 * successful call clears the error of an earlier one, so callers must read the error before
 * running the next statement.
 */
#include "database/sqlite/SQLiteDatabase.h"

#include "database/sqlite/SQLiteValues.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

#include <QMutex>
#include <QStringList>

namespace {

QMutex gHookMutex;
SQLiteDatabase::ConnectionOpenedHook gConnectionOpenedHook;

SQLiteDatabase::ConnectionOpenedHook connectionOpenedHook() {
  QMutexLocker lock(&gHookMutex);
  // Returns a copy, so the hook runs after the mutex is released and may itself replace the hook
  // without deadlock.
  return gConnectionOpenedHook;
}

const char* const kMemoryDatabase = ":memory:";

// Quotes a table or column name for statement text; names come from code.
QString quotedName(const QString& name) {
  QString quoted = name;
  // A quote inside the name is doubled so that it cannot end the identifier: a"b becomes "a""b".
  quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace

SQLiteDatabase::SQLiteDatabase() = default;

SQLiteDatabase::~SQLiteDatabase() = default;

void SQLiteDatabase::SetConnectionOpenedHookForTesting(ConnectionOpenedHook hook) {
  QMutexLocker lock(&gHookMutex);
  gConnectionOpenedHook = std::move(hook);
}

bool SQLiteDatabase::Connect() {
  // An open connection is kept as it is, and the hook does not run again for it.
  if (IsConnected()) {
    clearError();
    return true;
  }
  // An existing file only: connecting never creates one.
  return open(SQLite::OPEN_READWRITE);
}

bool SQLiteDatabase::CreateDatabaseFile() {
  if (pFile.isNone()) {
    setError(-1, QStringLiteral("no database file is bound"));
    return false;
  }
  // The old connection goes first, so it is lost even when the new open fails. An existing file is
  // opened with its contents, not emptied.
  Close();
  return open(SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
}

bool SQLiteDatabase::open(int flags) {
  // Serialized, so a worker thread may use the connection while the main
  // thread waits.
  flags |= SQLite::OPEN_FULLMUTEX;
  // The bytes need a named variable because constData() must stay valid until the constructor has
  // read it.
  const QByteArray name = pFile.isNone() ? QByteArray(kMemoryDatabase) : pFile.nativePath().toUtf8();
  if (pFile.isNone()) flags |= SQLite::OPEN_CREATE;
  try {
    pConnection = std::make_unique<SQLite::Database>(name.constData(), flags);
  } catch (const SQLite::Exception& e) {
    // A throwing constructor leaves the pointer unassigned; the reset makes IsConnected answer
    // false after any failed open.
    pConnection.reset();
    setError(e.getErrorCode(), QString::fromUtf8(e.what()));
    return false;
  }
  clearError();
  // Runs last, when the connection is usable, so the hook can execute statements; an error it
  // leaves behind stays readable although open returns true.
  if (auto hook = connectionOpenedHook()) hook(*this);
  return true;
}

// The error state is left alone. For a database in memory, closing discards its contents.
void SQLiteDatabase::Close() { pConnection.reset(); }

bool SQLiteDatabase::IsConnected() const { return pConnection != nullptr; }

bool SQLiteDatabase::SQLExecute(const QString& sql) {
  if (!pConnection) {
    setError(-1, QStringLiteral("not connected"));
    return false;
  }
  // Runs every statement of the text, not only the first one.
  const int result = pConnection->tryExec(sql.toUtf8().constData());
  // A failing statement ends the run, but those before it keep their effect unless the caller has
  // a transaction open.
  if (result != 0) {
    setError(result, QString::fromUtf8(pConnection->getErrorMsg()));
    return false;
  }
  clearError();
  return true;
}

RowSetRef SQLiteDatabase::SQLSelect(const QString& sql) { return selectWith(sql, {}); }

PreparedStatementRef SQLiteDatabase::Prepare(const QString& sql) {
  if (!pConnection) {
    setError(-1, QStringLiteral("not connected"));
    return nullptr;
  }
  // Compiled once here so that a statement SQLite refuses is reported now;
  // every run compiles it again with its values.
  try {
    SQLite::Statement check(*pConnection, sql.toUtf8().constData());
  } catch (const SQLite::Exception& e) {
    setError(e.getErrorCode(), QString::fromUtf8(e.what()));
    return nullptr;
  }
  clearError();
  return std::make_shared<PreparedStatement>(this, sql);
}

bool SQLiteDatabase::InsertRecord(const QString& table, const DatabaseRecord& record) {
  const auto& columns = record.Values();
  // SQLite accepts no empty column list, so a record without values needs this form.
  if (columns.isEmpty()) return executeWith("INSERT INTO " + quotedName(table) + " DEFAULT VALUES", {});
  QStringList names;
  QStringList placeholders;
  std::vector<QVariant> values;
  values.reserve(static_cast<size_t>(columns.count()));
  // One pass fills all three lists, keeping the nth placeholder on the nth value: columns a and b
  // of table t give INSERT INTO "t" ("a","b") VALUES (?,?).
  for (const auto& [name, value] : columns) {
    names.append(quotedName(name));
    placeholders.append(QStringLiteral("?"));
    values.push_back(value);
  }
  const QString sql = "INSERT INTO " + quotedName(table) + " (" + names.join(',') + ") VALUES (" +
                      placeholders.join(',') + ")";
  return executeWith(sql, values);
}

qint64 SQLiteDatabase::LastRowID() const { return pConnection ? pConnection->getLastInsertRowid() : 0; }

RowSetRef SQLiteDatabase::selectWith(const QString& sql, const std::vector<QVariant>& values) {
  if (!pConnection) {
    setError(-1, QStringLiteral("not connected"));
    return nullptr;
  }
  try {
    SQLite::Statement statement(*pConnection, sql.toUtf8().constData());
    SQLiteValues::bindAll(statement, values);
    QStringList columns;
    const int columnCount = statement.getColumnCount();
    // Names are read before the first step, so a result without rows still has its columns.
    for (int i = 0; i < columnCount; ++i) columns.append(QString::fromUtf8(statement.getColumnName(i)));
    std::vector<std::vector<QVariant>> rows;
    while (statement.executeStep()) {
      std::vector<QVariant> row;
      row.reserve(static_cast<size_t>(columnCount));
      for (int i = 0; i < columnCount; ++i) row.push_back(SQLiteValues::read(statement.getColumn(i)));
      rows.push_back(std::move(row));
    }
    clearError();
    return std::make_shared<RowSet>(this, columns, std::move(rows));
  } catch (const SQLite::Exception& e) {
    // A failure midway drops the rows read so far: null means failure, an empty RowSet means no
    // match.
    setError(e.getErrorCode(), QString::fromUtf8(e.what()));
    return nullptr;
  }
}

bool SQLiteDatabase::executeWith(const QString& sql, const std::vector<QVariant>& values) {
  if (!pConnection) {
    setError(-1, QStringLiteral("not connected"));
    return false;
  }
  try {
    SQLite::Statement statement(*pConnection, sql.toUtf8().constData());
    SQLiteValues::bindAll(statement, values);
    // Stepping to the end completes the statement even if it returns rows, which are ignored.
    while (statement.executeStep()) {
    }
    clearError();
    return true;
  } catch (const SQLite::Exception& e) {
    setError(e.getErrorCode(), QString::fromUtf8(e.what()));
    return false;
  }
}

void SQLiteDatabase::clearError() {
  pError = false;
  pErrorCode = 0;
  pErrorMessage.clear();
}

// SQLite's own result codes are not negative, so -1 marks errors raised by this class.
void SQLiteDatabase::setError(qint64 code, const QString& message) {
  pError = true;
  pErrorCode = code;
  pErrorMessage = message;
}
