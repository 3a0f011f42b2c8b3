#include "support/TestRegistry.h"
#include "FailureRule.h"
#include "RescanFixture.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "database/zobDatabase.h"
#include "support/sqlite/DatabaseInspection.h"
#include "support/TestDatabase.h"

#include <QtTest>
#include <sqlite3.h>

using namespace RescanFixture;

namespace {

qint64 count(SQLiteDatabase& db, const QString& sql) {
  RowSetRef rows = db.SQLSelect(sql);
  return rows && !rows->AtEnd() ? rows->Int64Column("n") : -1;
}

}  // namespace

class ApplyChangesTest : public QObject {
  Q_OBJECT

 private slots:
  void roundTrip();
  void failureLeavesEveryTableAsItWas_data();
  void failureLeavesEveryTableAsItWas();
  void walkGoesOnAfterAFailedWrite();
  void removedMembersGoThroughTheirOwnElementRow();
  void unusableArgumentsWriteNothing();
};

// Storing version 1 and then the changes to version 2 gives what storing
// version 2 at once gives, and nothing is left to change.
void ApplyChangesTest::roundTrip() {
  TestDatabase rescanned;
  const qint64 source = addSource(rescanned.db());
  store(rescanned.db(), source, *read("v1"));
  const auto version2 = read("v2");
  store(rescanned.db(), source, *version2);

  rescanned.reopen();  // what was committed
  const auto again = rescanned->BuildChangeList(source, read("v2").get());
  QVERIFY(again);
  QCOMPARE(describe(*again), QStringList{});

  TestDatabase fresh;
  store(fresh.db(), addSource(fresh.db()), *read("v2"));
  QCOMPARE(normalisedDump(rescanned.db()), normalisedDump(fresh.db()));
}

void ApplyChangesTest::failureLeavesEveryTableAsItWas_data() {
  QTest::addColumn<FailureRule>("failure");
  // Version 1 to 2 inserts, updates and deletes in every table the change
  // application writes; each row makes one kind of write fail.
  QTest::newRow("element insert") << FailureRule{SQLITE_INSERT, "elements", 0};
  QTest::newRow("second member insert") << FailureRule{SQLITE_INSERT, "subelements", 2};
  QTest::newRow("constant instance insert") << FailureRule{SQLITE_INSERT, "constantInstances", 0};
  QTest::newRow("element row update") << FailureRule::updateOf("elements");
  QTest::newRow("member row update") << FailureRule::updateOf("subelements");
  QTest::newRow("element delete") << FailureRule::deleteFrom("elements");
  QTest::newRow("member delete") << FailureRule::deleteFrom("subelements", 2);
  QTest::newRow("constant instances replaced") << FailureRule::deleteFrom("constantInstances", 2);
  QTest::newRow("pages deleted (raised)") << FailureRule::deleteFrom("sourceInfoModuleDocs");
  QTest::newRow("page insert (raised)") << FailureRule{SQLITE_INSERT, "sourceInfoModuleDocs", 2};
}

void ApplyChangesTest::failureLeavesEveryTableAsItWas() {
  QFETCH(FailureRule, failure);
  TestDatabase db;
  const qint64 source = addSource(db.db());
  store(db.db(), source, *read("v1"));
  const auto project = read("v2");
  const auto changes = db->BuildChangeList(source, project.get());
  const QStringList before = DatabaseInspection::dump(db.db());

  QVERIFY(db->BeginTransaction());
  {
    auto rule = failure.make();
    rule.attach(db.db());
    QVERIFY(!db->ProcessChanges(source, project.get(), changes.get()));
    QVERIFY(rule.refusals() > 0);
  }
  QVERIFY(db->Rollback());  // the transaction was still open: the caller's to end
  QCOMPARE(DatabaseInspection::dump(db.db()), before);
}

// A failed write makes the result False but does not stop the walk: the
// changes after it are still written, for the caller's rollback to undo.
void ApplyChangesTest::walkGoesOnAfterAFailedWrite() {
  TestDatabase db;
  const qint64 source = addSource(db.db());
  store(db.db(), source, *read("v1"));
  const auto project = read("v2");
  const auto changes = db->BuildChangeList(source, project.get());
  // Shape's modified Draw() finds no row any more; Utils comes after Shape.
  QVERIFY(db->SQLExecute("DELETE FROM subelements WHERE name = 'Draw' AND elementID ="
                         " (SELECT id FROM elements WHERE name = 'Shape')"));

  QVERIFY(db->BeginTransaction());
  QVERIFY(!db->ProcessChanges(source, project.get(), changes.get()));
  QCOMPARE(count(db.db(), "SELECT COUNT(*) AS n FROM elements WHERE name = 'Utils'"), 1);
  QVERIFY(db->Rollback());
}

// An element whose stored rows are not matched one to one (here: stored
// twice) still loses its removed members, deleted under their own element
// row rather than under the unmatched project element's id 0.
void ApplyChangesTest::removedMembersGoThroughTheirOwnElementRow() {
  TestDatabase db;
  const qint64 source = addSource(db.db());
  store(db.db(), source, *read("v1"));
  QVERIFY(db->SQLExecute("INSERT INTO elements (sourceID, type, name, objID) SELECT sourceID, type, name, objID"
                         " FROM elements WHERE name = 'Shape'"));
  const qint64 copy = db->LastRowID();
  for (const char* name : {"Ghost1", "Ghost2"})
    QVERIFY(db->SQLExecute("INSERT INTO subelements (sourceID, elementID, type, name) VALUES (" +
                           QString::number(source) + ", " + QString::number(copy) + ", 6, '" + name + "')"));
  const qint64 membersBefore = count(db.db(), "SELECT COUNT(*) AS n FROM subelements");

  const auto project = read("v1");
  const auto changes = db->BuildChangeList(source, project.get());
  QVERIFY(db->BeginTransaction());
  QVERIFY(db->ProcessChanges(source, project.get(), changes.get()));
  QVERIFY(db->Commit());

  QCOMPARE(count(db.db(), "SELECT COUNT(*) AS n FROM subelements WHERE name LIKE 'Ghost%'"), 0);
  QCOMPARE(count(db.db(), "SELECT COUNT(*) AS n FROM subelements"), membersBefore - 2);
}

void ApplyChangesTest::unusableArgumentsWriteNothing() {
  TestDatabase db;
  const qint64 source = addSource(db.db());
  const auto project = read("v1");
  const auto changes = db->BuildChangeList(source, project.get());
  const QStringList before = DatabaseInspection::dump(db.db());
  QVERIFY(db->ProcessChanges(0, project.get(), changes.get()));
  QVERIFY(db->ProcessChanges(source, nullptr, changes.get()));
  QVERIFY(db->ProcessChanges(source, project.get(), nullptr));
  QCOMPARE(DatabaseInspection::dump(db.db()), before);
}

ZOB_REGISTER_TEST(ApplyChangesTest)

#include "tst_ApplyChanges.moc"
