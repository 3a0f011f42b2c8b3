/*
 * Checks how a documentation set's stored template choice is compared with the registered template
 * sets, first for one set alone and then for a set together with the sets it links to.
 * initTestCase writes template folders into a temporary directory and loads the registry from
 * them; the tests share that registry, and cleanupTestCase empties it. Each test builds its own
 * TestDatabase, fills it through addDocSet and link, and compares what the checks return or throw.
 * The registry has to be loaded first, because the expected answers depend on the sets and styles
 * it holds.
 */
#include "TemplateTestSupport.h"
#include "platform/BundleResources.h"
#include "platform/SharedExceptions.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"
#include "support/sqlite/StatementFailure.h"
#include "templates/DB_Routines_TemplateCheck.h"
#include "templates/zobTemplates.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using DB_Routines::MissingTemplateInfoForDocSet;
using DB_Routines::MissingTemplateInfoForIndividualDocSet;

namespace {

using Options = QList<QPair<QString, QString>>;

// The set's name goes in front of these texts, so a set "My Docs" without options yields "My Docs
// : is missing template info.". The leading blank is part of the comparison.
const QString kMissing = QStringLiteral(" : is missing template info.");
const QString kNoMatch = QStringLiteral(" : has template info that doesn't match any existing templates");

// A documentation set of that id and name with its option rows in order.
void addDocSet(SQLiteDatabase& db, qint64 id, const QString& name, const Options& options) {
  const auto insertSet = db.Prepare("INSERT INTO docSets(id, name) VALUES (?, ?)");
  insertSet->BindInt64(0, id);
  insertSet->BindText(1, name);
  QVERIFY(insertSet->SQLExecute());
  // Rows go in one at a time in list order. The case where a later row of the same option counts
  // depends on that order.
  for (const auto& [option, value] : options) {
    const auto insertOption = db.Prepare("INSERT INTO docSetOptions(docSetID, name, value) VALUES (?, ?, ?)");
    insertOption->BindInt64(0, id);
    insertOption->BindText(1, option);
    insertOption->BindText(2, value);
    QVERIFY(insertOption->SQLExecute());
  }
}

// Links one way, from the first set to the second, and does not look whether the target exists;
// failures() uses this to link set 1 to the absent set 9. QVERIFY contains a plain return, so
// helpers using it have to return void.
void link(SQLiteDatabase& db, qint64 from, qint64 to) {
  QVERIFY(db.SQLExecute(QStringLiteral("INSERT INTO docSetOtherReferencedDocSets(primaryDocSetID, otherDocSetID) "
                                       "VALUES (%1, %2)")
                            .arg(from)
                            .arg(to)));
}

const Options kFine = {{"templateSet", "Default Template"}, {"style", "Plain"}};
const Options kNoInfo = {{"style", "Plain"}};

}  // namespace

// The registry holds the built-in set (styles Plain and Dark) and the custom
// set "Mine" (style Plain).
class TemplateCheckTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void oneSet_data();
  void oneSet();
  void linkedSets_data();
  void linkedSets();
  void failures();

 private:
  std::unique_ptr<QTemporaryDir> pDir;
};

void TemplateCheckTest::initTestCase() {
  pDir = std::make_unique<QTemporaryDir>();
  QVERIFY(pDir->isValid());
  // The style names come from the .css files: Plain.css and Dark.css give the styles Plain and
  // Dark.
  QVERIFY(makeFolder(pDir->filePath("Resources/") + zobTemplates::kBuiltInTemplateFolderName,
                     {{"index.html", "main"}, {"Plain.css", "a {}"}, {"Dark.css", "b {}"}}));
  QVERIFY(makeFolder(pDir->filePath("Custom/Mine"), {{"index.html", "main"}, {"Plain.css", "a {}"}}));
  // Has to come before Initialize, so that the built-in set is looked for in the temporary folder.
  BundleResources::setResourcesFolderForTesting(pDir->filePath("Resources"));
  zobTemplates::ResetForTesting();
  zobTemplates::Initialize(FileLocation(pDir->filePath("Custom")));
}

void TemplateCheckTest::cleanupTestCase() {
  zobTemplates::ResetForTesting();
  BundleResources::resetResourcesFolder();
}

