#include "support/TestRegistry.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "platform/sqlite/Transaction.h"
#include "support/sqlite/DatabaseInspection.h"
#include "support/sqlite/FullDisk.h"
#include "support/sqlite/LockWaits.h"
#include "support/sqlite/StatementFault.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <new>
#include <sqlite3.h>

namespace {

// A database file with one table and one row, in a temporary folder.
class ItemsFile {
 public:
  ItemsFile() : location(folder.filePath("items.db")) {
    database.SetDatabaseFile(location);
    if (!database.CreateDatabaseFile() ||
        !database.SQLExecute("CREATE TABLE items(id integer PRIMARY KEY AUTOINCREMENT, name text); "
                             "INSERT INTO items(name) VALUES('kept')"))
      qFatal("could not create the test database file");
  }
  SQLiteDatabase& db() { return database; }
  FileLocation file() const { return location; }
  QString journal() const { return location.nativePath() + QStringLiteral("-journal"); }

  // What the file holds, read through a connection of its own.
  QStringList stored() const { return DatabaseInspection::dump(*DatabaseInspection::openPlain(location)); }

 private:
  QTemporaryDir folder;
  FileLocation location;
  SQLiteDatabase database;
};

// An edit of three steps, each named by its code: an insert ("ir"), a
// prepared update ("ps", then "u") and a delete ("dl").
bool threeStepEdit(Transaction& edit, SQLiteDatabase& db) {
  if (!edit.Execute("ir", "INSERT INTO items(name) VALUES('new')")) return false;
  PreparedStatementRef rename = db.Prepare("UPDATE items SET name=? WHERE name='kept'");
  if (!edit.Step("ps", rename != nullptr)) return false;
  rename->BindText(0, "renamed");
  return edit.Step("u", rename->SQLExecute()) && edit.ExecuteAll("dl", {"DELETE FROM items WHERE name='new'"});
}

const QStringList kStepsInOrder = {Transaction::kBeginStep, "ir", "ps", "u", "dl", Transaction::kCommitStep};

// Rows over several pages, so that an update of the first half and one of
// the second half each take journal space of their own.
void fillWithRows(SQLiteDatabase& db) {
  if (!db.SQLExecute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<200) "
                     "INSERT INTO items(name) SELECT printf('%0100d', i) FROM n"))
    qFatal("could not fill the test database file");
}

// Edits of the full-disk test. The disk fills once the first half is
// updated; updating the second half then needs journal space there is none
// of. SQLite rolls the whole transaction back, and deleting its journal gives
// the space back, so an insert after it would find room and stay.
using FullDiskEdit = std::function<bool(Transaction&, SQLiteDatabase&)>;

bool firstHalfThenFill(Transaction& edit, SQLiteDatabase&) {
  if (!edit.Execute("first", "UPDATE items SET name=name||'x' WHERE id<=100")) return false;
  FullDisk::Fill();
  return true;
}

const char* const kSecondHalf = "UPDATE items SET name=name||'x' WHERE id>100";
const char* const kInsertAfter = "INSERT INTO items(name) VALUES('after')";

// Changes every stored row and adds as many again: the commit overwrites
// the file's pages and then grows it.
const char* const kChangeAndGrow =
    "UPDATE items SET name=name||'x'; "
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<200) "
    "INSERT INTO items(name) SELECT printf('%0100d', i) FROM n";

// A second connection to the file, holding the write lock as another
// program's transaction would.
std::unique_ptr<SQLiteDatabase> otherWriter(const FileLocation& file) {
  auto other = DatabaseInspection::openPlain(file);
  if (!other->SQLExecute("BEGIN IMMEDIATE")) qFatal("the other writer got no lock");
  return other;
}

// An edit that reads before it writes, as a store does (its check of what
// changed meanwhile, then its rows).
bool readThenWrite(Transaction& edit, SQLiteDatabase& db) {
  return edit.Step("read", db.SQLSelect("SELECT count(*) FROM items") != nullptr) &&
         edit.Execute("ir", "INSERT INTO items(name) VALUES('new')");
}

}  // namespace

