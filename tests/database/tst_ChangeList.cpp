/*
 * Checks the change list that BuildChangeList makes from a stored source and a project read again:
 * which elements, members and pages it names, in what order, and which row ids it writes into the
 * project's items. Most cases are data rows: a row says what to store, which SQL to run on it,
 * what to read and which lines to expect. The same rows are used a second time to compare several
 * thread counts with a single thread. The remaining tests make selects fail, pass unusable
 * arguments, or look at the ids directly.
 */
#include "support/TestRegistry.h"
#include "FailureRule.h"
#include "RescanFixture.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "database/zobDatabase.h"
#include "model/rbSubElement.h"
#include "platform/SharedExceptions.h"
#include "platform/ThreadBudget.h"
#include "projectreader/xojoProjectExceptions.h"
#include "support/TestDatabase.h"

#include <QtTest>

using namespace RescanFixture;

namespace {

const QString kShape = QStringLiteral("Shapes/Shape.xojo_code");
// Whole manifest lines, which have to match the fixture's manifest character for character, or the
// edit that drops them raises.
const QString kDrawableLine =
    QStringLiteral("Interface=Drawable;Drawable.xojo_code;&h0000000000001003;&h0000000000000000;false");
const QString kHelperLine = QStringLiteral("Class=Helper;Helper.xojo_code;&h0000000000001005;&h0000000000001004;false");
const QString kInfoLine = QStringLiteral("Module=zob_Info;zob_Info.xojo_code;&h0000000000001007;&h0000000000000000;false");

// A second stored row of Shape (same type and object id) holding two members
// the project does not have.
const QStringList kShapeStoredTwice = {
    "INSERT INTO elements (sourceID, type, name, namespace, encoding, scope, superclass, interfaces, objID,"
    " objContainerID, note) SELECT sourceID, type, name, namespace, encoding, scope, superclass, interfaces,"
    " objID, objContainerID, note FROM elements WHERE name = 'Shape'",
    "INSERT INTO subelements (sourceID, elementID, type, name, parameters) SELECT sourceID, MAX(id), 6, 'Ghost1',"
    " '' FROM elements WHERE name = 'Shape'",
    "INSERT INTO subelements (sourceID, elementID, type, name, parameters) SELECT sourceID, MAX(id), 6, 'Ghost2',"
    " '' FROM elements WHERE name = 'Shape'",
};

// Every element and member of version 1, as a first scan lists them.
const QStringList kFirstScanOfVersion1 = {
    "Added Drawable",
    "  Added Draw()",
    "Added MainWindow",
    "  Added FileQuit",
    "  Added Opening",
    "  Added Refresh()",
    "Added Shape",
    "  Added Area",
    "  Added Changed",
    "  Added Create()",
    "  Added Draw()",
    "  Added FillBytes(Ptr,Integer)",
    "  Added kGreeting",
    "  Added Kind",
    "  Added kLimit",
    "  Added Max_Count",
    "  Added mInstances",
    "  Added Opening",
    "  Added Painter",
    "  Added Point",
    "  Added RateOfChange",
    "  Added Resize(Integer)",
    "  Added Resize(Integer,Integer)",
    "  Added Width",
    "Added Shapes",
    "Added Util",
    "  Added kVersion",
    "  Added Twice(Integer)",
    "Added Util.Helper",
    "  Added Count",
    "  Added Help()",
    "Page Added zob_Fields",
    "Page Added Overview",
    "Page Added Credits",
};

}  // namespace

// Each test function makes its own TestDatabase, so no stored row carries over from one case to
// the next.
class ChangeListTest : public QObject {
  Q_OBJECT

 private slots:
  void listsWhatDiffers_data();
  void listsWhatDiffers();
  // Borrows the rows of the other test, so a case added there is also run with several threads.
  void sideBySideAsOnOneThread_data() { listsWhatDiffers_data(); }
  void sideBySideAsOnOneThread();
  void failedReadsRaise_data();
  void failedReadsRaise();
  void failedInstanceReadRaises();
  void unusableArguments();
  void matchedItemsGetTheirRowIds();
};

