#include "platform/sqlite/SQLiteDatabase.h"

#include "platform/KillableThread.h"
#include "platform/sqlite/QuotedName.h"
#include "platform/sqlite/SQLiteValues.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <QAnyStringView>
#include <QFileInfo>
#include <QMutex>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <iterator>
#include <thread>

namespace {

QMutex gHookMutex;
SQLiteDatabase::ConnectionOpenedHook gConnectionOpenedHook;

SQLiteDatabase::ConnectionOpenedHook connectionOpenedHook() {
  QMutexLocker lock(&gHookMutex);
  return gConnectionOpenedHook;
}

const char* const kMemoryDatabase = ":memory:";

// Kept statements are few (one insert per item kind, a few look-ups); the
// bound only matters if a caller builds many texts, and then the cache
// simply starts again.
const qsizetype kMostCompiledStatements = 128;
const size_t kMostInsertShapes = 16;

// Rows per multi-row insert: a power of two, so that a shape needs at most a
// few statement texts; 32 rows of the widest table bind far fewer values
// than SQLite allows in one statement.
const int kMostRowsPerInsertPower = 5;

// Do two records name the same columns in the same order (as InsertText tells shapes apart)?
bool sameShape(const DatabaseRecord& a, const DatabaseRecord& b) {
  if (a.Count() != b.Count()) return false;
  for (qsizetype i = 0; i < a.Count(); ++i) {
    // Names set from one spelled-out name share their text.
    const QString& x = a.NameAt(i);
    const QString& y = b.NameAt(i);
    if ((x.constData() != y.constData() || x.size() != y.size()) && x != y) return false;
  }
  return true;
}

// Whatever way a statement leaves (its own returns, a stop raised while it
// reads), the watch over the edit learns whether it ended the transaction.
template <typename Note>
class AfterTheStatement {
 public:
  explicit AfterTheStatement(Note note) : pNote(note) {}
  ~AfterTheStatement() { pNote(); }
  AfterTheStatement(const AfterTheStatement&) = delete;
  AfterTheStatement& operator=(const AfterTheStatement&) = delete;

 private:
  Note pNote;
};

// The connection's mutex (serialized connections have one; it is recursive),
// held for a scope.
class ConnectionLock {
 public:
  explicit ConnectionLock(sqlite3* connection) : pMutex(sqlite3_db_mutex(connection)) { sqlite3_mutex_enter(pMutex); }
  ~ConnectionLock() { sqlite3_mutex_leave(pMutex); }
  ConnectionLock(const ConnectionLock&) = delete;
  ConnectionLock& operator=(const ConnectionLock&) = delete;

 private:
  sqlite3_mutex* pMutex;
};

// Whether a text may make, drop or alter a table; a false answer of yes
// only costs compiling the kept statements again.
bool mayChangeTables(const QString& sql) {
  return sql.contains(QLatin1String("CREATE"), Qt::CaseInsensitive) ||
         sql.contains(QLatin1String("DROP"), Qt::CaseInsensitive) ||
         sql.contains(QLatin1String("ALTER"), Qt::CaseInsensitive);
}

}  // namespace

SQLiteDatabase::SQLiteDatabase() = default;

SQLiteDatabase::~SQLiteDatabase() = default;

void SQLiteDatabase::SetConnectionOpenedHookForTesting(ConnectionOpenedHook hook) {
  QMutexLocker lock(&gHookMutex);
  gConnectionOpenedHook = std::move(hook);
}

namespace {

std::atomic<int> gBusyTimeoutMs{SQLiteDatabase::kBusyTimeoutMs};
SQLiteDatabase::LockWaitNotice gLockWaitNotice;

SQLiteDatabase::LockWaitNotice lockWaitNotice() {
  QMutexLocker lock(&gHookMutex);
  return gLockWaitNotice;
}

// The pauses between two tries for a lock, as SQLite's own busy timeout
// makes them: short at first, for a commit that ends at once, then a tenth
// of a second.
const int kLockWaitPausesMs[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};

// A write failed part way can leave the file half written: SQLite's full
// disk and I/O errors, extended codes included.
bool mayLeaveTheFileHalfWritten(qint64 code) {
  const qint64 primary = code & 0xff;
  return primary == SQLITE_FULL || primary == SQLITE_IOERR;
}

}  // namespace

