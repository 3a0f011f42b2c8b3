// Declarations the compiler tells apart, in the project of the IDE's forms:
// a Function and a Sub Operator_Lookup of the same parameters (with an
// Assigns setter beside them) and SetColors beside its lower-case
// "paramarray" twin are members each, stored, matched and removed by rows of
// their own; getpid declared once per target is one member written twice.
#include "support/TestRegistry.h"
#include "RescanFixture.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "support/TestDatabase.h"

#include <QtTest>

using namespace RescanFixture;

namespace {

const QString kFixture = QStringLiteral("CompleteReference");
const QString kStoredBefore = QStringLiteral(ZOBRIN_FIXTURES_DIR "/StoredDatabases/CompleteReference-2.0.0.zobrin");

const QString kLookupSub = QStringLiteral(
    "\t#tag Method, Flags = &h0\n"
    "\t\tSub Operator_Lookup(name As String)\n"
    "\t\t  ' ] Runs the test with that name.\n"
    "\t\t  RunTest(name)\n"
    "\t\tEnd Sub\n"
    "\t#tag EndMethod\n");
const QString kLookupFunction = QStringLiteral(
    "\t#tag Method, Flags = &h0\n"
    "\t\tFunction Operator_Lookup(name As String) As Variant\n"
    "\t\t  ' ] The result of the test with that name.\n"
    "\t\t  Return mResults.Lookup(name, Nil)\n"
    "\t\tEnd Function\n"
    "\t#tag EndMethod\n");
const QString kParamArraySetColors = QStringLiteral(
    "\t#tag Method, Flags = &h0\n"
    "\t\tSub SetColors(paramarray ColorArray() As Color)\n"
    "\t\t  ' ] Takes the colors given one by one.\n"
    "\t\t  mColors = ColorArray\n"
    "\t\tEnd Sub\n"
    "\t#tag EndMethod\n");

const QStringList kOnlyGetpid = {"ExternalMethod | Painter.getpid()"};

// The stored rows of the twins and the duplicate: name, parameters, value type.
const QStringList kStoredTwins = {
    "Operator_Lookup | name As String | Variant",
    "Operator_Lookup | name As String | ",
    "Operator_Lookup | name As String, Assigns value As Variant | ",
    "SetColors | ColorArray() As Color | ",
    "SetColors | paramarray ColorArray() As Color | ",
    "getpid |  | Integer",
};

QStringList storedTwins(zobDatabase& db) {
  static const QStringList names = {"Operator_Lookup", "SetColors", "getpid"};
  QStringList rows;
  for (RowSetRef row = db.SQLSelect("SELECT * FROM subelements ORDER BY name COLLATE BINARY, id"); row && !row->AtEnd();
       row->MoveNext())
    if (names.contains(row->TextColumn("name")))
      rows.append(QStringList{row->TextColumn("name"), row->TextColumn("parameters"), row->TextColumn("valueType")}
                      .join(" | "));
  return rows;
}

// The member lines of the changes that name the twins or the duplicate.
QStringList twinLines(const zob_DB_SourceChanges& changes) {
  static const QRegularExpression names(QStringLiteral("^  .*(Operator_Lookup|SetColors|getpid)"));
  return describe(changes).filter(names);
}

}  // namespace

class OverloadTwinsTest : public QObject {
  Q_OBJECT

 private slots:
  void bothTwinsAreStoredAndKept();
  void oneTwinRemoved_data();
  void oneTwinRemoved();
  void firstRescanOfTheEarlierVersionsFile();
};