// QFETCH finds these columns by name, partly in storeAsTheRowSays(), so a column renamed here has
// to be renamed there and in both tests that use the rows.
void ChangeListTest::listsWhatDiffers_data() {
  QTest::addColumn<bool>("storeFirst");  // version 1 with storedEdits, or nothing
  QTest::addColumn<Edits>("storedEdits");
  // SQL run after the optional store, for states that storing a project would not produce.
  QTest::addColumn<QStringList>("afterStoring");
  QTest::addColumn<QString>("readVersion");
  QTest::addColumn<Edits>("readEdits");
  QTest::addColumn<QStringList>("expected");
  // With a code other than 0 the build has to raise, and the expected list is then not compared.
  QTest::addColumn<int>("problem");  // zobDatabaseException code, 0 for none

  const Edits none;
  const QStringList noSQL;
  QTest::newRow("identical") << true << none << noSQL << "v1" << none << QStringList{} << 0;
  QTest::newRow("first scan") << false << none << noSQL << "v1" << none << kFirstScanOfVersion1 << 0;
  // A removed element stands for its members: the stored Draw() gets no line of its own. An added
  // element, as in the next row, does list them.
  QTest::newRow("element removed") << true << none << noSQL << "v1" << Edits{dropItem(kDrawableLine)}
                                   << QStringList{"Removed Drawable"} << 0;
  QTest::newRow("element added") << true << Edits{dropItem(kDrawableLine)} << noSQL << "v1" << none
                                 << QStringList{"Added Drawable", "  Added Draw()"} << 0;
  QTest::newRow("nested element gone with its members: only the element")
      << true << none << noSQL << "v1" << Edits{dropItem(kHelperLine)} << QStringList{"Removed Util.Helper"} << 0;
  // The parameter types are part of a member's identity, so (Integer,Integer) turned into
  // (Integer,Double) is another member and not a modified one.
  QTest::newRow("overload with other parameters: one added, one removed")
      << true << none << noSQL << "v1"
      << Edits{{kShape, "Resize(width As Integer, height As Integer)", "Resize(width As Integer, height As Double)"}}
      << QStringList{"Modified Shape", "  Added Resize(Integer,Double)", "  Removed Resize(Integer,Integer)"} << 0;
  // Another parameter text of the same types is the same overload: its row
  // is found by the identity made from the text.
  QTest::newRow("overload with a parameter renamed and retyped in letter case: modified")
      << true << none << noSQL << "v1"
      << Edits{{kShape, "Resize(width As Integer, height As Integer)", "Resize(w As integer, height As Integer)"}}
      << QStringList{"Modified Shape", "  Modified Resize(integer,Integer) [parameters]"} << 0;
  // Members are matched without regard to letter case, so Area keeps its row and only the spelling
  // of its name is reported.
  QTest::newRow("name changed in letter case only: modified")
      << true << none << noSQL << "v1" << Edits{{kShape, "Area As Double", "AREA As Double"}}
      << QStringList{"Modified Shape", "  Modified AREA [name]"} << 0;
  // "_" and "%" would be wildcards to SQL's LIKE: Max_Count would take the
  // row of MaxXCount, and Rate% that of RateOfChange.
  QTest::newRow("names with _ and % match only themselves")
      << true << Edits{{kShape, "Max_Count As", "MaxXCount As"}} << noSQL << "v1"
      << Edits{{kShape, "RateOfChange As", "Rate% As"}}
      << QStringList{"Modified Shape", "  Added Max_Count", "  Removed MaxXCount", "  Added Rate%",
                     "  Removed RateOfChange"}
      << 0;
  // No element has the id 9999, so Count belongs to nothing. The build raises instead of silently
  // leaving the row out of the comparison.
  QTest::newRow("stored member whose element row is missing")
      << true << none << QStringList{"UPDATE subelements SET elementID = 9999 WHERE name = 'Count'"} << "v1" << none
      << QStringList{} << int(zobDatabaseException::CreationFailed);
  // The info module is not listed as an element: dropping it gives page lines only, with no
  // Removed line for the module itself.
  QTest::newRow("project without an info module: its stored pages are removed")
      << true << none << noSQL << "v1" << Edits{dropItem(kInfoLine)}
      << QStringList{"Page Removed zob_Fields", "Page Removed Overview", "Page Removed Credits"} << 0;
  // Matched on kind and object id, so the module is new, while the stored
  // class stays: no project element lacks its object id.
  QTest::newRow("element kind changed under the same object id")
      << true << none << noSQL << "v1"
      << Edits{{"Rescan.xojo_project", "Class=Helper;", "Module=Helper;"},
               {"Helper.xojo_code", "#tag Class\nProtected Class Helper", "#tag Module\nProtected Module Helper"},
               {"Helper.xojo_code", "End Class\n#tag EndClass", "End Module\n#tag EndModule"},
               {"Helper.xojo_code", "Sub Help()", "Sub Assist()"}}
      << QStringList{"Added Util.Helper", "  Added Assist()", "  Added Count", "Modified Util.Helper",
                     "  Removed Help()"}
      << 0;
  // MAX(id) picks the copy of Shape that was just inserted, so both ghosts hang on the second row.
  // The list still has one Modified Shape, with both removals under it.
  QTest::newRow("element stored twice: its removed members in one change")
      << true << none << kShapeStoredTwice << "v1" << none
      << QStringList{"Modified Shape", "  Removed Ghost1", "  Removed Ghost2"} << 0;
  // Util becomes Utils under the same object id, so it is a modified element and not a removed and
  // an added one; its nested Helper then differs in namespace. Members are not grouped by kind of
  // change: Max_Count is removed, MaxXCount and Rate% are added, and then RateOfChange is removed.
  QTest::newRow("version 2") << true << none << noSQL << "v2" << none
                             << QStringList{
                                    "Added Canvas",
                                    "  Added Background",
                                    "  Added kMargin",
                                    "  Added Paint(Shape())",
                                    "Removed Drawable",
                                    "Modified Shape [note,superclass]",
                                    "  Modified Area [value]",
                                    "  Modified Draw() [comments]",
                                    "  Modified kGreeting [Instances]",
                                    "  Modified Kind [value]",
                                    "  Removed Max_Count",
                                    "  Added MaxXCount",
                                    "  Added Rate%",
                                    "  Removed RateOfChange",
                                    "  Added Resize(Integer,Double)",
                                    "  Removed Resize(Integer,Integer)",
                                    "Modified Utils [name]",
                                    "  Modified kVersion [value]",
                                    "Modified Utils.Helper [namespace]",
                                    "  Added Assist()",
                                    "  Removed Help()",
                                    "Page Modified Overview",
                                    "Page Added History",
                                    "Page Removed Credits",
                                }
                             << 0;
}

