/*
 * Checks how documentation set options are read as flags, compared, loaded and stored. Most tests
 * build their options in memory from short texts; the last two go through a database and also
 * cover refused arguments and a failing read. Running through all of them is the rule that option
 * names are matched without regard to case. Comparison gives two answers, a returned match and a
 * changed flag, and the tables pin down how they differ.
 */
#include "SelectionTestSupport.h"
#include "selection/SelectionExceptions.h"
#include "selection/SelectionStores.h"
#include "selection/zobDocSetOptions.h"
#include "support/sqlite/StatementFailure.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QtTest>

using namespace SelectionTestSupport;

namespace {

// Options from "name=value" texts.
zobDocSetOptions optionsOf(const QStringList& pairs) {
  zobDocSetOptions options;
  // Splits at the first equals sign only, so "a=b=c" gives the name "a" and the value "b=c", and
  // "ShowScope=" gives an empty value. A repeated name raises the exception of AddOption.
  for (const QString& pair : pairs) options.AddOption(pair.section('=', 0, 0), pair.section('=', 1));
  return options;
}

// The rows of matchesOptions_data spell this name out as defaultReferencingPath. If the constant
// changes, the rows that expect an exempt difference no longer test one.
const QString kPath = zobDocSetOptions::kDefaultReferencingPath;

}  // namespace

class DocSetOptionsTest : public QObject {
  Q_OBJECT

 private slots:
  void flags_data();
  void flags();
  void duplicatesRefused();
  void matchesOptions_data();
  void matchesOptions();
  void loadKeepsTheLastOfCaseTwins();
  void storeAndLoadBack();
};

// An option counts as off when it is absent, empty or exactly "0". The text is neither trimmed nor
// read as a number or word, so " ", "00" and "false" are all on.
void DocSetOptionsTest::flags_data() {
  QTest::addColumn<QStringList>("options");
  QTest::addColumn<bool>("on");

  QTest::newRow("absent") << QStringList{} << false;
  QTest::newRow("empty") << QStringList{"ShowScope="} << false;
  QTest::newRow("zero") << QStringList{"ShowScope=0"} << false;
  QTest::newRow("one") << QStringList{"ShowScope=1"} << true;
  QTest::newRow("the word false") << QStringList{"ShowScope=false"} << true;
  QTest::newRow("a blank") << QStringList{"ShowScope= "} << true;
  QTest::newRow("zeros") << QStringList{"ShowScope=00"} << true;
  QTest::newRow("name in another case") << QStringList{"showscope=1"} << true;
}

void DocSetOptionsTest::flags() {
  QFETCH(QStringList, options);
  QFETCH(bool, on);
  QCOMPARE(optionsOf(options).IsOptionAsBooleanTrue(zobDocSetOptions::kShowScope), on);
}

// A refused add leaves the options as they were: one entry, still with the value "Plain". Asking
// for an absent option gives an empty string, not an exception.
void DocSetOptionsTest::duplicatesRefused() {
  zobDocSetOptions options = optionsOf({"style=Plain"});
  QVERIFY_THROWS_EXCEPTION(DuplicateDocSetOption, options.AddOption("STYLE", "Dark"));
  QCOMPARE(options.CountOptions(), 1);
  QCOMPARE(options.GetOption("Style"), QString("Plain"));
  QCOMPARE(options.GetOption("templateSet"), QString());
}

// A difference in an exempt option makes the result false but leaves the changed flag alone; a
// difference anywhere else also raises the flag. The comparison therefore cannot stop at an exempt
// difference: with the path and the style both different, it has to go on to the style to report a
// change.
void DocSetOptionsTest::matchesOptions_data() {
  QTest::addColumn<QStringList>("mine");
  QTest::addColumn<QStringList>("theirs");
  QTest::addColumn<QStringList>("exempt");
  QTest::addColumn<bool>("matches");
  QTest::addColumn<bool>("changed");

  const QStringList base{"style=Plain", "defaultReferencingPath=/a", "ShowScope=1"};
  const QStringList exempt{kPath};
  // The same options in another order, so the order of adding plays no part.
  QTest::newRow("same") << base << QStringList{"ShowScope=1", "style=Plain", "defaultReferencingPath=/a"} << exempt
                        << true << false;
  // Values are compared without regard to case, even a path: "/a" matches "/A".
  QTest::newRow("values differing only in case") << base << QStringList{"style=PLAIN", "defaultReferencingPath=/A", "ShowScope=1"}
                                                 << exempt << true << false;
  QTest::newRow("only an exempt value") << base << QStringList{"style=Plain", "defaultReferencingPath=/b", "ShowScope=1"}
                                        << exempt << false << false;
  QTest::newRow("exempt name in another case")
      << base << QStringList{"style=Plain", "defaultReferencingPath=/b", "ShowScope=1"}
      << QStringList{"DEFAULTREFERENCINGPATH"} << false << false;
  QTest::newRow("another value") << base << QStringList{"style=Dark", "defaultReferencingPath=/a", "ShowScope=1"}
                                 << exempt << false << true;
  // "defaultReferencingPath" sorts before "style".
  QTest::newRow("exempt value, then another")
      << base << QStringList{"style=Dark", "defaultReferencingPath=/b", "ShowScope=1"} << exempt << false << true;
  QTest::newRow("an option missing") << base << QStringList{"style=Plain", "defaultReferencingPath=/a"} << exempt
                                     << false << true;
  // Both sides have three options here, so comparing the counts alone would miss the difference.
  QTest::newRow("another name") << base << QStringList{"style=Plain", "defaultReferencingPath=/a", "useMultiMarkdown=1"}
                                << exempt << false << true;
}

