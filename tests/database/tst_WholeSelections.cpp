/*
 * Checks how a rescan carries new items into a documentation set that had already taken some of
 * the source's items. Each test builds a StoredSelection, which fills a test database with an
 * older project and a named selection, then calls its rescan() to store a project with more in it.
 * The outcome is read back with SQL counts, and in two tests also from the updates that
 * RescanStore::Save returns. The selection and change texts steer the fixture, so they must match
 * its comparisons exactly.
 */
#include "support/TestRegistry.h"
#include "RescanFixture.h"
#include "database/RescanStore.h"
#include "database/zobDatabase.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "support/TestDatabase.h"
#include "support/sqlite/DatabaseInspection.h"

#include <QtTest>

using namespace RescanFixture;

namespace {

// Used twice: the first store leaves Canvas out so that a later rescan can bring it as new, and
// the "a new method" rescan leaves it out again so that only Extra() is new.
const Edit kWithoutCanvas = dropItem("Class=Canvas;Canvas.xojo_code;&h0000000000001008;&h0000000000000000;false");
// Helper gets a method Extra() beside Assist().
const Edit kExtraMethod{"Helper.xojo_code", "\t#tag Property, Flags = &h0\n",
                        "\t#tag Method, Flags = &h0\n\t\tSub Extra()\n\t\tEnd Sub\n\t#tag EndMethod\n\n\n"
                        "\t#tag Property, Flags = &h0\n"};

// Source 1 holds version 2 of the Rescan project without its Canvas class;
// set 1 uses it and takes what the test's selection names. A rescan brings
// a new method of Helper, the Canvas class with its three members, or both.
class StoredSelection {
 public:
  // The SQL below writes set 1 and source 1 as literals, so it relies on addSource giving the
  // first source of the database the id 1.
  explicit StoredSelection(const QString& selection) : source(addSource(database.db())) {
    store(database.db(), source, *read("v2", {kWithoutCanvas}));
    exec("INSERT INTO docSets (id, name) VALUES (1, 'Set')");
    exec("INSERT INTO docSetSources (docSetID, sourceID) VALUES (1, 1)");
    // Neither this statement nor the next has a WHERE clause, so each can run as it is for the
    // whole source or have a condition on Helper appended.
    const QString allElements = "INSERT INTO docSetElements (docSetID, sourceID, elementID, type) "
                                "SELECT 1, 1, id, type FROM elements";
    const QString allMembers = "INSERT INTO docSetSubElements (docSetID, sourceID, elementID, subElementID, type) "
                               "SELECT 1, 1, elementID, id, type FROM subelements";
    const QString helper = "(SELECT id FROM elements WHERE name='Helper')";
    // "nothing" matches no branch: the set then uses the source but holds no element or member of
    // it.
    if (selection == "everything" || selection == "everything but one member of Helper" ||
        selection == "everything but one member of Shape") {
      exec(allElements);
      exec(allMembers);
    } else if (selection == "all of Helper") {
      exec(allElements + " WHERE id=" + helper);
      exec(allMembers + " WHERE elementID=" + helper);
    }
    // Only the member's row goes; the row of its class stays. The set thus still has Helper, but
    // no longer whole.
    if (selection == "everything but one member of Helper")
      exec("DELETE FROM docSetSubElements WHERE subElementID=(SELECT id FROM subelements WHERE name='Count')");
    if (selection == "everything but one member of Shape")
      exec("DELETE FROM docSetSubElements WHERE subElementID=(SELECT id FROM subelements WHERE name='Area')");
  }

  // "both" meets neither exception: Extra() is added and Canvas stays in. "a new class" skips the
  // Extra() edit, and "a new method" drops Canvas.
  RescanStore::Outcome rescan(const QString& change) {
    Edits edits;
    if (change != "a new class") edits << kExtraMethod;
    if (change == "a new method") edits << kWithoutCanvas;
    project = read("v2", edits);
    const auto changes = database->BuildChangeList(source, project.get());
    return RescanStore::Save(database.db(), source, project.get(), *changes, std::nullopt);
  }

  // QFAIL records the failure and returns from exec() only, so the calling test or constructor
  // runs on after a failed statement.
  void exec(const QString& sql) {
    if (!database->SQLExecute(sql)) QFAIL(qPrintable(database->ErrorMessage()));
  }
  // Gives the first column of the first row. A failed query or an empty result gives -1, which
  // can't be mistaken for a count of 0.
  qint64 count(const QString& sql) {
    RowSetRef rows = database->SQLSelect(sql);
    return rows && !rows->AtEnd() ? rows->Int64Column(rows->ColumnNames().first()) : -1;
  }
  // The set's rows of the new method, the new class and the class's members.
  qint64 extraTaken() {
    return count("SELECT count(*) FROM docSetSubElements d JOIN subelements m ON m.id=d.subElementID "
                 "AND m.elementID=d.elementID WHERE d.docSetID=1 AND m.name='Extra'");
  }
  qint64 canvasTaken() {
    return count("SELECT count(*) FROM docSetElements d JOIN elements e ON e.id=d.elementID "
                 "WHERE d.docSetID=1 AND e.name='Canvas'");
  }
  // Counts through the element, so it covers whatever members of Canvas the set holds, without
  // naming them.
  qint64 canvasMembersTaken() {
    return count("SELECT count(*) FROM docSetSubElements d JOIN elements e ON e.id=d.elementID "
                 "WHERE d.docSetID=1 AND e.name='Canvas'");
  }
  // Neither query has a WHERE clause, which works because the fixture makes one set with one
  // source. "1|0" means needsExport is 1 and hasUnacknowledgedChanges is 0.
  QString flags() {
    return QString::number(count("SELECT needsExport FROM docSets")) + '|' +
           QString::number(count("SELECT hasUnacknowledgedChanges FROM docSetSources"));
  }

