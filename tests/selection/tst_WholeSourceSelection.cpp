#include "SelectionTestSupport.h"
#include "platform/SharedExceptions.h"
#include "selection/WholeSourceSelection.h"
#include "support/sqlite/DatabaseInspection.h"
#include "support/sqlite/StatementFailure.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QtTest>
#include <functional>

using namespace SelectionTestSupport;

namespace {

// Rows that put the load's choices to the test: every element kind, menus
// and unknown codes, a folder with member rows, full names equal but for
// case, a NULL namespace, names beyond ASCII, every member kind with ids
// against the kinds' order, notes, unknown member codes, and members that
// cross between sources or name no element.
void seedAwkwardRows(SQLiteDatabase& db) {
  execute(db, {
      "INSERT INTO sources(id, name) VALUES (1, 'Awkward.xojo_project'), (2, 'Other.xojo_project')",
      "INSERT INTO elements(id, sourceID, type, name, namespace) VALUES"
      " (1, 1, 1, 'beta', ''), (2, 1, 1, 'Beta', ''), (3, 1, 1, 'alpha', NULL), (4, 1, 1, 'Zed', 'a'),"
      " (5, 1, 1, 'Ärger', ''), (6, 1, 1, 'apfel', ''), (7, 1, 1, 'a_b', ''), (8, 1, 1, 'aB', ''),"
      " (9, 1, 2, 'IFace', ''), (10, 1, 3, 'Mod', ''), (11, 1, 4, 'Win', ''), (12, 1, 5, 'Menu', ''),"
      " (13, 1, 6, 'Cont', ''), (14, 1, 7, 'Folder', ''), (15, 1, 8, 'Page', ''), (16, 1, 9, 'Dialog', ''),"
      " (17, 1, 10, 'WebCont', ''), (18, 1, 0, 'Zero', ''), (19, 1, 11, 'Eleven', ''), (20, 1, NULL, 'None', ''),"
      " (21, 2, 1, 'Elsewhere', ''), (22, 1, 1, 'BETA', '')",
      // Element 1 holds one member of every kind, ids falling as the kinds'
      // order rises, and a note and unknown codes between them.
      "INSERT INTO subelements(id, sourceID, elementID, type, name) VALUES"
      " (140, 1, 1, 4, 'm'), (139, 1, 1, 5, 'ed'), (138, 1, 1, 2, 'eh'), (137, 1, 1, 3, 'mh'),"
      " (136, 1, 1, 11, 'cp'), (135, 1, 1, 1, 'k'), (134, 1, 1, 10, 'dd'), (133, 1, 1, 15, 'en'),"
      " (132, 1, 1, 6, 'p'), (131, 1, 1, 14, 'st'), (130, 1, 1, 8, 'em'), (129, 1, 1, 12, 'xp'),"
      " (128, 1, 1, 9, 'sm'), (127, 1, 1, 13, 'sp'), (126, 1, 1, 7, 'note'), (125, 1, 1, 16, 'odd'),"
      " (124, 1, 1, 0, 'zero'), (123, 1, 1, 4, 'm2'), (150, 1, 1, 4, 'm3')",
      "INSERT INTO subelements(id, sourceID, elementID, type, name) VALUES"
      " (201, 1, 2, 6, 'p'), (202, 1, 22, 4, 'Run'), (203, 1, 14, 4, 'inFolder'), (204, 1, 12, 3, 'onMenu'),"
      " (205, 1, 18, 4, 'onZero'), (206, 1, 21, 4, 'toOtherSource'), (207, 2, 3, 4, 'fromOtherSource'),"
      " (208, 1, 999, 4, 'toNothing'), (209, 1, 10, 4, 'Help'), (210, 1, 11, 2, 'Open'), (211, 1, 15, 4, 'Show'),"
      " (212, 1, 16, 6, 'Title'), (213, 1, 17, 4, 'Draw'), (214, 1, 13, 4, 'Paint'), (215, 1, 9, 4, 'Need')",
  });
}

// Everything the database holds after the selection is written, in a
// transaction that is then undone so the next write starts from the same
// rows and the same id sequences.
QStringList contentsAfter(zobDatabase& db, const std::function<bool()>& write) {
  if (!db.BeginTransaction()) return {"no transaction"};
  const bool written = write();
  QStringList contents = DatabaseInspection::dump(db);
  contents.prepend(written ? "written" : "not written");
  db.Rollback();
  return contents;
}

qint64 countRows(SQLiteDatabase& db, const QString& table) {
  return db.SQLSelect("SELECT COUNT(*) AS n FROM " + table)->Int64Column("n");
}

}  // namespace