using Raise = std::function<void()>;
Q_DECLARE_METATYPE(Raise)
Q_DECLARE_METATYPE(FullDiskEdit)

class TransactionTest : public QObject {
  Q_OBJECT

 private slots:
  void commitsItsSteps();
  void everyFailedStatementRollsBackAndNamesItsStep();
  void stepsThatAnswerFalseRollBack();
  void anyExceptionRollsBackAndPasses_data();
  void anyExceptionRollsBackAndPasses();
  void theCallersTransactionIsLeftAlone();
  void aFullDiskEndsTheEdit_data();
  void aFullDiskEndsTheEdit();
  void aFailedCommitLeavesTheFileWhole_data();
  void aFailedCommitLeavesTheFileWhole();
  void anEditWaitsForAnotherWriter();
  void aLockKeptPastTheWaitIsALock_data();
  void aLockKeptPastTheWaitIsALock();
  void aStepsCauseOutlivesTheStatementsAfterIt();
  void aFullDiskAfterPagesWentToTheFileLeavesItWhole();
};

void TransactionTest::commitsItsSteps() {
  ItemsFile file;
  Transaction edit(file.db());
  QVERIFY(edit.Run([&] { return threeStepEdit(edit, file.db()); }));
  QCOMPARE(edit.FailedStep(), QString());
  QCOMPARE(edit.Cause(), QString());
  QVERIFY(!DatabaseInspection::transactionOpen(file.db()));
  QVERIFY(file.stored().contains("id=1|name='renamed'"));
}

// The sweep over the edit's statements: BEGIN, the five steps' statements and
// the COMMIT each fail once, and each time the file is as it was, nothing is
// left open and the failed step is the one that ran that statement, with
// SQLite's message as its cause.
void TransactionTest::everyFailedStatementRollsBackAndNamesItsStep() {
  ItemsFile file;
  const QStringList before = file.stored();
  QStringList failedSteps;
  const qint64 runs = FaultSweep::SweepStatements(StatementFault::Kind::Fail, [&](StatementFault& fault) {
    fault.Attach(file.db());
    Transaction edit(file.db());
    const bool committed = edit.Run([&] { return threeStepEdit(edit, file.db()); });
    if (!fault.Fired()) {
      QVERIFY(committed);
      return;
    }
    QVERIFY(!committed);
    failedSteps.append(edit.FailedStep());
    QCOMPARE(edit.Cause(), StatementFault::Message());
    QVERIFY(!DatabaseInspection::transactionOpen(file.db()));
    QCOMPARE(file.stored(), before);
  });
  QCOMPARE(runs, qint64(kStepsInOrder.size()));
  QCOMPARE(failedSteps, kStepsInOrder);
}

void TransactionTest::stepsThatAnswerFalseRollBack() {
  ItemsFile file;
  const QStringList before = file.stored();
  Transaction edit(file.db());
  QVERIFY(!edit.Run([&] {
    file.db().SQLExecute("INSERT INTO items(name) VALUES('new')");
    return false;
  }));
  QCOMPARE(edit.FailedStep(), QString());  // no step was named
  QVERIFY(!DatabaseInspection::transactionOpen(file.db()));
  QCOMPARE(file.stored(), before);

  // A statement that failed without being named as a step still gives the cause.
  QVERIFY(!edit.Run([&] { return file.db().SQLExecute("INSERT INTO nowhere VALUES(1)"); }));
  QCOMPARE(edit.FailedStep(), QString());
  QVERIFY2(edit.Cause().contains("nowhere"), qPrintable(edit.Cause()));
}

void TransactionTest::anyExceptionRollsBackAndPasses_data() {
  QTest::addColumn<Raise>("raise");
  QTest::addColumn<QString>("kind");
  QTest::newRow("runtime error") << Raise([] { throw RuntimeException("refused"); }) << "runtime";
  QTest::newRow("thread end") << Raise([] { throw ThreadEndException(); }) << "thread end";
  QTest::newRow("application end") << Raise([] { throw EndException(3); }) << "end";
  QTest::newRow("out of memory") << Raise([] { throw std::bad_alloc(); }) << "other";
  QTest::newRow("not an exception class") << Raise([] { throw 42; }) << "other";
}