void DocSetOptionsTest::matchesOptions() {
  QFETCH(QStringList, mine);
  QFETCH(QStringList, theirs);
  QFETCH(QStringList, exempt);
  QFETCH(bool, matches);
  QFETCH(bool, changed);
  const zobDocSetOptions other = optionsOf(theirs);
  bool wasChanged = false;
  QCOMPARE(optionsOf(mine).MatchesOptions(&other, exempt, wasChanged), matches);
  QCOMPARE(wasChanged, changed);

  // The flag is only ever raised.
  wasChanged = true;
  // The rows that match matter most here: a plain assignment of the outcome would reset the flag
  // to false.
  optionsOf(mine).MatchesOptions(&other, exempt, wasChanged);
  QVERIFY(wasChanged);
}

void DocSetOptionsTest::loadKeepsTheLastOfCaseTwins() {
  TestDatabase db;
  execute(db.db(), {"INSERT INTO docSets(id, name) VALUES (3, 'Manual'), (4, 'Other')",
                    "INSERT INTO docSetOptions(docSetID, name, value) VALUES (3, 'style', 'Plain'),"
                    " (3, 'ShowScope', '1'), (3, 'STYLE', 'Dark'), (4, 'style', 'Other')"});
  const zobDocSetOptions options(&db.db(), 3);
  // Set 3 has three rows, but "style" and "STYLE" are one option, so two remain. Loading replaces
  // the earlier value where AddOption would raise, and the row of set 4 is not picked up.
  QCOMPARE(options.CountOptions(), 2);
  QCOMPARE(options.GetOption("style"), QString("Dark"));
  QVERIFY(options.IsOptionAsBooleanTrue("showscope"));

  QVERIFY_THROWS_EXCEPTION(BadParametersException, zobDocSetOptions(&db.db(), 0));
  QVERIFY_THROWS_EXCEPTION(BadParametersException, zobDocSetOptions(nullptr, 3));
  auto failure = StatementFailure::readFrom("docSetOptions");
  // Attached only now, because the load above has to read this table successfully.
  failure.attach(db.db());
  // Written out as try and catch so that the exception's message can be checked as well; QFAIL
  // reports the case where nothing is raised.
  try {
    zobDocSetOptions unread(&db.db(), 3);
    QFAIL("options were made from rows that could not be read");
  } catch (const DatabaseOperationFailedException& e) {
    QVERIFY(!e.Message().isEmpty());
  }
}

void DocSetOptionsTest::storeAndLoadBack() {
  TestDatabase db;
  execute(db.db(), {"INSERT INTO docSets(id, name) VALUES (3, 'Manual'), (4, 'Other')",
                    "INSERT INTO docSetOptions(docSetID, name, value) VALUES (3, 'style', 'Old'), (4, 'style', 'Kept')"});
  const zobDocSetOptions options = optionsOf({"templateSet=Default", "style=Plain", "TemplateIsCustom=0"});
  // Storing replaces what set 3 had: the old style must be gone for the match below to hold with
  // nothing exempt.
  QVERIFY(StoreDocSetOptions(&db.db(), 3, options, true));

  bool changed = false;
  const zobDocSetOptions loaded(&db.db(), 3);
  QVERIFY(loaded.MatchesOptions(&options, {}, changed));
  QCOMPARE(zobDocSetOptions(&db.db(), 4).GetOption("style"), QString("Kept"));
  QCOMPARE(db->SQLSelect("SELECT needsExport FROM docSets WHERE id=3")->Int64Column("needsExport"), 1);
  QCOMPARE(db->SQLSelect("SELECT needsExport FROM docSets WHERE id=4")->Int64Column("needsExport"), 0);

  // An id below 1 writes nothing.
  QVERIFY(!options.InsertOptionsIntoDB(&db.db(), 0));
  QVERIFY(!StoreDocSetOptions(&db.db(), 0, options, false));
  // Three options stored for set 3 plus the untouched one of set 4. The refused calls return
  // false, unlike the loading constructor, which raises for id 0.
  QCOMPARE(db->SQLSelect("SELECT COUNT(*) AS n FROM docSetOptions")->Int64Column("n"), 4);
}

ZOB_REGISTER_TEST(DocSetOptionsTest)
#include "tst_DocSetOptions.moc"
