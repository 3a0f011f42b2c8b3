#include "SelectionTestSupport.h"
#include "elements/rbClass.h"
#include "model/rbConstant.h"
#include "platform/SharedExceptions.h"
#include "support/sqlite/StatementFailure.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QtTest>

using namespace SelectionTestSupport;

namespace {

const QStringList kWholeSource = {
    "Class Alpha: Go(), kMax", "Class beta: Run(), Size", "Class Empty", "Class Util.Zeta: Spin()",
    "Module Tools: Help(), Colors", "Folder Res",
};

}  // namespace

class ElementSetLoadingTest : public QObject {
  Q_OBJECT

 private slots:
  void contentsModes_data();
  void contentsModes();
  void constantInstancesArrive();
  void progressBar_data();
  void progressBar();
  void failedQueryRaisesWithItsCause_data();
  void failedQueryRaisesWithItsCause();
  void queryTails();
};

void ElementSetLoadingTest::contentsModes_data() {
  QTest::addColumn<qint64>("docSetID");
  QTest::addColumn<qint64>("mode");
  QTest::addColumn<QStringList>("expected");

  // Classes in full-name order without regard to case (beta after Alpha,
  // Empty after beta); the menu row is never an element; source 2 stays out.
  QTest::newRow("whole source") << qint64(9) << qint64(zobElementSet::AllOfSource) << kWholeSource;
  QTest::newRow("set 0 taken is the whole source") << qint64(0) << qint64(zobElementSet::InDocSet) << kWholeSource;
  QTest::newRow("set 0 left out is the whole source")
      << qint64(0) << qint64(zobElementSet::NotInDocSet) << kWholeSource;
  // beta has a member row but no element row: it is not taken.
  QTest::newRow("taken") << qint64(9) << qint64(zobElementSet::InDocSet)
                         << QStringList{"Class Alpha: kMax", "Class Empty", "Module Tools: Help(), Colors", "Folder Res"};
  // A taken element appears with its members not taken; one whose members
  // are all taken (Tools) or that has none (Empty, Res) does not. An element
  // not taken appears without the members that have rows (beta's Run).
  QTest::newRow("left out") << qint64(9) << qint64(zobElementSet::NotInDocSet)
                            << QStringList{"Class Alpha: Go()", "Class beta: Size", "Class Util.Zeta: Spin()"};
  QTest::newRow("another set taken") << qint64(10) << qint64(zobElementSet::InDocSet)
                                     << QStringList{"Class beta: Run(), Size"};
  QTest::newRow("another set left out")
      << qint64(10) << qint64(zobElementSet::NotInDocSet)
      << QStringList{"Class Alpha: Go(), kMax", "Class Empty", "Class Util.Zeta: Spin()", "Module Tools: Help(), Colors",
                     "Folder Res"};
}

void ElementSetLoadingTest::contentsModes() {
  QFETCH(qint64, docSetID);
  QFETCH(qint64, mode);
  QFETCH(QStringList, expected);
  TestDatabase db;
  seedContents(db.db());

  const auto set = zobElementSet::Load(&db.db(), 1, docSetID, zobElementSet::eContentsMode(mode), false);
  QCOMPARE(describe(*set), expected);
  // Every mode holds the source's info-module pages.
  QCOMPARE(set->CountInfoModuleDocs(), 1);
  QCOMPARE(set->GetInfoModuleDoc(1)->Name(), QString("Intro"));
}

void ElementSetLoadingTest::constantInstancesArrive() {
  TestDatabase db;
  seedContents(db.db());
  const auto set = zobElementSet::Load(&db.db(), 1, 0, zobElementSet::AllOfSource, false);
  const auto alpha = set->GetClass("alpha");
  QVERIFY(alpha);
  QCOMPARE(alpha->CountConstants(), 1);
  QCOMPARE(alpha->GetConstant(1)->CountInstances(), 1);
}

void ElementSetLoadingTest::progressBar_data() {
  QTest::addColumn<int>("elements");
  QTest::addColumn<QStringList>("expected");

  const QStringList shown = {"value 0", "maximum 0", "visible", "redraw"};
  const QStringList hidden = {"hidden", "redraw"};
  QTest::newRow("empty source") << 0 << shown + QStringList{"value 0", "maximum -1", "redraw"} + hidden;
  QTest::newRow("nine elements") << 9 << shown + QStringList{"value 0", "maximum 8", "redraw"} + hidden;
  // The value moves on every tenth element row, not on each.
  QTest::newRow("23 elements") << 23
                               << shown + QStringList{"value 0", "maximum 22", "redraw", "value 10", "redraw",
                                                      "value 20", "redraw"} +
                                      hidden;
}

