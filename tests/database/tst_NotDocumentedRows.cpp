#include "support/TestRegistry.h"
#include "RescanFixture.h"
#include "database/DB_Routines.h"
#include "database/zobDatabase.h"
#include "elements/zobInfoModuleDoc.h"
#include "model/NotDocumentedItem.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QtTest>

using namespace RescanFixture;

namespace {

const QString kManifest = QStringLiteral("Rescan.xojo_project");
const QString kInfoLine = QStringLiteral("Module=zob_Info;zob_Info.xojo_code;&h0000000000001007;&h0000000000000000;false");
const QString kGhostLine = QStringLiteral("Class=Ghost;Ghost.xojo_code;&h0000000000001008;&h0000000000000000;false");
const QString kSalesLine = QStringLiteral("Report=Sales;Sales.xojo_report;&h0000000000001009;&h0000000000001004;false");

// Version 1 with manifest lines added after the info module's.
Edits WithLines(const QStringList& lines) { return {{kManifest, kInfoLine, kInfoLine + u'\n' + lines.join(u'\n')}}; }

const Edits kStored = WithLines({kGhostLine, kSalesLine});

QStringList StoredRows(zobDatabase& db) {
  QStringList rows;
  RowSetRef set = db.SQLSelect("SELECT type, name, contents FROM sourceInfoModuleDocs ORDER BY id");
  for (; set && !set->AtEnd(); set->MoveNext())
    rows.append(set->TextColumn("type") + u'|' + set->TextColumn("name") + u'|' + set->TextColumn("contents"));
  return rows;
}

}  // namespace

// The items not documented stored with the source as rows of the info
// module's table, and how a rescan compares the list with them.
class NotDocumentedRowsTest : public QObject {
  Q_OBJECT

 private slots:
  void storedBesideThePages();
  void rescanReportsWhatDiffers_data();
  void rescanReportsWhatDiffers();
  void pageChangesKeepTheList();
  void firstRescanOfAnOlderDatabase();
};

// One row per item, type 100, after the pages; the pages' loader and the
// change list of an unchanged rescan do not see them.
void NotDocumentedRowsTest::storedBesideThePages() {
  TestDatabase db;
  const qint64 source = addSource(db.db());
  store(db.db(), source, *read("v1", kStored));
  QCOMPARE(StoredRows(db.db()), QStringList({"7|zob_Fields|Version=1.0\nAuthor=The Rescan Team", "7|Overview|A library of shapes.",
                                             "7|Credits|Everyone who drew a shape.", "100|Ghost|Class;file missing",
                                             "100|Util.Sales|Report;item kind not read"}));
  QStringList pages;
  for (const zobInfoModuleDoc& doc : DB_Routines::LoadInfoModuleDocs(&db.db(), source)) pages.append(doc.Name());
  QCOMPARE(pages, QStringList({"Credits", "Overview", "zob_Fields"}));

  const auto again = db->BuildChangeList(source, read("v1", kStored).get());
  QVERIFY(!again->HasChanges());
  QCOMPARE(describe(*again), QStringList());
}

void NotDocumentedRowsTest::rescanReportsWhatDiffers_data() {
  QTest::addColumn<Edits>("stored");
  QTest::addColumn<Edits>("read");
  QTest::addColumn<QStringList>("expected");
  QTest::newRow("stored before the list was kept")
      << Edits() << kStored
      << QStringList({"Not documented Added Ghost (Class, file missing)",
                      "Not documented Added Util.Sales (Report, item kind not read)"});
  QTest::newRow("one gone") << kStored << WithLines({kGhostLine})
                            << QStringList{"Not documented Removed Util.Sales (Report, item kind not read)"};
  QTest::newRow("one new") << kStored
                           << WithLines({kGhostLine, kSalesLine,
                                         "Class=Phantom;Gone/Phantom.xojo_code;&h000000000000100A;&h0;false"})
                           << QStringList{"Not documented Added Phantom (Class, file missing)"};
  QTest::newRow("another kind") << kStored << WithLines({QString(kGhostLine).replace("Class=", "Module="), kSalesLine})
                                << QStringList{"Not documented Modified Ghost (Module, file missing)"};
  QTest::newRow("name in another case")
      << kStored << WithLines({QString(kGhostLine).replace("=Ghost;", "=GHOST;"), kSalesLine})
      << QStringList{"Not documented Modified GHOST (Class, file missing)"};
  QTest::newRow("all gone") << kStored << Edits()
                            << QStringList({"Not documented Removed Ghost (Class, file missing)",
                                            "Not documented Removed Util.Sales (Report, item kind not read)"});
}