void SQLiteDatabase::SetBusyTimeoutForNewConnections(int milliseconds) { gBusyTimeoutMs = milliseconds; }

void SQLiteDatabase::SetLockWaitNotice(LockWaitNotice notice) {
  QMutexLocker lock(&gHookMutex);
  gLockWaitNotice = std::move(notice);
}

bool SQLiteDatabase::IsLockCode(qint64 code) {
  const qint64 primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Runs under the connection's mutex, on the thread of the waiting statement.
int SQLiteDatabase::WaitForLock(void* connection, int count) {
  auto* self = static_cast<SQLiteDatabase*>(connection);
  const auto now = std::chrono::steady_clock::now();
  if (count == 0) {
    self->pLockWaitStart = now;
    if (auto notice = lockWaitNotice()) notice();
  }
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - self->pLockWaitStart).count();
  const qint64 left = self->pBusyTimeoutMs - waited;
  if (left <= 0) return 0;
  const int last = static_cast<int>(std::size(kLockWaitPausesMs)) - 1;
  const qint64 pause = std::min<qint64>(left, kLockWaitPausesMs[std::min(count, last)]);
  std::this_thread::sleep_for(std::chrono::milliseconds(pause));
  return 1;
}

bool SQLiteDatabase::Connect() {
  if (IsConnected()) {
    ClearError();
    return true;
  }
  // An existing file only: connecting never creates one.
  return OpenWithFlags(SQLite::OPEN_READWRITE);
}

bool SQLiteDatabase::ConnectForReading() {
  if (pFile.isNone()) {
    SetError(-1, QStringLiteral("no database file is bound"));
    return false;
  }
  Close();
  return OpenWithFlags(SQLite::OPEN_READONLY);
}

