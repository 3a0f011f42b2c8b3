#include "SelectionTestSupport.h"
#include "selection/FilterKeys.h"
#include "selection/SelectionStores.h"
#include "selection/zobDocSetOptions.h"
#include "selection/zobFilter.h"
#include "support/sqlite/DatabaseInspection.h"
#include "support/sqlite/StatementFailure.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QtTest>
#include <functional>
#include <sqlite3.h>

using namespace SelectionTestSupport;

namespace {

struct StatementKind {
  int action;
  QString target;
};

// For each kind of statement the store runs, makes its 1st, 2nd, ...
// statement fail in turn until a run fails none: every run with a failure
// must answer False and leave every row as it was. Each kind must fail at
// least once, so a kind the store never runs shows up.
void sweep(TestDatabase& db, const QList<StatementKind>& kinds, const std::function<bool()>& store) {
  for (const StatementKind& kind : kinds) {
    int failedRuns = 0;
    for (int occurrence = 1;; ++occurrence) {
      const QStringList before = DatabaseInspection::dump(db.db());
      StatementFailure failure(kind.action, kind.target, occurrence);
      failure.attach(db.db());
      const bool stored = store();
      if (failure.refusals() == 0) {
        QVERIFY2(stored, qPrintable(kind.target));
        break;
      }
      ++failedRuns;
      const QString where = kind.target + " #" + QString::number(occurrence);
      QVERIFY2(!stored, qPrintable(where));
      QVERIFY2(DatabaseInspection::dump(db.db()) == before, qPrintable(where));
    }
    QVERIFY2(failedRuns > 0, qPrintable(kind.target));
  }
}

qint64 countRows(SQLiteDatabase& db, const QString& table) {
  return db.SQLSelect("SELECT COUNT(*) AS n FROM " + table)->Int64Column("n");
}

}  // namespace

class StoresTest : public QObject {
  Q_OBJECT

 private slots:
  void selectionRowsAndAFailedElement();
  void selectionStoreFailures();
  void filterStoreFailures();
  void optionsStoreFailures();
};

void StoresTest::selectionRowsAndAFailedElement() {
  TestDatabase db;
  seedContents(db.db());
  execute(db.db(), {"DELETE FROM docSetElements", "DELETE FROM docSetSubElements"});
  QVERIFY(zobElementSet().CreateDocSetContentsInDB(&db.db(), 1, 9));
  QCOMPARE(countRows(db.db(), "docSetElements"), 0);

  const auto whole = zobElementSet::Load(&db.db(), 1, 0, zobElementSet::AllOfSource, false);
  QVERIFY(whole->CreateDocSetContentsInDB(&db.db(), 1, 9));
  RowSetRef elements = db->SQLSelect("SELECT docSetID, sourceID, elementID, type FROM docSetElements ORDER BY id");
  QStringList written;
  for (; !elements->AtEnd(); elements->MoveNext())
    written.append(QString("%1 %2 %3 %4").arg(elements->Int64Column("docSetID")).arg(elements->Int64Column("sourceID"))
                       .arg(elements->Int64Column("elementID")).arg(elements->Int64Column("type")));
  // Alpha, beta, Empty (no member rows), Util.Zeta, Tools, the folder Res.
  QCOMPARE(written, (QStringList{"9 1 2 1", "9 1 1 1", "9 1 7 1", "9 1 3 1", "9 1 4 3", "9 1 5 7"}));
  QCOMPARE(countRows(db.db(), "docSetSubElements"), 7);
  QCOMPARE(db->SQLSelect("SELECT elementID, type FROM docSetSubElements WHERE subElementID=42")->Int64Column("type"), 15);

  // An element whose row fails is written without its members; the others
  // are written and the answer is False.
  execute(db.db(), {"DELETE FROM docSetElements", "DELETE FROM docSetSubElements"});
  {
    auto failure = StatementFailure::insertInto("docSetElements", 1);
    failure.attach(db.db());
    QVERIFY(!whole->CreateDocSetContentsInDB(&db.db(), 1, 9));
  }
  QCOMPARE(countRows(db.db(), "docSetElements"), 5);
  QCOMPARE(countRows(db.db(), "docSetSubElements"), 5);  // Alpha's two members are missing
  QCOMPARE(countRows(db.db(), "docSetSubElements WHERE elementID=2"), 0);
}

void StoresTest::selectionStoreFailures() {
  TestDatabase db;
  seedContents(db.db());
  const auto whole = zobElementSet::Load(&db.db(), 1, 0, zobElementSet::AllOfSource, false);
  sweep(db,
        {{SQLITE_TRANSACTION, "BEGIN"}, {SQLITE_DELETE, "docSetElements"}, {SQLITE_DELETE, "docSetSubElements"},
         {SQLITE_INSERT, "docSetElements"}, {SQLITE_INSERT, "docSetSubElements"}, {SQLITE_TRANSACTION, "COMMIT"}},
        [&] { return StoreDocSetSelection(&db.db(), 1, 9, *whole); });
  // The stored selection is the whole source now; set 10's rows stay.
  QVERIFY(zobElementSet::Load(&db.db(), 1, 9, zobElementSet::InDocSet, false)->CompareContentsBySignature(whole.get()));
  QCOMPARE(countRows(db.db(), "docSetElements WHERE docSetID=10"), 1);
}

void StoresTest::filterStoreFailures() {
  TestDatabase db;
  execute(db.db(), {"INSERT INTO filters(id, name) VALUES (4, 'Stored'), (5, 'Other')",
                    "INSERT INTO filterSettings(filterID, name, value) VALUES (4, 'zobFC_Class', 3), (5, 'zobFC_Int', 1)"});
  zobFilter filter(4, "Stored");
  for (const QString& key : FilterKeys::CompleteFilterKeys().mid(0, 5)) filter.AddComponent(key, 1);
  sweep(db,
        {{SQLITE_TRANSACTION, "BEGIN"}, {SQLITE_DELETE, "filterSettings"}, {SQLITE_INSERT, "filterSettings"},
         {SQLITE_TRANSACTION, "COMMIT"}},
        [&] { return StoreFilterSettings(&db.db(), filter); });
  QCOMPARE(countRows(db.db(), "filterSettings WHERE filterID=4"), 5);
}

void StoresTest::optionsStoreFailures() {
  TestDatabase db;
  execute(db.db(), {"INSERT INTO docSets(id, name) VALUES (3, 'Manual'), (4, 'Other')",
                    "INSERT INTO docSetOptions(docSetID, name, value) VALUES (3, 'style', 'Old'), (4, 'style', 'Kept')"});
  zobDocSetOptions options;
  options.AddOption(zobDocSetOptions::kTemplateSet, "Default");
  options.AddOption(zobDocSetOptions::kStyle, "Plain");
  sweep(db,
        {{SQLITE_TRANSACTION, "BEGIN"}, {SQLITE_DELETE, "docSetOptions"}, {SQLITE_INSERT, "docSetOptions"},
         {SQLITE_UPDATE, "docSets"}, {SQLITE_TRANSACTION, "COMMIT"}},
        [&] { return StoreDocSetOptions(&db.db(), 3, options, true); });
  QCOMPARE(zobDocSetOptions(&db.db(), 3).GetOption("style"), QString("Plain"));
  QCOMPARE(db->SQLSelect("SELECT needsExport FROM docSets WHERE id=3")->Int64Column("needsExport"), 1);
}

ZOB_REGISTER_TEST(StoresTest)
#include "tst_Stores.moc"