// Each difference is reported by the rescan that meets it and stored with
// its changes; the rescan after it reports nothing.
void NotDocumentedRowsTest::rescanReportsWhatDiffers() {
  QFETCH(Edits, stored);
  QFETCH(Edits, read);
  TestDatabase db;
  const qint64 source = addSource(db.db());
  store(db.db(), source, *RescanFixture::read("v1", stored));

  const auto project = RescanFixture::read("v1", read);
  const auto changes = db->BuildChangeList(source, project.get());
  QTEST(describe(*changes), "expected");
  QVERIFY(changes->HasChanges());
  store(db.db(), source, *project);
  QVERIFY(!db->BuildChangeList(source, RescanFixture::read("v1", read).get())->HasChanges());
}

// A rescan that changes only a page rewrites the pages and keeps the list,
// and one that changes only the list keeps the pages.
void NotDocumentedRowsTest::pageChangesKeepTheList() {
  TestDatabase db;
  const qint64 source = addSource(db.db());
  store(db.db(), source, *read("v1", kStored));
  const QStringList before = StoredRows(db.db());

  Edits page = kStored;
  page.append({"zob_Info.xojo_code", "A library of shapes.", "A library of shapes and lines."});
  const auto changed = read("v1", page);
  QCOMPARE(describe(*db->BuildChangeList(source, changed.get())), QStringList{"Page Modified Overview"});
  store(db.db(), source, *changed);
  QStringList expected = before;
  expected.replaceInStrings("A library of shapes.", "A library of shapes and lines.");
  QCOMPARE(StoredRows(db.db()), expected);

  Edits oneGone = WithLines({kGhostLine});
  oneGone.append(page.last());
  store(db.db(), source, *read("v1", oneGone));
  expected.removeLast();
  QCOMPARE(StoredRows(db.db()), expected);
}

// A database stored before the list was kept has none of its rows: the
// first rescan names every item as new, and only that among its page and
// list changes; stored, the next rescan names none.
void NotDocumentedRowsTest::firstRescanOfAnOlderDatabase() {
  TestDatabase db;
  QFile stored(QStringLiteral(ZOBRIN_FIXTURES_DIR "/StoredDatabases/CompleteReference-2.0.0.zobrin"));
  QVERIFY(stored.open(QIODevice::ReadOnly));
  db.replaceFile(stored.readAll());
  const auto project = Project::OfFixture("CompleteReference")->read();
  const auto changes = db->BuildChangeList(1, project.get());
  QStringList listChanges = describe(*changes);
  listChanges = listChanges.mid(listChanges.size() - changes->CountInfoChanges());
  QCOMPARE(listChanges, QStringList({"Not documented Added LegacyCanvas (Class, binary item format)",
                                     "Not documented Added Archive (Class, XML item format)",
                                     "Not documented Added Ghost (Class, file missing)"}));
  const DocSetStatusUpdates updates = changes->GetDocSetStatusUpdates(&db.db(), 1);
  QVERIFY(!updates.empty() && updates.begin()->second.NeedsExport());
  store(db.db(), 1, *project);
  QCOMPARE(db->BuildChangeList(1, project.get())->CountInfoChanges(), qint64(0));
}

ZOB_REGISTER_TEST(NotDocumentedRowsTest)
#include "tst_NotDocumentedRows.moc"
