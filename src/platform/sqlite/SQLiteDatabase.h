#pragma once

#include "platform/FileLocation.h"
#include "platform/sqlite/DatabaseRecord.h"
#include "platform/sqlite/PreparedStatement.h"
#include "platform/sqlite/RowSet.h"
#include "platform/sqlite/SQLiteValues.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

// One SQLite connection, to a file or to a database held in memory, with the
// error state of its last operation. Opened serialized, so a worker thread
// may use the connection while the main thread waits. Every operation
// records success or failure in Error()/ErrorMessage() and raises nothing.
class SQLiteDatabase {
 public:
  SQLiteDatabase();
  virtual ~SQLiteDatabase();
  SQLiteDatabase(const SQLiteDatabase&) = delete;
  SQLiteDatabase& operator=(const SQLiteDatabase&) = delete;

  // The file the connection is bound to; none means a database in memory.
  void SetDatabaseFile(const FileLocation& file) { pFile = file; }
  FileLocation DatabaseFile() const { return pFile; }

  // How long a statement waits for a lock another connection holds before
  // it fails as busy: every connection of every face waits this long from
  // its open on, so another program's commit holds up a command or the
  // window for a moment rather than failing it.
  static constexpr int kBusyTimeoutMs = 10000;
  // The wait of connections opened from now on (kBusyTimeoutMs until set);
  // 0 fails at once.
  static void SetBusyTimeoutForNewConnections(int milliseconds);
  // Called, on the thread of the statement, each time a statement begins to
  // wait for a lock; an empty function (the default) tells nobody.
  using LockWaitNotice = std::function<void()>;
  static void SetLockWaitNotice(LockWaitNotice notice);
  // Whether a result code (an extended one too) says that another
  // connection held the lock the statement needed: SQLITE_BUSY or
  // SQLITE_LOCKED.
  static bool IsLockCode(qint64 code);

  bool Connect();             // opens an existing file, or memory when none
  bool ConnectForReading();   // opens an existing file for reading only
  bool CreateDatabaseFile();  // creates the bound file and connects
  void Close();
  bool IsConnected() const;

  bool SQLExecute(const QString& sql);
  // Runs the statements in order and stops at the first that fails, whose
  // error the connection then holds.
  bool ExecuteAll(const QStringList& statements);
  RowSetRef SQLSelect(const QString& sql);  // nullptr on failure
  PreparedStatementRef Prepare(const QString& sql);
  bool InsertRecord(const QString& table, const DatabaseRecord& record);
  // Inserts the records in their order, as one InsertRecord after another
  // would, and gives `ids` the row id of each. Records of one shape that
  // follow one another go in as one statement of several rows: most of
  // SQLite's work for a row inserted alone is the statement's (the table's
  // id sequence read and written back, its cursors opened and sought).
  // A new row's id is one above the largest before it (in an AUTOINCREMENT
  // table, the largest ever), so the rows of one statement take consecutive
  // ids, those the single inserts would have taken. On failure `ids` holds
  // the ids of the rows inserted before it.
  // With `leftOutIsNull` the caller tells that every column some of the
  // records leave out has no default, so that it is NULL when left out:
  // records of other shapes then share statements too, each binding NULL
  // for the columns it does not name.
  bool InsertRecords(const QString& table, const std::vector<DatabaseRecord>& records, std::vector<qint64>& ids,
                     bool leftOutIsNull = false);
  qint64 LastRowID() const;

  // Takes the write lock as it begins, waiting for it as every statement
  // waits: a deferred transaction that has read meets another writer's lock
  // only at its first write, where SQLite fails it at once without waiting.
  bool BeginTransaction() { return SQLExecute("BEGIN IMMEDIATE"); }
  bool Commit() { return SQLExecute("COMMIT"); }
  bool Rollback() { return SQLExecute("ROLLBACK"); }

  // Is a transaction open on the connection? Asked of SQLite, without a
  // statement. SQLite rolls a whole transaction back by itself after some
  // failures (a full disk, an I/O error, no memory), so a failed statement
  // may leave none open.
  bool InTransaction() const;

  // Whether a connection of its own to the same file would read what this
  // one reads: this one is open on a file, outside a transaction (whose
  // changes only it sees), and no test watches its statements.
  bool ReadableBeside() const;
  // Whether both connections are open on one file: the file their path named
  // when each opened (a file renamed or replaced meanwhile is another).
  bool OnSameFileAs(const SQLiteDatabase& other) const;
  // From now on, every statement of the connection stops, failing as
  // interrupted, once `stop` is true; another thread may set it.
  void StopStatementsWhen(const std::atomic<bool>* stop);

  // Transaction's watch over its edit, from its BEGIN to its COMMIT or
  // ROLLBACK. While it watches, the first statement after which no
  // transaction is open ends the edit, and from then on every statement fails
  // before any of it runs, with the error of the one that ended it (or
  // SQLITE_ABORT when that one succeeded): none of the edit's statements runs
  // outside its transaction, where each would be stored on its own.
  void WatchEdit(bool watch);
  bool EditEnded() const { return pEditEnded; }
  qint64 EditEndCode() const { return pEditEndCode; }         // 0 while the edit goes on
  QString EditEndMessage() const { return pEditEndMessage; }  // empty while the edit goes on
  // The first statement of the watched edit that failed, even when later
  // ones succeeded: its result code (0 when none failed) and message.
  qint64 EditFailureCode() const { return pEditFailureCode; }
  QString EditFailureMessage() const { return pEditFailureMessage; }