  // Must stay declared before source: members are initialised in declaration order, and source's
  // initialiser already calls database.db().
  TestDatabase database;
  qint64 source;
  std::unique_ptr<kova_XojoProjectProcessing::xojoProject> project;
};

}  // namespace

class WholeSelectionsTest : public QObject {
  Q_OBJECT

 private slots:
  void newItemsReachWholeSelections_data();
  void newItemsReachWholeSelections();
  void aSetAwaitingARebuildGetsNoEntry();
  void aFailedTakeStoresNothing();
};

// Which new items a set takes, and the flags it gets ("rebuild|unreviewed"):
// a set takes what belongs to what it took whole; new items it leaves out
// still mark it as having unreviewed items.
void WholeSelectionsTest::newItemsReachWholeSelections_data() {
  QTest::addColumn<QString>("selection");
  QTest::addColumn<QString>("change");
  QTest::addColumn<bool>("takesMethod");
  QTest::addColumn<bool>("takesClass");
  QTest::addColumn<QString>("flags");
  QTest::newRow("everything, a method") << "everything" << "a new method" << true << false << "1|0";
  QTest::newRow("everything, a class") << "everything" << "a new class" << false << true << "1|0";
  QTest::newRow("everything, both") << "everything" << "both" << true << true << "1|0";
  QTest::newRow("all of Helper, a method") << "all of Helper" << "a new method" << true << false << "1|0";
  // Helper is whole but gains nothing here, and Canvas belongs to a source the set took only in
  // part. Nothing is taken, so there is no rebuild, only the unreviewed mark.
  QTest::newRow("all of Helper, a class") << "all of Helper" << "a new class" << false << false << "0|1";
  QTest::newRow("all of Helper, both") << "all of Helper" << "both" << true << false << "1|1";
  QTest::newRow("a member of Helper left out, a method")
      << "everything but one member of Helper" << "a new method" << false << false << "0|1";
  QTest::newRow("a member of Helper left out, both")
      << "everything but one member of Helper" << "both" << false << false << "0|1";
  // The gap in Shape leaves Helper whole, so Extra() is taken, but the source as a whole is not,
  // so Canvas stays out. One item taken and one left out gives "1|1".
  QTest::newRow("a member of Shape left out, both")
      << "everything but one member of Shape" << "both" << true << false << "1|1";
  QTest::newRow("nothing taken, both") << "nothing" << "both" << false << false << "0|1";
}

void WholeSelectionsTest::newItemsReachWholeSelections() {
  QFETCH(QString, selection);
  QFETCH(QString, change);
  QFETCH(bool, takesMethod);
  QFETCH(bool, takesClass);
  StoredSelection f(selection);
  const RescanStore::Outcome outcome = f.rescan(change);
  QVERIFY(outcome.saved);
  QCOMPARE(f.extraTaken(), qint64(takesMethod ? 1 : 0));
  QCOMPARE(f.canvasTaken(), qint64(takesClass ? 1 : 0));
  QCOMPARE(f.canvasMembersTaken(), qint64(takesClass ? 3 : 0));
  // QTEST compares with the named column of the current data row, which is why flags has no QFETCH
  // above.
  QTEST(f.flags(), "flags");
  // The side bar is told what was stored.
  const auto entry = outcome.updates.find(1);
  // The updates are keyed by set id. This check has to come before the entry is dereferenced
  // below.
  QVERIFY(entry != outcome.updates.end());
  QTEST(QString::number(entry->second.NeedsExport()) + '|' +
            QString::number(entry->second.HasUnacknowledgedDocSetSourceChanges()),
        "flags");
}

// Every flag the set should get is stored already: no entry asks for one.
void WholeSelectionsTest::aSetAwaitingARebuildGetsNoEntry() {
  StoredSelection f("everything");
  // Taking Extra() would lead to "1|0". With needsExport set beforehand the rescan changes no
  // flag, so updates stays empty although the method is still taken.
  f.exec("UPDATE docSets SET needsExport=1");
  const RescanStore::Outcome outcome = f.rescan("a new method");
  QVERIFY(outcome.saved);
  QCOMPARE(f.extraTaken(), qint64(1));
  QVERIFY(outcome.updates.empty());
  QCOMPARE(f.flags(), QString("1|0"));
}

// Taking the new items is part of the one store: when it fails, the change
// list is not stored either.
void WholeSelectionsTest::aFailedTakeStoresNothing() {
  StoredSelection f("everything");
  // Created only after the fixture is built, since the constructor's own inserts into
  // docSetSubElements would abort too. The dump follows it, so any difference found later comes
  // from the rescan.
  f.exec("CREATE TRIGGER stop BEFORE INSERT ON docSetSubElements BEGIN SELECT RAISE(ABORT, 'no'); END");
  const QStringList before = DatabaseInspection::dump(f.database.db());
  const RescanStore::Outcome outcome = f.rescan("a new method");
  QVERIFY(!outcome.saved);
  QCOMPARE(outcome.failedStep, RescanStore::kSaveStep);
  QCOMPARE(DatabaseInspection::dump(f.database.db()), before);
  // The trigger blocks only the set's row, so finding no Extra in subelements shows that the
  // member's own insert was undone or never made.
  QCOMPARE(f.count("SELECT count(*) FROM subelements WHERE name='Extra'"), qint64(0));
}

ZOB_REGISTER_TEST(WholeSelectionsTest)

#include "tst_WholeSelections.moc"