bool SQLiteDatabase::CreateDatabaseFile() {
  if (pFile.isNone()) {
    SetError(-1, QStringLiteral("no database file is bound"));
    return false;
  }
  Close();
  return OpenWithFlags(SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
}

bool SQLiteDatabase::OpenWithFlags(int flags) {
  // Serialized, so a worker thread may use the connection while the main
  // thread waits.
  flags |= SQLite::OPEN_FULLMUTEX;
  const QByteArray name = pFile.isNone() ? QByteArray(kMemoryDatabase) : pFile.nativePath().toUtf8();
  if (pFile.isNone()) flags |= SQLite::OPEN_CREATE;
  try {
    pConnection = std::make_unique<SQLite::Database>(name.constData(), flags);
  } catch (const SQLite::Exception& e) {
    pConnection.reset();
    SetError(e.getErrorCode(), QString::fromUtf8(e.what()));
    return false;
  }
  ClearError();
  pOpenedFile.reset();
  if (struct stat opened{}; !pFile.isNone() && ::stat(name.constData(), &opened) == 0)
    pOpenedFile = std::pair<quint64, quint64>(opened.st_dev, opened.st_ino);
  pBusyTimeoutMs = gBusyTimeoutMs.load();
  if (pBusyTimeoutMs > 0) sqlite3_busy_handler(pConnection->getHandle(), &SQLiteDatabase::WaitForLock, this);
  if (auto hook = connectionOpenedHook()) hook(*this);
  return true;
}

void SQLiteDatabase::Close() {
  ForgetCompiledStatements();  // a connection closes only when its statements are gone
  pConnection.reset();
  WatchEdit(false);
}

bool SQLiteDatabase::InTransaction() const {
  return pConnection && sqlite3_get_autocommit(pConnection->getHandle()) == 0;
}

bool SQLiteDatabase::ReadableBeside() const {
  return pOpenedFile && pConnection && !InTransaction() && !pStatementHook;
}

bool SQLiteDatabase::OnSameFileAs(const SQLiteDatabase& other) const {
  return pOpenedFile && pConnection && other.pConnection && pOpenedFile == other.pOpenedFile;
}

void SQLiteDatabase::StopStatementsWhen(const std::atomic<bool>* stop) {
  if (!pConnection) return;
  // Asked every few thousand virtual machine steps: a read stops within
  // microseconds, at no cost worth measuring.
  sqlite3_progress_handler(
      pConnection->getHandle(), 4000,
      [](void* flag) { return static_cast<const std::atomic<bool>*>(flag)->load(std::memory_order_relaxed) ? 1 : 0; },
      const_cast<std::atomic<bool>*>(stop));
}

void SQLiteDatabase::WatchEdit(bool watch) {
  pWatchingEdit = watch;
  pEditEnded = false;
  pEditEndCode = 0;
  pEditEndMessage.clear();
  pEditFailureCode = 0;
  pEditFailureMessage.clear();
}

bool SQLiteDatabase::RefusedAfterTheEdit() {
  if (!pEditEnded) return false;
  SetError(pEditEndCode, pEditEndMessage);
  return true;
}

void SQLiteDatabase::NoteWhetherTheEditEnded() {
  if (!pWatchingEdit || pEditEnded || InTransaction()) return;
  pEditEnded = true;
  pEditEndCode = pError ? pErrorCode : SQLITE_ABORT;
  pEditEndMessage = pError ? pErrorMessage : QStringLiteral("the transaction ended before its edit did");
}

void SQLiteDatabase::SetKeepsCompiledStatements(bool keep) {
  pKeepsCompiledStatements = keep;
  if (!keep) ForgetCompiledStatements();
}

void SQLiteDatabase::ForgetCompiledStatements() {
  pCompiledStatements.clear();
  pCompiledColumns.clear();
}

std::shared_ptr<SQLite::Statement> SQLiteDatabase::Compiled(const QString& sql, bool keep) {
  keep = keep && pKeepsCompiledStatements;
  if (keep) {
    if (auto kept = pCompiledStatements.constFind(sql); kept != pCompiledStatements.constEnd()) return *kept;
  }
  auto statement = std::make_shared<SQLite::Statement>(*pConnection, sql.toUtf8().constData());
  if (keep) {
    if (pCompiledStatements.size() >= kMostCompiledStatements) ForgetCompiledStatements();
    pCompiledStatements.insert(sql, statement);
  }
  return statement;
}

RowSetColumnsRef SQLiteDatabase::ColumnsOf(const QString& sql, SQLite::Statement& statement) {
  const int count = statement.getColumnCount();
  const auto sameColumns = [&](const RowSetColumns& columns) {
    if (columns.Names().size() != count) return false;
    for (int i = 0; i < count; ++i)
      if (QAnyStringView::compare(columns.Names()[i], QUtf8StringView(statement.getColumnName(i))) != 0) return false;
    return true;
  };
  if (auto kept = pCompiledColumns.constFind(sql); kept != pCompiledColumns.constEnd() && sameColumns(**kept))
    return *kept;
  QStringList names;
  names.reserve(count);
  for (int i = 0; i < count; ++i) names.append(QString::fromUtf8(statement.getColumnName(i)));
  auto columns = std::make_shared<const RowSetColumns>(std::move(names));
  if (pCompiledStatements.contains(sql)) pCompiledColumns.insert(sql, columns);
  return columns;
}

// Leaves a statement ready for its next run: no open read, no values bound.
// A statement that failed is not kept, so its next run starts afresh.
void SQLiteDatabase::FinishRun(const QString& sql, SQLite::Statement& statement, bool failed) {
  statement.tryReset();
  statement.clearBindings();
  if (failed) {
    pCompiledStatements.remove(sql);
    pCompiledColumns.remove(sql);
  }
}

bool SQLiteDatabase::IsConnected() const { return pConnection != nullptr; }

void SQLiteDatabase::SetStatementHookForTesting(StatementHook hook) {
  pStatementHook = std::move(hook);
  pStatementNumber = 0;
}

bool SQLiteDatabase::SimulatedFault(const QString& sql) {
  if (!pStatementHook) return false;
  const int code = pStatementHook(++pStatementNumber, sql);
  if (code == SQLITE_OK) return false;
  SetError(code, QString::fromUtf8(sqlite3_errstr(code)));
  return true;
}

bool SQLiteDatabase::SQLExecute(const QString& sql) {
  if (!pConnection) {
    SetError(-1, QStringLiteral("not connected"));
    return false;
  }
  if (RefusedAfterTheEdit() || SimulatedFault(sql)) return false;
  const AfterTheStatement after([this] { NoteWhetherTheEditEnded(); });
  // Runs every statement of the text, not only the first one.
  const int result = pConnection->tryExec(sql.toUtf8().constData());
  // A kept select compiled before a table changed would read the columns
  // it had then (SQLite compiles it again only as it steps, and its column
  // count is taken when it is made): what was kept is made afresh.
  if (mayChangeTables(sql)) ForgetCompiledStatements();
  if (result != 0) {
    SetError(result, QString::fromUtf8(pConnection->getErrorMsg()));
    RestoreAfterFailedWrite();
    return false;
  }
  ClearError();
  return true;
}

bool SQLiteDatabase::ExecuteAll(const QStringList& statements) {
  for (const QString& sql : statements)
    if (!SQLExecute(sql)) return false;
  return true;
}

RowSetRef SQLiteDatabase::SQLSelect(const QString& sql) { return SelectWith(sql, {}); }

PreparedStatementRef SQLiteDatabase::Prepare(const QString& sql) {
  if (!pConnection) {
    SetError(-1, QStringLiteral("not connected"));
    return nullptr;
  }
  if (RefusedAfterTheEdit() || SimulatedFault(sql)) return nullptr;
  // Compiled here so that a statement SQLite refuses is reported now; kept
  // for its runs unless statements are not kept, when each run compiles it.
  try {
    Compiled(sql, true);
  } catch (const SQLite::Exception& e) {
    SetError(e.getErrorCode(), QString::fromUtf8(e.what()));
    return nullptr;
  }
  ClearError();
  return std::make_shared<PreparedStatement>(this, sql);
}

bool SQLiteDatabase::InsertRecord(const QString& table, const DatabaseRecord& record) {
  const qsizetype count = record.Count();
  if (count == 0) return ExecuteWith("INSERT INTO " + QuotedName(table) + " DEFAULT VALUES", {});
  return ExecuteBinding(InsertText(table, record), true, [&](SQLite::Statement& statement) {
    pBoundTexts.Ready(static_cast<size_t>(count));
    for (qsizetype i = 0; i < count; ++i)
      SQLiteValues::Bind(statement, static_cast<int>(i) + 1, record.ValueAt(i), pBoundTexts);
  });
}

bool SQLiteDatabase::InsertRecords(const QString& table, const std::vector<DatabaseRecord>& records,
                                   std::vector<qint64>& ids, bool leftOutIsNull) {
  ids.clear();
  ids.reserve(records.size());
  for (size_t start = 0; start < records.size();) {
    const DatabaseRecord& first = records[start];
    // The columns of the statement: the first record's, then those the
    // others of its run add, in the order they come.
    DatabaseRecord columns = first;
    std::vector<qsizetype> columnsAfter{first.Count()};
    // One record of each shape in the run, and each row's shape among them:
    // a run mixes only a few.
    std::vector<const DatabaseRecord*> shapes{&first};
    std::vector<size_t> shapeOfRow{0};
    size_t run = 1;
    while (first.Count() > 0 && start + run < records.size() && run < (size_t(1) << kMostRowsPerInsertPower)) {
      const DatabaseRecord& next = records[start + run];
      if (next.Count() == 0) break;
      const auto known =
          std::find_if(shapes.begin(), shapes.end(), [&](const DatabaseRecord* shape) { return sameShape(*shape, next); });
      const size_t shape = static_cast<size_t>(known - shapes.begin());
      if (known == shapes.end()) {
        if (!leftOutIsNull) break;
        for (qsizetype i = 0; i < next.Count(); ++i)
          if (!columns.HasColumn(next.NameAt(i))) columns.TextColumn(next.NameAt(i), QString());
        shapes.push_back(&next);
      }
      shapeOfRow.push_back(shape);
      columnsAfter.push_back(columns.Count());
      ++run;
    }
    // The largest power of two the run holds; the rest goes in the next statements.
    size_t rows = 1;
    while (rows * 2 <= run) rows *= 2;
    bool inserted = false;
    if (rows == 1) {
      inserted = InsertRecord(table, first);
    } else {
      const qsizetype count = columnsAfter[rows - 1];
      // The places of the statement's columns in each shape's records, -1
      // for a column the shape leaves out.
      std::vector<std::vector<qsizetype>> places;
      places.reserve(shapes.size());
      for (const DatabaseRecord* shape : shapes) {
        std::vector<qsizetype>& at = places.emplace_back();
        at.reserve(static_cast<size_t>(count));
        for (qsizetype i = 0; i < count; ++i) at.push_back(shape->PositionOf(columns.NameAt(i), i));
      }
      while (columns.Count() > count) columns.RemoveLast();
      // Bound from the records themselves; a column a record leaves out is
      // left unbound, NULL.
      inserted = ExecuteBinding(InsertText(table, columns, static_cast<qsizetype>(rows)), true,
                                [&](SQLite::Statement& statement) {
                                  pBoundTexts.Ready(rows * static_cast<size_t>(count));
                                  int index1 = 1;
                                  for (size_t row = 0; row < rows; ++row) {
                                    const DatabaseRecord& record = records[start + row];
                                    for (const qsizetype at : places[shapeOfRow[row]]) {
                                      if (at >= 0) SQLiteValues::Bind(statement, index1, record.ValueAt(at), pBoundTexts);
                                      ++index1;
                                    }
                                  }
                                });
    }
    if (!inserted) return false;
    const qint64 last = LastRowID();
    for (size_t row = 0; row < rows; ++row) ids.push_back(last - static_cast<qint64>(rows - 1 - row));
    start += rows;
  }
  return true;
}

const QString& SQLiteDatabase::InsertText(const QString& table, const DatabaseRecord& record, qsizetype rows) {
  const qsizetype count = record.Count();
  size_t power = 0;
  while ((qsizetype(1) << power) < rows) ++power;
  const auto sameShapeAs = [&](const InsertShape& shape) {
    if (shape.table != table || static_cast<qsizetype>(shape.columns.size()) != count) return false;
    for (qsizetype i = 0; i < count; ++i)
      if (shape.columns[static_cast<size_t>(i)] != record.NameAt(i)) return false;
    return true;
  };
  InsertShape* found = nullptr;
  for (InsertShape& shape : pInsertShapes) {
    if (sameShapeAs(shape)) {
      found = &shape;
      break;
    }
  }
  if (!found) {
    // Few shapes are in use at a time; a caller that makes many starts the list again.
    if (pInsertShapes.size() >= kMostInsertShapes) pInsertShapes.clear();
    InsertShape shape{table, {}, std::vector<QString>(kMostRowsPerInsertPower + 1)};
    shape.columns.reserve(static_cast<size_t>(count));
    for (qsizetype i = 0; i < count; ++i) shape.columns.push_back(record.NameAt(i));
    pInsertShapes.push_back(std::move(shape));
    found = &pInsertShapes.back();
  }
  QString& sql = found->sqlByRows[power];
  if (!sql.isEmpty()) return sql;
  sql.reserve(40 + table.size() + count * 24 + rows * (count * 2 + 3));
  sql += QLatin1String("INSERT INTO ");
  AppendQuotedName(sql, table);
  sql += QLatin1String(" (");
  for (qsizetype i = 0; i < count; ++i) {
    if (i > 0) sql += QLatin1Char(',');
    AppendQuotedName(sql, record.NameAt(i));
  }
  sql += QLatin1String(") VALUES ");
  for (qsizetype row = 0; row < rows; ++row) {
    sql += row == 0 ? QLatin1String("(?") : QLatin1String(",(?");
    for (qsizetype i = 1; i < count; ++i) sql += QLatin1String(",?");
    sql += QLatin1Char(')');
  }
  return sql;
}

qint64 SQLiteDatabase::LastRowID() const { return pConnection ? pConnection->getLastInsertRowid() : 0; }

RowSetRef SQLiteDatabase::SelectWith(const QString& sql, const std::vector<QVariant>& values) {
  if (!pConnection) {
    SetError(-1, QStringLiteral("not connected"));
    return nullptr;
  }
  if (RefusedAfterTheEdit() || SimulatedFault(sql)) return nullptr;
  const AfterTheStatement after([this] { NoteWhetherTheEditEnded(); });
  if (values.empty()) return SelectOnce(sql);
  std::shared_ptr<SQLite::Statement> statement;
  try {
    statement = Compiled(sql, true);
    SQLiteValues::BindAll(*statement, values, pBoundTexts);
    RowSetColumnsRef columns = ColumnsOf(sql, *statement);
    const int columnCount = statement->getColumnCount();
    auto rows = std::make_shared<RowTable>(columnCount);
    // Held across the read, so the connection's own lock, which every step
    // and column read takes again, is only counted up and down.
    const ConnectionLock lock(pConnection->getHandle());
    SQLiteValues::RowReader reader(*rows);
    while (statement->executeStep()) {
      for (int i = 0; i < columnCount; ++i) reader.Read(i, statement->getColumn(i));
      if (columnCount == 0) rows->AppendRowWithoutCells();
      // A worker told to stop does not wait for a long read to end.
      yieldPoint();
    }
    FinishRun(sql, *statement, false);
    ClearError();
    return std::make_shared<RowSet>(this, std::move(columns), std::move(rows));
  } catch (const SQLite::Exception& e) {
    if (statement) FinishRun(sql, *statement, true);
    SetError(e.getErrorCode(), QString::fromUtf8(e.what()));
    RestoreAfterFailedWrite();
    return nullptr;
  } catch (...) {
    // The stop unwinds on; the statement must not keep its read open.
    if (statement) FinishRun(sql, *statement, true);
    throw;
  }
}

RowSetRef SQLiteDatabase::SelectOnce(const QString& sql) {
  sqlite3* connection = pConnection->getHandle();
  // Held from the compile to the last cell: the values a statement hands out
  // are read under the connection's mutex, and its error message is this
  // statement's own.
  const ConnectionLock lock(connection);
  const QByteArray text = sql.toUtf8();
  sqlite3_stmt* compiled = nullptr;
  const int prepared = sqlite3_prepare_v2(connection, text.constData(), -1, &compiled, nullptr);
  if (prepared != SQLITE_OK) {
    SetError(prepared, QString::fromUtf8(sqlite3_errmsg(connection)));
    return nullptr;
  }
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(compiled, &sqlite3_finalize);
  const int columnCount = sqlite3_column_count(compiled);
  QStringList columns;
  columns.reserve(columnCount);
  for (int i = 0; i < columnCount; ++i) columns.append(QString::fromUtf8(sqlite3_column_name(compiled, i)));
  auto rows = std::make_shared<RowTable>(columnCount);
  int stepped = SQLITE_OK;
  SQLiteValues::RowReader reader(*rows);
  while ((stepped = sqlite3_step(compiled)) == SQLITE_ROW) {
    for (int i = 0; i < columnCount; ++i) reader.Read(i, sqlite3_column_value(compiled, i));
    if (columnCount == 0) rows->AppendRowWithoutCells();
    // A worker told to stop does not wait for a long read to end.
    yieldPoint();
  }
  if (stepped != SQLITE_DONE) {
    // As SQLiteCpp reports a failed step: SQLite's message when the
    // connection holds that error, else a statement that cannot go on.
    SetError(stepped, stepped == sqlite3_errcode(connection) ? QString::fromUtf8(sqlite3_errmsg(connection))
                                                             : QStringLiteral("Statement needs to be reseted"));
    // Its read ends first: the file is undone only when no statement reads.
    sqlite3_reset(compiled);
    RestoreAfterFailedWrite();
    return nullptr;
  }
  ClearError();
  return std::make_shared<RowSet>(this, std::make_shared<const RowSetColumns>(std::move(columns)), std::move(rows));
}

bool SQLiteDatabase::ExecuteWith(const QString& sql, const std::vector<QVariant>& values) {
  return ExecuteBinding(sql, !values.empty(),
                        [&](SQLite::Statement& statement) { SQLiteValues::BindAll(statement, values, pBoundTexts); });
}

bool SQLiteDatabase::ExecuteBinding(const QString& sql, bool keep, const std::function<void(SQLite::Statement&)>& bind) {
  if (!pConnection) {
    SetError(-1, QStringLiteral("not connected"));
    return false;
  }
  if (RefusedAfterTheEdit() || SimulatedFault(sql)) return false;
  const AfterTheStatement after([this] { NoteWhetherTheEditEnded(); });
  std::shared_ptr<SQLite::Statement> statement;
  try {
    statement = Compiled(sql, keep);
    {
      // Held across the binds and the steps, so the connection's own lock,
      // which every bind takes again, is only counted up and down.
      const ConnectionLock lock(pConnection->getHandle());
      bind(*statement);
      while (statement->executeStep()) {
      }
    }
    FinishRun(sql, *statement, false);
    ClearError();
    return true;
  } catch (const SQLite::Exception& e) {
    if (statement) FinishRun(sql, *statement, true);
    SetError(e.getErrorCode(), QString::fromUtf8(e.what()));
    RestoreAfterFailedWrite();
    return false;
  } catch (...) {
    // A kept statement is never left with values bound: its next run binds
    // only the values that are not NULL.
    if (statement) FinishRun(sql, *statement, true);
    throw;
  }
}

void SQLiteDatabase::ClearError() {
  pError = false;
  pErrorCode = 0;
  pErrorMessage.clear();
}

void SQLiteDatabase::SetError(qint64 code, const QString& message) {
  pError = true;
  pErrorCode = code;
  pErrorMessage = message;
  if (pWatchingEdit && pEditFailureCode == 0) {
    pEditFailureCode = code;
    pEditFailureMessage = message;
  }
}

// A write that fails part way through putting its pages in the file (the
// disk filled, an I/O error) leaves the file half written: SQLite gives its
// locks back, and the journal beside the file undoes the change only when a
// connection next reads the file. Read now, so that the file is whole again
// before the failure is reported: a command that ends, a window that keeps
// its connection and a copy of the file alone all have the old database.
// Where that read fails as well, the journal must stay with the file, and
// the failure's message says so.
void SQLiteDatabase::RestoreAfterFailedWrite() {
  if (!pConnection || !pOpenedFile || !mayLeaveTheFileHalfWritten(pErrorCode) || InTransaction()) return;
  sqlite3* connection = pConnection->getHandle();
  // Past the watch over an edit and the statement hook: it is no statement of the caller's.
  if (sqlite3_exec(connection, "PRAGMA schema_version", nullptr, nullptr, nullptr) == SQLITE_OK) return;
  const char* journal = sqlite3_filename_journal(sqlite3_db_filename(connection, "main"));
  if (journal == nullptr || !QFileInfo::exists(QString::fromUtf8(journal))) return;
  pErrorMessage += QStringLiteral(
                       "\nThe change could not be undone in the database file: the file \u201C%1\u201D beside it "
                       "holds what undoes it. Keep the two together (copy or move both); the next program that "
                       "opens the database puts it right.")
                       .arg(QFileInfo(QString::fromUtf8(journal)).fileName());
  if (pEditFailureCode == pErrorCode) pEditFailureMessage = pErrorMessage;
}