  bool Error() const { return pError; }
  // SQLite's message; after a write that left the file half written and
  // could not be undone, a second line says that its journal must stay with
  // it (RestoreAfterFailedWrite).
  QString ErrorMessage() const { return pErrorMessage; }
  qint64 ErrorCode() const { return pErrorCode; }

  // Runs text SQL with bound values; the common road of every statement.
  RowSetRef SelectWith(const QString& sql, const std::vector<QVariant>& values);
  bool ExecuteWith(const QString& sql, const std::vector<QVariant>& values);

  // Statements that run with bound values are compiled once and kept for the
  // next run of the same text (on by default). Tests that count compiles,
  // such as an authorizer refusing the n-th one, turn it off.
  void SetKeepsCompiledStatements(bool keep);
  bool KeepsCompiledStatements() const { return pKeepsCompiledStatements; }

  // The raw connection, for test hooks (authorizers) only; nullptr when closed.
  SQLite::Database* RawConnection() const { return pConnection.get(); }

  // For tests only: called with every connection right after it opens (before
  // any statement runs on it), so a test can reach the statements that a
  // database's own creation runs. An empty function removes the hook.
  using ConnectionOpenedHook = std::function<void(SQLiteDatabase&)>;
  static void SetConnectionOpenedHookForTesting(ConnectionOpenedHook hook);

  // For tests only, the fault simulation: called before every statement this
  // connection runs or prepares (each SQLExecute, select, prepared run,
  // insert and row update; a text of several statements counts once), with
  // its number, counted from 1 since the hook was set, and its text. A
  // non-zero SQLite result code (SQLITE_IOERR, ...) makes the statement fail
  // as SQLite fails it, before any of it runs: the error flag is set with
  // that code and SQLite's message for it. The hook may also raise, as if the
  // statement had. An empty function removes it.
  using StatementHook = std::function<int(qint64 number, const QString& sql)>;
  void SetStatementHookForTesting(StatementHook hook);

 private:
  friend class RowSet;       // reports its own failures through SetError
  friend class Transaction;  // leaves the failure of its edit on the connection

  bool OpenWithFlags(int flags);
  // SQLite's busy handler: waits, a little longer each time, until the
  // connection's wait is used up.
  static int WaitForLock(void* connection, int count);
  // After a statement that failed for real: see the definition.
  void RestoreAfterFailedWrite();
  // Asks the statement hook about the next statement; true when it fails.
  bool SimulatedFault(const QString& sql);
  // The watch over an edit, at the start of every statement (true when it is
  // refused: the edit has ended) and at its end.
  bool RefusedAfterTheEdit();
  void NoteWhetherTheEditEnded();
  std::shared_ptr<SQLite::Statement> Compiled(const QString& sql, bool keep);
  // The columns of a kept statement's results, made once for all its runs
  // (and again should SQLite recompile it with other columns).
  RowSetColumnsRef ColumnsOf(const QString& sql, SQLite::Statement& statement);
  void ForgetCompiledStatements();
  // The statement text that inserts that many rows (a power of two, at most
  // kMostRowsPerInsert) of the record's column names into a table, made once
  // per shape: a store inserts row after row of a few shapes.
  const QString& InsertText(const QString& table, const DatabaseRecord& record, qsizetype rows = 1);
  void FinishRun(const QString& sql, SQLite::Statement& statement, bool failed);
  // ExecuteWith's road, with `bind` binding the values to the statement,
  // whose placeholders are all unbound (NULL) when it is called.
  bool ExecuteBinding(const QString& sql, bool keep, const std::function<void(SQLite::Statement&)>& bind);
  // A select without bound values: compiled for its one run and read through
  // SQLite's own interface, a value per cell (SelectWith's road for it).
  RowSetRef SelectOnce(const QString& sql);
  void ClearError();
  void SetError(qint64 code, const QString& message);

  FileLocation pFile;
  // The device and inode of the file when the connection opened; none in memory.
  std::optional<std::pair<quint64, quint64>> pOpenedFile;
  std::unique_ptr<SQLite::Database> pConnection;
  // Declared after the connection, so kept statements are finalized first.
  QHash<QString, std::shared_ptr<SQLite::Statement>> pCompiledStatements;
  QHash<QString, RowSetColumnsRef> pCompiledColumns;  // by the same texts
  bool pKeepsCompiledStatements = true;
  struct InsertShape {
    QString table;
    std::vector<QString> columns;
    std::vector<QString> sqlByRows;  // by the power of two of the row count; empty until made
  };
  std::vector<InsertShape> pInsertShapes;
  // The UTF-8 of the texts bound for the statement that runs; its runs end in
  // FinishRun, while these are still here.
  SQLiteValues::Texts pBoundTexts;
  StatementHook pStatementHook;
  qint64 pStatementNumber = 0;
  int pBusyTimeoutMs = 0;
  std::chrono::steady_clock::time_point pLockWaitStart;
  bool pWatchingEdit = false;
  bool pEditEnded = false;
  qint64 pEditEndCode = 0;
  QString pEditEndMessage;
  qint64 pEditFailureCode = 0;
  QString pEditFailureMessage;
  bool pError = false;
  qint64 pErrorCode = 0;
  QString pErrorMessage;
};
