#include "support/TestRegistry.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "platform/sqlite/Transaction.h"
#include "support/sqlite/DatabaseInspection.h"
#include "support/sqlite/FullDisk.h"
#include "support/sqlite/StatementFault.h"

#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <new>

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

ZOB_REGISTER_TEST(TransactionTest)

#include "tst_Transaction.moc"