// Not only runtime errors: the termination errors and anything else a step
// raises roll the edit back and come out unchanged.
void TransactionTest::anyExceptionRollsBackAndPasses() {
  QFETCH(Raise, raise);
  QFETCH(QString, kind);
  ItemsFile file;
  const QStringList before = file.stored();
  Transaction edit(file.db());
  QString caught;
  try {
    edit.Run([&] {
      if (!edit.Execute("ir", "INSERT INTO items(name) VALUES('new')")) return false;
      raise();
      return true;
    });
  } catch (const RuntimeException& e) {
    caught = "runtime";
    QCOMPARE(e.Message(), QString("refused"));
  } catch (const ThreadEndException&) {
    caught = "thread end";
  } catch (const EndException& e) {
    caught = "end";
    QCOMPARE(e.ExitCode(), 3);
  } catch (...) {
    caught = "other";
  }
  QCOMPARE(caught, kind);
  QCOMPARE(edit.FailedStep(), Transaction::kExceptionStep);
  QVERIFY(!DatabaseInspection::transactionOpen(file.db()));
  QCOMPARE(file.stored(), before);
}

void TransactionTest::theCallersTransactionIsLeftAlone() {
  ItemsFile file;
  QVERIFY(file.db().BeginTransaction());
  QVERIFY(file.db().SQLExecute("INSERT INTO items(name) VALUES('pending')"));
  Transaction edit(file.db());
  bool ran = false;
  QVERIFY(!edit.Run([&] {
    ran = true;
    return true;
  }));
  QVERIFY(!ran);
  QCOMPARE(edit.FailedStep(), Transaction::kBeginStep);
  QVERIFY(!edit.Cause().isEmpty());
  // Still open, with the caller's row.
  QVERIFY(DatabaseInspection::transactionOpen(file.db()));
  QVERIFY(file.db().Commit());
  QVERIFY(file.stored().contains("id=2|name='pending'"));
}

void TransactionTest::aFullDiskEndsTheEdit_data() {
  QTest::addColumn<FullDiskEdit>("steps");
  QTest::addColumn<QString>("failedStep");
  QTest::newRow("steps that stop at the failure") << FullDiskEdit([](Transaction& edit, SQLiteDatabase& db) {
    return firstHalfThenFill(edit, db) && edit.Execute("second", kSecondHalf) && edit.Execute("after", kInsertAfter);
  }) << "second";
  // As a walk that only tells its result at the end.
  QTest::newRow("steps that go on after it") << FullDiskEdit([](Transaction& edit, SQLiteDatabase& db) {
    bool failed = !firstHalfThenFill(edit, db);
    if (!db.SQLExecute(kSecondHalf)) failed = true;
    if (!db.SQLExecute(kInsertAfter)) failed = true;
    return edit.Step("walk", !failed);
  }) << "walk";
  QTest::newRow("steps that answer true all the same") << FullDiskEdit([](Transaction& edit, SQLiteDatabase& db) {
    firstHalfThenFill(edit, db);
    db.SQLExecute(kSecondHalf);
    db.SQLExecute(kInsertAfter);
    return true;
  }) << "";
  QTest::newRow("a step named after the failure") << FullDiskEdit([](Transaction& edit, SQLiteDatabase& db) {
    firstHalfThenFill(edit, db);
    db.SQLExecute(kSecondHalf);
    return edit.Execute("after", kInsertAfter);
  }) << "after";
}

// A full disk in the middle of an edit: SQLite fails the statement with
// SQLITE_FULL and rolls the whole transaction back by itself. Whatever the
// steps do next, nothing of the edit stays, the edit is false with SQLite's
// message, and the statements after the failure are refused with it.
void TransactionTest::aFullDiskEndsTheEdit() {
  QFETCH(FullDiskEdit, steps);
  QFETCH(QString, failedStep);
  FullDisk disk;
  ItemsFile file;
  fillWithRows(file.db());
  const QStringList before = file.stored();
  Transaction edit(file.db());
  bool endedBySQLite = false;
  const bool committed = edit.Run([&] {
    const bool answer = steps(edit, file.db());
    endedBySQLite = !DatabaseInspection::transactionOpen(file.db());
    return answer;
  });
  FullDisk::Empty();
  QVERIFY(FullDisk::RefusedWrites() > 0);
  QVERIFY(endedBySQLite);
  QVERIFY(!committed);
  QCOMPARE(edit.FailedStep(), failedStep);
  QCOMPARE(edit.Cause(), FullDisk::Message());
  QVERIFY(!DatabaseInspection::transactionOpen(file.db()));
  QCOMPARE(file.stored(), before);
  // The edit is over: the connection runs statements again.
  QVERIFY(file.db().SQLExecute(kInsertAfter));
}