namespace {

// What a row of listsWhatDiffers_data stores before the read.
void storeAsTheRowSays(zobDatabase& db, qint64 source) {
  // QFETCH reads from the current data row, so it works in a helper as well as in the test
  // function.
  QFETCH(bool, storeFirst);
  QFETCH(Edits, storedEdits);
  QFETCH(QStringList, afterStoring);
  // Without storeFirst the source stays empty and storedEdits has no effect.
  if (storeFirst) store(db, source, *read("v1", storedEdits));
  // A failure here returns from this helper only, so callers have to ask currentTestFailed()
  // before they go on.
  QVERIFY2(db.ExecuteAll(afterStoring), qPrintable(db.ErrorMessage()));
}

}  // namespace

void ChangeListTest::listsWhatDiffers() {
  QFETCH(QString, readVersion);
  QFETCH(Edits, readEdits);
  QFETCH(QStringList, expected);
  QFETCH(int, problem);

  TestDatabase db;
  const qint64 source = addSource(db.db());
  storeAsTheRowSays(db.db(), source);
  if (QTest::currentTestFailed()) return;

  const auto project = read(readVersion, readEdits);
  // Taken after the setup, so rows altered by the case's SQL count as the state to keep.
  const QStringList before = normalisedDump(db.db());
  try {
    const auto changes = db->BuildChangeList(source, project.get());
    QVERIFY(changes);
    // Reached only when nothing was raised, so a row that expects a problem fails here.
    QCOMPARE(problem, 0);
    QCOMPARE(describe(*changes), expected);
  } catch (const zobDatabaseException& e) {
    // A raise in a row that expects a list fails here, because its problem is 0.
    QCOMPARE(int(e.SpecificProblem()), problem);
  }
  // Also runs after a raise: a build that ends early must not have written anything either.
  QCOMPARE(normalisedDump(db.db()), before);  // only reads
}