void ElementSetLoadingTest::progressBar() {
  QFETCH(int, elements);
  QFETCH(QStringList, expected);
  TestDatabase db;
  execute(db.db(), {"INSERT INTO sources(id, name) VALUES (3, 'Many.xojo_project')"});
  for (int i = 0; i < elements; ++i)
    execute(db.db(), {QString("INSERT INTO elements(sourceID, type, name, namespace) VALUES (3, 1, 'C%1', '')").arg(i)});

  RecordingBar bar;
  const auto set = zobElementSet::Load(&db.db(), 3, 0, zobElementSet::AllOfSource, false);
  QCOMPARE(set->CountClasses(), elements);
  QCOMPARE(bar.calls, expected);
}

void ElementSetLoadingTest::failedQueryRaisesWithItsCause_data() {
  QTest::addColumn<QString>("table");
  QTest::addColumn<bool>("carriesCause");

  QTest::newRow("element query") << "elements" << true;
  QTest::newRow("member query") << "subelements" << true;
  QTest::newRow("instance query") << "constantInstances" << true;
  QTest::newRow("page query") << "sourceInfoModuleDocs" << false;
}

// A failed read never gives a set short of elements or members that a later
// save would write back over the stored selection: the load raises, with the
// database's message where the load itself runs the query, and the bar is
// hidden.
void ElementSetLoadingTest::failedQueryRaisesWithItsCause() {
  QFETCH(QString, table);
  QFETCH(bool, carriesCause);
  TestDatabase db;
  seedContents(db.db());
  RecordingBar bar;
  auto failure = StatementFailure::readFrom(table);
  failure.attach(db.db());

  QString message = "none raised";
  try {
    zobElementSet::Load(&db.db(), 1, 0, zobElementSet::AllOfSource, false);
  } catch (const DatabaseOperationFailedException& e) {
    message = e.Message();
  }
  QVERIFY(failure.refusals() > 0);
  QVERIFY(message != "none raised");
  if (carriesCause) {
    QVERIFY(!message.isEmpty());
    QCOMPARE(message, db->ErrorMessage());
  }
  QCOMPARE(bar.calls.mid(bar.calls.size() - 2), (QStringList{"hidden", "redraw"}));
}

void ElementSetLoadingTest::queryTails() {
  const zobElementSet set;
  QCOMPARE(set.GetElementsSQLEnd(4, 0, zobElementSet::InDocSet),
           QString(" WHERE elements.sourceID=4 ORDER BY elementFullName collate nocase ASC, elements.id ASC"));
  QCOMPARE(set.GetElementsSQLEnd(4, 7, zobElementSet::InDocSet),
           QString(" LEFT JOIN docSetElements ON elements.id = docSetElements.elementID AND elements.sourceID = "
                   "docSetElements.sourceID WHERE elements.sourceID=4 AND docSetID=7 ORDER BY elementFullName "
                   "collate nocase ASC, elements.id ASC"));
  QCOMPARE(set.GetSubElementsSQLEnd(4, 12, 0, zobElementSet::NotInDocSet),
           QString(" LEFT JOIN elements ON subElements.elementID = elements.id  WHERE subelements.sourceID=4  AND "
                   "subelements.elementID=12"));
  QCOMPARE(set.GetSubElementsSQLEnd(4, 12, 7, zobElementSet::NotInDocSet),
           QString(" LEFT JOIN elements ON subElements.elementID = elements.id  LEFT JOIN docSetSubElements ON "
                   "docSetID=7 AND subelements.id = docSetSubElements.subElementID AND subelements.elementID = "
                   "docSetSubElements.elementID AND subelements.sourceID = docSetSubElements.sourceID WHERE "
                   "subelements.sourceID=4  AND subelements.elementID=12 AND docSetID IS NULL "));
}

ZOB_REGISTER_TEST(ElementSetLoadingTest)
#include "tst_ElementSetLoading.moc"