void TransactionTest::aFailedCommitLeavesTheFileWhole_data() {
  QTest::addColumn<bool>("diskGoesBad");
  QTest::newRow("the disk fills") << false;
  QTest::newRow("the disk fills and goes bad") << true;
}

// The disk fills just before the commit: SQLite has overwritten some of the
// file's pages when it is refused the room to grow it, and leaves the file
// half written beside its journal until a connection next reads it. The
// edit reports only once the file is whole again, so the file alone (a copy
// that keeps no journal) is the old database. Where the disk refuses that
// too, the cause says the journal must stay with the file, and with it the
// next open puts the file right.
void TransactionTest::aFailedCommitLeavesTheFileWhole() {
  QFETCH(bool, diskGoesBad);
  FullDisk disk;
  ItemsFile file;
  fillWithRows(file.db());
  const QStringList before = file.stored();
  Transaction edit(file.db());
  QVERIFY(!edit.Run([&] {
    if (!edit.Execute("grow", kChangeAndGrow)) return false;
    FullDisk::Fill(diskGoesBad);
    return true;
  }));
  QVERIFY(FullDisk::RefusedWrites() > 0);
  QCOMPARE(edit.FailedStep(), Transaction::kCommitStep);
  QCOMPARE(edit.CauseCode() & 0xff, qint64(SQLITE_FULL));
  QVERIFY(!edit.MetALock());
  // The failure, not the rollback after it, is left on the connection.
  QCOMPARE(file.db().ErrorMessage(), edit.Cause());
  QVERIFY(!DatabaseInspection::transactionOpen(file.db()));
  const DatabaseInspection::FileAlone alone = DatabaseInspection::readFileAlone(file.file());
  if (!diskGoesBad) {
    QCOMPARE(edit.Cause(), FullDisk::Message());
    QCOMPARE(alone.integrity, QString("ok"));
    QCOMPARE(alone.dump, before);
    QVERIFY(!QFileInfo::exists(file.journal()));
  } else {
    QVERIFY2(edit.Cause().startsWith(FullDisk::Message() + "\nThe change could not be undone in the database file: "
                                     "the file \u201Citems.db-journal\u201D beside it holds what undoes it."),
             qPrintable(edit.Cause()));
    QVERIFY(QFileInfo::exists(file.journal()));
    QVERIFY(alone.dump != before);
    FullDisk::Empty();
    QCOMPARE(file.stored(), before);
    QVERIFY(!QFileInfo::exists(file.journal()));
  }
  FullDisk::Empty();
  QVERIFY(file.db().SQLExecute(kInsertAfter));
}

// An edit takes the write lock as it begins, so one that reads before it
// writes waits for another writer like any statement (a deferred
// transaction that has read is refused the lock at once), and runs once the
// other is done.
void TransactionTest::anEditWaitsForAnotherWriter() {
  ItemsFile file;
  auto other = otherWriter(file.file());
  int waits = 0;
  // The other writer ends as soon as the edit waits for it.
  const LockWaits notice([&] {
    ++waits;
    other->Rollback();
  });
  Transaction edit(file.db());
  QVERIFY2(edit.Run([&] { return readThenWrite(edit, file.db()); }), qPrintable(edit.Cause()));
  QCOMPARE(waits, 1);
  QVERIFY(file.stored().contains("id=2|name='new'"));
}