namespace {

// Everything a change list tells and the row ids it gave the project's
// items, or the problem that ended it.
QStringList changeListOf(zobDatabase& db, qint64 source, const QString& version, const Edits& edits) {
  // Read anew on each call, so row ids set by an earlier build cannot hide ids that this one
  // failed to set.
  const auto project = read(version, edits);
  QStringList lines;
  try {
    const auto changes = db.BuildChangeList(source, project.get());
    lines = describe(*changes) + memberModifications(*changes) + duplicateRows(*changes);
  } catch (const zobDatabaseException& e) {
    // Turns a raise into a line, so rows that expect a problem can be compared across thread
    // counts too.
    return {QStringLiteral("Raised: %1").arg(int(e.SpecificProblem()))};
  }
  // Elements are counted from 1, so the last index is the count itself.
  for (qint64 index1 = 1; index1 <= project->CountElements(); ++index1) {
    const auto element = project->GetElement(index1);
    lines.append(QStringLiteral("%1 #%2").arg(element->GetName()).arg(element->GetDBID()));
    // The member's own id and that of its parent element show whether a result ended up on the
    // wrong item when several elements were matched at once.
    for (const rbSubElementRef& member : element->GetAllSubElements())
      lines.append(QStringLiteral("  %1 #%2 in #%3")
                       .arg(member->GetSignature())
                       .arg(member->GetDBID())
                       .arg(member->GetParentElementDBID()));
  }
  return lines;
}

}  // namespace

// The members of the elements matched side by side give the list, the
// texts and the ids that one thread gives, in the same order.
void ChangeListTest::sideBySideAsOnOneThread() {
  // The expected column is not used: the result on one thread is the measure, and
  // listsWhatDiffers() checks whether the list itself is right.
  QFETCH(QString, readVersion);
  QFETCH(Edits, readEdits);

  TestDatabase db;
  const qint64 source = addSource(db.db());
  storeAsTheRowSays(db.db(), source);
  if (QTest::currentTestFailed()) return;
  // A failing QCOMPARE leaves the function early. The guard still runs then, so the thread count
  // forced here does not stay in force for later tests.
  const auto threadsBack = qScopeGuard([] { ThreadBudget::SetThreadsForTesting(0); });
  ThreadBudget::SetThreadsForTesting(1);
  const QStringList one = changeListOf(db.db(), source, readVersion, readEdits);
  // Two empty results would compare as equal and prove nothing.
  QVERIFY(!one.isEmpty());
  // All rounds can share one database because building a list only reads from it.
  for (const int threads : {2, 3, 8}) {
    ThreadBudget::SetThreadsForTesting(threads);
    QCOMPARE(changeListOf(db.db(), source, readVersion, readEdits), one);
  }
}

// A select that fails must never read as "nothing stored", which would list
// the stored items as added and store them twice.
void ChangeListTest::failedReadsRaise_data() {
  QTest::addColumn<FailureRule>("failure");
  QTest::newRow("elements") << FailureRule::readFrom("elements");
  QTest::newRow("members") << FailureRule::readFrom("subelements");
}

