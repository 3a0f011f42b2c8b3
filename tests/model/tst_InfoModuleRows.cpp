/*
 * Checks the pages of an info module against the rows of sourceInfoModuleDocs in both directions:
 * AddToDB writing them and BuildChanges comparing them. TestInfoModule takes its pages straight
 * from a list, and storePages plants rows without going through a module. storedPages and
 * described flatten rows and changes to strings, so one comparison covers content as well as
 * order.
 */
#include "support/TestRegistry.h"
#include "RowsTestSupport.h"

#include "model/ModelExceptions.h"
#include "model/rbNote.h"
#include "elements/zobInfoModule.h"
#include "support/sqlite/StatementFailure.h"
#include "support/TestDatabase.h"

#include <QtTest>
#include <utility>

namespace {

using PageList = QList<std::pair<QString, QString>>;  // name, contents

// An info module holding the given pages, as its item file would leave it.
class TestInfoModule : public zobInfoModule {
 public:
  explicit TestInfoModule(const PageList& pages) {
    // The dictionary is a local whose address goes to SetupNotes, so the module must take over
    // what it needs before this constructor returns.
    NotesDictionary notes;
    for (const auto& [name, contents] : pages) {
      auto page = std::make_shared<Settable<rbNote>>();
      page->setCore(name, "", "");
      page->setTexts("", "", contents, "");
      notes.insert(name, page);
    }
    SetupNotes(&notes);
  }
};

// Type 7 is the one AddToDB writes and BuildChanges looks at; passing another plants rows that the
// comparison has to ignore. A failed insert throws, so a test does not go on with a half-filled
// table.
void storePages(SQLiteDatabase& db, qint64 sourceID, const PageList& pages, qint64 type = 7) {
  for (const auto& [name, contents] : pages)
    if (!db.ExecuteWith("INSERT INTO sourceInfoModuleDocs(sourceID, type, name, contents) VALUES (?, ?, ?, ?)",
                        {sourceID, type, name, contents}))
      throw RuntimeException(db.ErrorMessage());
}

// Rows come back in id order with four fields joined by a bar: page Intro of source 3 reads
// 3|7|Intro|Hello.
QStringList storedPages(SQLiteDatabase& db) {
  RowSetRef rows = db.SQLSelect("SELECT * FROM sourceInfoModuleDocs ORDER BY id");
  QStringList result;
  for (; !rows->AtEnd(); rows->MoveNext())
    result.append(QStringList{rows->TextColumn("sourceID"), rows->TextColumn("type"), rows->TextColumn("name"),
                              rows->TextColumn("contents")}
                      .join('|'));
  return result;
}

// Each change as "type name: old -> new".
QStringList described(const InfoChangeList& changes) {
  QStringList result;
  for (const InfoChangeRef& change : changes)
    result.append(change->GetTypeAsString() + ' ' + change->InfoName() + ": " + change->InfoOldContents() + " -> " +
                  change->InfoNewContents());
  return result;
}

}  // namespace

// The pages of a project's info module against the rows stored for them.
class InfoModuleRowsTest : public QObject {
  Q_OBJECT

 private slots:
  void pagesStored();
  void pageChanges();
  void pageChangesRefusals();
};

void InfoModuleRowsTest::pagesStored() {
  TestDatabase db;
  const auto module = std::make_shared<TestInfoModule>(PageList{{"Intro", "Hello"}, {"zob_Fields", "version=2"}});
  // Source id 0 is refused and leaves the table empty.
  QVERIFY(!module->AddToDB(&db.db(), 0));
  QCOMPARE(countRows(db.db(), "sourceInfoModuleDocs"), qint64(0));
  QVERIFY(module->AddToDB(&db.db(), kSource));
  QCOMPARE(storedPages(db.db()), (QStringList{"3|7|Intro|Hello", "3|7|zob_Fields|version=2"}));
  // An empty module has nothing to insert, yet reports success; the count stays at 2.
  QVERIFY(zobInfoModule::CreateEmpty()->AddToDB(&db.db(), kSource));
  QCOMPARE(countRows(db.db(), "sourceInfoModuleDocs"), qint64(2));

  {
    // The second insert fails, so the two rows from above plus one new row give the 3 checked
    // below.
    auto failure = StatementFailure::insertInto("sourceInfoModuleDocs", 2);
    failure.attach(db.db());
    QVERIFY(!module->AddToDB(&db.db(), kSource));
  }
  // Stops at the failed insert; the caller's rollback removes the first.
  QCOMPARE(countRows(db.db(), "sourceInfoModuleDocs"), qint64(3));
}

void InfoModuleRowsTest::pageChanges() {
  TestDatabase db;
  // Twice is stored with a and b while the module's page says c, and still no change is reported.
  // Against the empty module at the end both rows come back as removed, so a doubled name is
  // spared only while a page bears it.
  storePages(db.db(), kSource,
             {{"Intro", "Hello"}, {"Usage", "Use it"}, {"case", "x"}, {"Twice", "a"}, {"Twice", "b"}, {"Gone", "bye"}});
  // Rows of another source, or of this source under another type, must not show up as removed.
  storePages(db.db(), 4, {{"Elsewhere", "other source"}});
  storePages(db.db(), kSource, {{"Typed", "not a note"}}, 6);

  const TestInfoModule module(
      PageList{{"Intro", "Hello"}, {"Usage", "use it"}, {"New", "n"}, {"Case", "x"}, {"Twice", "c"}});
  const InfoChangeList changes = module.BuildChanges(&db.db(), kSource);
  // Added and modified pages in page order, then the removed rows in row
  // order. Names match with case; a name stored twice is left alone.
  QCOMPARE(described(changes), (QStringList{"Modified Usage: Use it -> use it", "Added New:  -> n",
                                            "Added Case:  -> x", "Removed case: x -> ", "Removed Gone: bye -> "}));
  QCOMPARE(changes.first()->InfoTypeAsString(false), QString("Note"));

  // A project without an info module has an empty one: every page goes.
  QCOMPARE(described(zobInfoModule::CreateEmpty()->BuildChanges(&db.db(), kSource)),
           (QStringList{"Removed Intro: Hello -> ", "Removed Usage: Use it -> ", "Removed case: x -> ",
                        "Removed Twice: a -> ", "Removed Twice: b -> ", "Removed Gone: bye -> "}));
}

void InfoModuleRowsTest::pageChangesRefusals() {
  TestDatabase db;
  storePages(db.db(), kSource, {{"Intro", "Hello"}});
  const TestInfoModule module(PageList{{"Intro", "Changed"}});
  // Source id 0 and a null database give an empty list, whereas a failing read raises, so an
  // unreadable table is not mistaken for one without changes.
  QVERIFY(module.BuildChanges(&db.db(), 0).isEmpty());
  QVERIFY(module.BuildChanges(nullptr, kSource).isEmpty());

  auto failure = StatementFailure::readFrom("sourceInfoModuleDocs");
  failure.attach(db.db());
  QVERIFY_THROWS_EXCEPTION(DatabaseOperationFailedException, module.BuildChanges(&db.db(), kSource));
}

// The class carries Q_OBJECT inside a source file, so the moc output has to be included below,
// after the class definition.
ZOB_REGISTER_TEST(InfoModuleRowsTest)

#include "tst_InfoModuleRows.moc"