void TransactionTest::aLockKeptPastTheWaitIsALock_data() {
  QTest::addColumn<QString>("keptBy");
  QTest::addColumn<QString>("failedStep");
  QTest::newRow("a writer") << "write" << Transaction::kBeginStep;
  // A reader keeps the commit from putting its pages in the file.
  QTest::newRow("a reader") << "read" << Transaction::kCommitStep;
}

// Another connection keeps its lock for longer than the wait: the edit fails
// at the step that needed the lock, after the whole wait, with SQLite's busy
// code, and nothing of it stays.
void TransactionTest::aLockKeptPastTheWaitIsALock() {
  QFETCH(QString, keptBy);
  QFETCH(QString, failedStep);
  const BusyTimeout wait(300);
  ItemsFile file;
  const QStringList before = file.stored();
  auto other = DatabaseInspection::openPlain(file.file());
  if (keptBy == "write") QVERIFY(other->SQLExecute("BEGIN IMMEDIATE"));
  else QVERIFY(other->SQLExecute("BEGIN") && other->SQLSelect("SELECT count(*) FROM items"));
  int waits = 0;
  const LockWaits notice([&] { ++waits; });
  QElapsedTimer clock;
  clock.start();
  Transaction edit(file.db());
  QVERIFY(!edit.Run([&] { return readThenWrite(edit, file.db()); }));
  const qint64 waited = clock.elapsed();
  QCOMPARE(edit.FailedStep(), failedStep);
  QVERIFY(edit.MetALock());
  QCOMPARE(edit.CauseCode() & 0xff, qint64(SQLITE_BUSY));
  QCOMPARE(edit.Cause(), QString::fromUtf8(sqlite3_errstr(SQLITE_BUSY)));
  QCOMPARE(waits, 1);
  QVERIFY2(waited >= 290 && waited < 5000, qPrintable(QString::number(waited)));
  QVERIFY(!DatabaseInspection::transactionOpen(file.db()));
  QVERIFY(other->Rollback());
  QCOMPARE(file.stored(), before);
}

// A step that reports its failure only at the end of a walk, after
// statements that succeeded, is still explained by the statement that
// failed.
void TransactionTest::aStepsCauseOutlivesTheStatementsAfterIt() {
  ItemsFile file;
  Transaction edit(file.db());
  QVERIFY(!edit.Run([&] {
    const bool failed = !file.db().SQLExecute("INSERT INTO nowhere VALUES(1)");
    file.db().SQLExecute("INSERT INTO items(name) VALUES('later')");
    return edit.Step("walk", !failed);
  }));
  QCOMPARE(edit.FailedStep(), QString("walk"));
  QCOMPARE(edit.Cause(), QString("no such table: nowhere"));
  QCOMPARE(file.db().ErrorMessage(), edit.Cause());
}

// With a cache of a few pages, SQLite writes changed pages into the file
// before the commit (their first versions are in the journal by then). The
// disk then fills: SQLite ends the transaction but leaves the file as it
// was half way, beside a hot journal. The edit reports once the file is
// whole again, and no journal is left beside it.
void TransactionTest::aFullDiskAfterPagesWentToTheFileLeavesItWhole() {
  FullDisk disk;
  ItemsFile file;
  fillWithRows(file.db());
  QVERIFY(file.db().SQLExecute("PRAGMA cache_size=2"));
  const QStringList before = file.stored();
  Transaction edit(file.db());
  QVERIFY(!edit.Run([&] {
    if (!edit.Execute("grow", kChangeAndGrow) || !edit.Execute("again", "UPDATE items SET name=name||'y'")) return false;
    FullDisk::Fill();
    return edit.Execute("more", kChangeAndGrow);
  }));
  QVERIFY(FullDisk::RefusedWrites() > 0);
  QCOMPARE(edit.FailedStep(), QString("more"));
  QCOMPARE(edit.Cause(), FullDisk::Message());
  const DatabaseInspection::FileAlone alone = DatabaseInspection::readFileAlone(file.file());
  QCOMPARE(alone.integrity, QString("ok"));
  QCOMPARE(alone.dump, before);
  QVERIFY(!QFileInfo::exists(file.journal()));
}

ZOB_REGISTER_TEST(TransactionTest)

#include "tst_Transaction.moc"
