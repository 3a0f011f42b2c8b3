// The stored names of sources, filters and documentation sets: which row a
// look-up and a rename reach, a name written exactly as typed, and the
// step a failed rename reports.

#include "support/TestRegistry.h"
#include "SeededDatabase.h"
#include "database/ItemNames.h"
#include "platform/sqlite/Transaction.h"
#include "support/sqlite/StatementFailure.h"

#include <QtTest>

namespace {

// Every stored name of the three tables, as "table id name".
QStringList allNames(SQLiteDatabase& db) {
  QStringList names;
  for (const QString table : {"sources", "filters", "docSets"}) {
    RowSetRef rows = db.SQLSelect("SELECT id, name FROM " + table + " ORDER BY id");
    for (; rows && !rows->AtEnd(); rows->MoveNext())
      names << table + ' ' + rows->TextColumn("id") + ' ' + rows->TextColumn("name");
  }
  return names;
}

}  // namespace

Q_DECLARE_METATYPE(ItemNames::Kind)

class ItemNamesTest : public QObject {
  Q_OBJECT

 private slots:
  void renameReachesOneRow_data() {
    QTest::addColumn<ItemNames::Kind>("kind");
    QTest::addColumn<QString>("table");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("before");
    QTest::newRow("source") << ItemNames::Kind::Source << "sources" << qint64(2) << "Two.xojo_project";
    QTest::newRow("filter") << ItemNames::Kind::Filter << "filters" << qint64(42) << "Public only";
    QTest::newRow("documentation set") << ItemNames::Kind::DocSet << "docSets" << qint64(61) << "Manual";
  }
  // A look-up finds the row of its own table; a rename changes that name
  // alone and stores quotes, a semicolon and non-ASCII text as typed.
  void renameReachesOneRow() {
    QFETCH(ItemNames::Kind, kind);
    QFETCH(QString, table);
    QFETCH(qint64, id);
    QFETCH(QString, before);
    SeededDatabase db;
    QCOMPARE(ItemNames::StoredName(db.db(), kind, id), std::optional<QString>(before));
    QCOMPARE(ItemNames::StoredName(db.db(), kind, 999), std::nullopt);

    const QString typed = QStringLiteral("O'Brien \"Ü\"; DROP TABLE %1 --").arg(table);
    QStringList expected = allNames(db.db());
    const int at = expected.indexOf(table + ' ' + QString::number(id) + ' ' + before);
    QVERIFY(at >= 0);
    expected[at] = table + ' ' + QString::number(id) + ' ' + typed;
    QCOMPARE(ItemNames::Rename(db.db(), kind, id, typed), PreparedWrite::Done);
    QCOMPARE(allNames(db.db()), expected);
    QCOMPARE(ItemNames::StoredName(db.db(), kind, id), std::optional<QString>(typed));
  }

  void failedStepIsNamed_data() {
    QTest::addColumn<int>("failingCompile");  // of the update; 0 for none
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("failedStep");
    QTest::newRow("written") << 0 << int(PreparedWrite::Done) << "";
    QTest::newRow("not prepared") << 1 << int(PreparedWrite::NotPrepared) << "ps";
    QTest::newRow("not run") << 2 << int(PreparedWrite::NotRun) << "u";
  }
  // The making and the run of the statement fail as steps of their own,
  // and a failed one leaves the name as it was.
  void failedStepIsNamed() {
    QFETCH(int, failingCompile);
    QFETCH(int, outcome);
    QFETCH(QString, failedStep);
    SeededDatabase db;
    PreparedWrite written = PreparedWrite::Done;
    Transaction edit(db.db());
    bool renamed = false;
    {
      // The refusal counts every compile of an update of filters; none
      // when it never comes.
      StatementFailure failure = StatementFailure::updateOf("filters", failingCompile > 0 ? failingCompile : 99);
      failure.attach(db.db());
      renamed = edit.Run([&] {
        written = ItemNames::Rename(db.db(), ItemNames::Kind::Filter, 41, "Renamed");
        return StepPreparedWrite(edit, "ps", "u", written);
      });
    }
    QCOMPARE(int(written), outcome);
    QCOMPARE(renamed, failedStep.isEmpty());
    QCOMPARE(edit.FailedStep(), failedStep);
    QCOMPARE(ItemNames::StoredName(db.db(), ItemNames::Kind::Filter, 41),
             std::optional<QString>(renamed ? "Renamed" : "Everything"));
  }
};

ZOB_REGISTER_TEST(ItemNamesTest)
#include "tst_ItemNames.moc"