void ChangeListTest::failedReadsRaise() {
  QFETCH(FailureRule, failure);
  TestDatabase db;
  const qint64 source = addSource(db.db());
  store(db.db(), source, *read("v1"));
  // The same version is stored and read, so without the failure the list would be empty and
  // nothing would be raised.
  const auto project = read("v1");

  // Attached after storing, so that only the build meets the failure. Being declared after db, the
  // rule is also destroyed while the database still exists.
  auto rule = failure.make();
  rule.attach(db.db());
  try {
    db->BuildChangeList(source, project.get());
    // Needed because a build that returns normally would otherwise skip the catch block and its
    // check.
    QFAIL("no error raised");
  } catch (const zobDatabaseException& e) {
    QCOMPARE(e.SpecificProblem(), zobDatabaseException::CreationFailed);
  }
  // Makes sure that the rule really refused a read, and that the exception did not come from
  // somewhere else alone.
  QVERIFY(rule.refusals() > 0);
}

// The one query for the stored constant instances of the source fails like a
// statement of the document database: read as "no instances", it would list
// kGreeting, which has two, as modified.
void ChangeListTest::failedInstanceReadRaises() {
  TestDatabase db;
  const qint64 source = addSource(db.db());
  store(db.db(), source, *read("v1"));
  const auto project = read("v1");

  auto rule = StatementFailure::readFrom("constantInstances");
  rule.attach(db.db());
  // This read raises another exception type than the element and member reads above, which end in
  // a zobDatabaseException.
  QVERIFY_THROWS_EXCEPTION(DatabaseOperationFailedException, db->BuildChangeList(source, project.get()));
  // Exactly one refusal: the build does not try the select again after it has failed.
  QCOMPARE(rule.refusals(), 1);
}

// BuildChangeList answers a source id of 0 or a null project with a null list, while
// BuildSubElementChanges raises for a null element or a 0 as its first argument. Callers of the
// first have to check the result.
void ChangeListTest::unusableArguments() {
  TestDatabase db;
  const auto project = read("v1");
  {
    // Lives in a block of its own, so the rule is gone before the calls that follow the block.
    auto anyRead = StatementFailure::readFrom(QString());
    anyRead.attach(db.db());
    QVERIFY(!db->BuildChangeList(0, project.get()));
    QVERIFY(!db->BuildChangeList(1, nullptr));
    QCOMPARE(anyRead.matches(), 0);  // nothing was read
  }
  QVERIFY_THROWS_EXCEPTION(kova_XojoProjectProcessing::Exceptions::BadParametersException,
                           db->BuildSubElementChanges(1, 0, nullptr));
  // A real element is passed here, so the 0 in front is what gets refused; the call before it has
  // a usable first argument and no element.
  QVERIFY_THROWS_EXCEPTION(kova_XojoProjectProcessing::Exceptions::BadParametersException,
                           db->BuildSubElementChanges(0, 0, project->GetElement(2)));
}

// The ids that the change application later writes through: a matched
// element and member carry their rows' ids, a new one none.
void ChangeListTest::matchedItemsGetTheirRowIds() {
  TestDatabase db;
  const qint64 source = addSource(db.db());
  store(db.db(), source, *read("v1"));
  // Renames Draw() only in the project that is read. Shape then has one member without a stored
  // row, while its other members still match theirs.
  const auto project = read("v1", {{kShape, "Sub Draw()", "Sub Sketch()"}});
  // The list itself is dropped: the ids are set on the project's own objects while it is being
  // built.
  QVERIFY(db->BuildChangeList(source, project.get()));

  const auto shape = project->GetElementWithObjID(0x1002);
  RowSetRef row = db->SQLSelect("SELECT id FROM elements WHERE name = 'Shape'");
  // Compared with the row's real id, since a check for any id above 0 would also accept the id of
  // another element.
  QCOMPARE(shape->GetDBID(), row->Int64Column("id"));
  for (const rbSubElementRef& member : shape->GetAllSubElements()) {
    if (member->GetName() == u"Sketch") {
      // 0 is how a member without a row is told from a matched one, whose id is above 0.
      QCOMPARE(member->GetDBID(), 0);
      continue;
    }
    QVERIFY2(member->GetDBID() > 0, qPrintable(member->GetName()));
    QCOMPARE(member->GetParentElementDBID(), shape->GetDBID());
  }
}

ZOB_REGISTER_TEST(ChangeListTest)

#include "tst_ChangeList.moc"