void TemplateCheckTest::oneSet_data() {
  QTest::addColumn<Options>("options");
  // Empty means that no problem is expected; otherwise this is the text that follows the set's
  // name.
  QTest::addColumn<QString>("problem");

  QTest::newRow("built-in set and style") << kFine << "";
  QTest::newRow("names in other cases") << Options{{"TEMPLATESET", "default template"}, {"Style", "DARK"}} << "";
  QTest::newRow("no options") << Options{} << kMissing;
  QTest::newRow("no template set") << kNoInfo << kMissing;
  // A value made of blanks counts as absent, so the result is "missing" and not "doesn't match".
  QTest::newRow("blank style") << Options{{"templateSet", "Default Template"}, {"style", "   "}} << kMissing;
  QTest::newRow("unknown style") << Options{{"templateSet", "Default Template"}, {"style", "Print"}} << kNoMatch;
  // "Mine" exists as a custom set, yet it matches only when TemplateIsCustom is 1. With the flag
  // absent or 0 the name is treated as that of a built-in set, and there is none called "Mine".
  QTest::newRow("custom set, flag absent") << Options{{"templateSet", "Mine"}, {"style", "Plain"}} << kNoMatch;
  QTest::newRow("custom set, flag 0") << Options{{"templateSet", "Mine"}, {"style", "Plain"}, {"TemplateIsCustom", "0"}}
                                      << kNoMatch;
  QTest::newRow("custom set, flag 1") << Options{{"templateSet", "Mine"}, {"style", "Plain"}, {"TemplateIsCustom", "1"}}
                                      << "";
  QTest::newRow("built-in set marked custom")
      << Options{{"templateSet", "Default Template"}, {"style", "Plain"}, {"templateiscustom", "1"}} << kNoMatch;
  // The blank at the end of the name is not trimmed, so "Default Template " differs from the
  // registered name.
  QTest::newRow("trailing blank is looked up")
      << Options{{"templateSet", "Default Template "}, {"style", "Plain"}} << kNoMatch;
  QTest::newRow("the later row of an option counts")
      << Options{{"templateSet", "Unknown"}, {"style", "Plain"}, {"templateSet", "Default Template"}} << "";
}

void TemplateCheckTest::oneSet() {
  QFETCH(Options, options);
  QFETCH(QString, problem);
  TestDatabase db;
  addDocSet(db.db(), 7, "My Docs", options);

  const QString expected = problem.isEmpty() ? QString() : "My Docs" + problem;
  QCOMPARE(MissingTemplateInfoForIndividualDocSet(&db.db(), 7), expected);
  // A set without problems must add no entry at all: the list is empty, not a list holding one
  // empty string.
  QCOMPARE(MissingTemplateInfoForDocSet(&db.db(), 7), expected.isEmpty() ? QStringList() : QStringList{expected});
}

void TemplateCheckTest::linkedSets_data() {
  QTest::addColumn<Options>("ownOptions");
  QTest::addColumn<QStringList>("problems");
  // Set 1 links to 2 (fine) and 3 (no template info); 3 links to 4, which is
  // not checked from 1.
  QTest::newRow("own set fine") << kFine << QStringList({"Three" + kMissing});
  // The problem of the starting set comes ahead of those of its linked sets.
  QTest::newRow("own set first") << Options{{"templateSet", "Gone"}, {"style", "Plain"}}
                                 << QStringList({"One" + kNoMatch, "Three" + kMissing});
}

void TemplateCheckTest::linkedSets() {
  QFETCH(Options, ownOptions);
  QFETCH(QStringList, problems);
  TestDatabase db;
  addDocSet(db.db(), 1, "One", ownOptions);
  addDocSet(db.db(), 3, "Three", kNoInfo);  // stored before 2, linked after it
  addDocSet(db.db(), 2, "Two", kFine);
  // Given no template info on purpose: if links were followed beyond the first step, "Four" would
  // turn up in the result.
  addDocSet(db.db(), 4, "Four", kNoInfo);
  link(db.db(), 1, 2);
  link(db.db(), 1, 3);
  link(db.db(), 3, 4);
  QCOMPARE(MissingTemplateInfoForDocSet(&db.db(), 1), problems);
}

void TemplateCheckTest::failures() {
  TestDatabase db;
  addDocSet(db.db(), 1, "One", kFine);
  // Ids 0 and -1 are refused as parameters, while 9 is a possible id without a row and raises the
  // missing-set exception instead.
  QVERIFY_THROWS_EXCEPTION(BadParametersException, MissingTemplateInfoForDocSet(&db.db(), 0));
  QVERIFY_THROWS_EXCEPTION(BadParametersException, MissingTemplateInfoForIndividualDocSet(&db.db(), -1));
  QVERIFY_THROWS_EXCEPTION(DB_Routines::DocSetMissingException, MissingTemplateInfoForIndividualDocSet(&db.db(), 9));
  QVERIFY_THROWS_EXCEPTION(NilObjectException, MissingTemplateInfoForDocSet(nullptr, 1));

  // A link to a set that no longer exists ends the whole check.
  link(db.db(), 1, 9);
  QVERIFY_THROWS_EXCEPTION(DB_Routines::DocSetMissingException, MissingTemplateInfoForDocSet(&db.db(), 1));

  // A failed read keeps the database's message.
  auto failure = StatementFailure::readFrom("docSetOptions");
  // Attached this late so that the inserts and checks above still work. The link to set 9 remains,
  // but the individual check looks at set 1 alone, so the failed read is what gets raised.
  failure.attach(db.db());
  try {
    MissingTemplateInfoForIndividualDocSet(&db.db(), 1);
    QFAIL("no error raised");
  } catch (const DatabaseOperationFailedException& error) {
    QVERIFY(!error.Message().isEmpty());
  }
}

ZOB_REGISTER_TEST(TemplateCheckTest)
#include "tst_TemplateCheck.moc"