class WholeSourceSelectionTest : public QObject {
  Q_OBJECT

 private slots:
  void sameRowsAsLoadThenWrite_data();
  void sameRowsAsLoadThenWrite();
  void failedReadsAndWrites();
};

void WholeSourceSelectionTest::sameRowsAsLoadThenWrite_data() {
  QTest::addColumn<QString>("project");  // empty: the hand-written rows
  QTest::newRow("awkward rows") << QString();
  for (const char* name : {"SampleProject", "DocumentedProject", "DeclarationForms", "TwinMembers", "AwkwardNames",
                           "NestedModules", "ShapeLibrary", "HostileTexts", "NotesProject", "CurrentIDEProject"})
    QTest::newRow(name) << QString(name);
}

// The whole database after each way of writing, so ids, columns, order and
// the id sequences are all compared, and nothing else may differ.
void WholeSourceSelectionTest::sameRowsAsLoadThenWrite() {
  QFETCH(QString, project);
  TestDatabase db;
  qint64 source = 1;
  if (project.isEmpty()) {
    seedAwkwardRows(db.db());
  } else {
    source = storeFixtureProject(db.db(), project);
  }
  // Another set already holding a selection, so the new rows' ids start
  // past it.
  const qint64 earlier = addDocSet(db.db(), "Earlier");
  selectWholeSource(db.db(), source, earlier);
  const qint64 docSet = addDocSet(db.db(), "Manual");

  const QStringList loaded = contentsAfter(db.db(), [&] {
    const auto whole = zobElementSet::Load(&db.db(), source, docSet, zobElementSet::AllOfSource, false);
    return whole->CreateDocSetContentsInDB(&db.db(), source, docSet);
  });
  const QStringList direct =
      contentsAfter(db.db(), [&] { return CreateWholeSourceSelectionInDB(&db.db(), source, docSet); });
  QCOMPARE(direct.first(), QString("written"));
  QCOMPARE(direct, loaded);
  // Not an empty source: the earlier set's rows are there to compare.
  QVERIFY(countRows(db.db(), "docSetElements") > 0);
  QVERIFY(countRows(db.db(), "docSetSubElements") > 0);
}

// A refused insert into either table answers False, and the caller's
// transaction then takes back whatever was written; a refused read raises,
// as the load does, so the window reports the two apart.
void WholeSourceSelectionTest::failedReadsAndWrites() {
  TestDatabase db;
  seedAwkwardRows(db.db());
  const qint64 docSet = addDocSet(db.db(), "Manual");
  for (const QString table : {"docSetElements", "docSetSubElements"}) {
    const QStringList before = DatabaseInspection::dump(db.db());
    StatementFailure failure = StatementFailure::insertInto(table);
    failure.attach(db.db());
    QVERIFY(db->BeginTransaction());
    QVERIFY2(!CreateWholeSourceSelectionInDB(&db.db(), 1, docSet), qPrintable(table));
    QVERIFY(db->Rollback());
    QCOMPARE(DatabaseInspection::dump(db.db()), before);
  }
  for (const QString table : {"elements", "subelements"}) {
    StatementFailure failure = StatementFailure::readFrom(table);
    failure.attach(db.db());
    QVERIFY_THROWS_EXCEPTION(DatabaseOperationFailedException, CreateWholeSourceSelectionInDB(&db.db(), 1, docSet));
  }
  QCOMPARE(countRows(db.db(), "docSetElements"), 0);
  QVERIFY(!CreateWholeSourceSelectionInDB(nullptr, 1, docSet));
}

ZOB_REGISTER_TEST(WholeSourceSelectionTest)
#include "tst_WholeSourceSelection.moc"