void OverloadTwinsTest::bothTwinsAreStoredAndKept() {
  TestDatabase db;
  const qint64 source = addSource(db.db());
  const auto project = Project::OfFixture(kFixture)->read();
  const auto changes = db->BuildChangeList(source, project.get());
  QVERIFY(changes);
  QCOMPARE(twinLines(*changes), (QStringList{
                                    "  Added getpid()",
                                    "  Added SetColors(Color())",
                                    "  Added SetColors(Color())",
                                    "  Added Operator_Lookup(String)",
                                    "  Added Operator_Lookup(String)",
                                    "  Added Operator_Lookup(String,Variant)",
                                }));
  QCOMPARE(duplicateRows(*changes), kOnlyGetpid);
  store(db.db(), source, *project);
  QCOMPARE(storedTwins(db.db()), kStoredTwins);

  // Each twin finds its own row again: nothing changed, nothing to store.
  const QStringList stored = normalisedDump(db.db());
  const auto again = Project::OfFixture(kFixture)->read();
  const auto rescan = db->BuildChangeList(source, again.get());
  QVERIFY(rescan);
  // Painter is listed only to carry its duplicate.
  QCOMPARE(describe(*rescan), QStringList{"Modified Painter"});
  QVERIFY(!rescan->HasChanges());
  QCOMPARE(duplicateRows(*rescan), kOnlyGetpid);
  store(db.db(), source, *again);
  QCOMPARE(normalisedDump(db.db()), stored);
}

void OverloadTwinsTest::oneTwinRemoved_data() {
  QTest::addColumn<Edits>("edits");
  QTest::addColumn<QString>("change");
  QTest::addColumn<QString>("gone");  // the stored row that goes

  QTest::newRow("the Sub Operator_Lookup") << Edits{{"TestRunner.xojo_code", kLookupSub, ""}}
                                           << "  Removed Operator_Lookup(String)"
                                           << "Operator_Lookup | name As String | ";
  QTest::newRow("the Function Operator_Lookup") << Edits{{"TestRunner.xojo_code", kLookupFunction, ""}}
                                                << "  Removed Operator_Lookup(String)"
                                                << "Operator_Lookup | name As String | Variant";
  QTest::newRow("the paramarray SetColors") << Edits{{"Painter.xojo_code", kParamArraySetColors, ""}}
                                            << "  Removed SetColors(Color())"
                                            << "SetColors | paramarray ColorArray() As Color | ";
}

void OverloadTwinsTest::oneTwinRemoved() {
  QFETCH(Edits, edits);
  QFETCH(QString, change);
  QFETCH(QString, gone);

  TestDatabase db;
  const qint64 source = addSource(db.db());
  store(db.db(), source, *Project::OfFixture(kFixture)->read());
  const auto project = Project::OfFixture(kFixture, edits)->read();
  const auto changes = db->BuildChangeList(source, project.get());
  QVERIFY(changes);
  QCOMPARE(describe(*changes).filter(QRegularExpression("^  ")), QStringList{change});
  QCOMPARE(duplicateRows(*changes), kOnlyGetpid);

  store(db.db(), source, *project);
  QStringList expected = kStoredTwins;
  QVERIFY(expected.removeOne(gone));
  QCOMPARE(storedTwins(db.db()), expected);
}

// The previous version stored only the first of each signature: its first
// rescan adds the twin it left out, and reports only the true duplicate.
void OverloadTwinsTest::firstRescanOfTheEarlierVersionsFile() {
  QFile earlier(kStoredBefore);
  QVERIFY(earlier.open(QIODevice::ReadOnly));
  TestDatabase db;
  db.replaceFile(earlier.readAll());
  QCOMPARE(storedTwins(db.db()), (QStringList{
                                     "Operator_Lookup | name As String | Variant",
                                     "Operator_Lookup | name As String, Assigns value As Variant | ",
                                     "SetColors | ColorArray() As Color | ",
                                     "getpid |  | Integer",
                                 }));
  RowSetRef sources = db->SQLSelect("SELECT id FROM sources");
  QVERIFY(sources && sources->RowCount() == 1);
  const qint64 source = sources->Int64Column("id");

  const auto project = Project::OfFixture(kFixture)->read();
  const auto changes = db->BuildChangeList(source, project.get());
  QVERIFY(changes);
  QCOMPARE(twinLines(*changes), (QStringList{"  Added SetColors(Color())", "  Added Operator_Lookup(String)"}));
  QCOMPARE(duplicateRows(*changes), kOnlyGetpid);
  store(db.db(), source, *project);
  // The added twins take new row ids, after the rows stored before.
  QStringList stored = storedTwins(db.db());
  QStringList expected = kStoredTwins;
  stored.sort();
  expected.sort();
  QCOMPARE(stored, expected);
}

ZOB_REGISTER_TEST(OverloadTwinsTest)

#include "tst_OverloadTwins.moc"
