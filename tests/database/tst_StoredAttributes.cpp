// The attributes of elements and members: stored in the note column after
// the note, compared on a rescan, and apart from the note once read back.
#include "support/TestRegistry.h"
#include "RescanFixture.h"
#include "database/zobDatabase.h"
#include "elements/rbElement.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "model/rbSubElement.h"
#include "platform/sqlite/RowSet.h"
#include "support/TestDatabase.h"

#include <QtTest>

using namespace RescanFixture;

namespace {

// Paths below the project version's folder, as an Edit names the file whose text it changes.
// Helper is stored without a note and Shape with one, so the two cover both starting states of the
// note column.
const QString kHelper = QStringLiteral("Helper.xojo_code");
const QString kShape = QStringLiteral("Shapes/Shape.xojo_code");

// The blanks around the clause differ between this and the next two helpers: here one stands
// before the opening bracket, there none, and the method's clause is followed by two. What gets
// stored is the bare clause text each time, so "Hidden" comes out as "Hidden".
Edit classAttributes(const QString& clause) {
  return {kHelper, "#tag Class\nProtected Class Helper", "#tag Class\n Attributes ( " + clause + " ) Protected Class Helper"};
}
Edit methodAttributes(const QString& clause) {
  return {kHelper, "\t\tSub Help()", "\t\tAttributes( " + clause + " )  Sub Help()"};
}
Edit propertyAttributes(const QString& clause) {
  return {kHelper, "\t\tCount As Integer", "\t\tAttributes( " + clause + " ) Count As Integer"};
}

// Returns the note column as it lies in the table, marker line included. A missing row gives "(no
// row)", so it cannot pass for an item whose note is empty. The name goes into the SQL as it is,
// so it must hold no single quote.
QString storedNote(zobDatabase& db, const QString& table, const QString& name) {
  const RowSetRef rows = db.SQLSelect("SELECT note FROM " + table + " WHERE name = '" + name + "'");
  return rows && !rows->AtEnd() ? rows->TextColumn("note") : QStringLiteral("(no row)");
}

}  // namespace

// Each test stores version v1 of the fixture project, with a few text edits, into a fresh database
// and then looks from another side: the change list of a later scan, the raw note column, or the
// objects built from the stored rows.
class StoredAttributesTest : public QObject {
  Q_OBJECT

 private slots:
  void comparedOnARescan_data();
  void comparedOnARescan();
  void storedAfterTheNote();
  void readBackApartFromTheNote();
};

// Both edit lists apply to the same v1, so a reported change can only come from the attributes. A
// changed member shows as an indented line below its element, and the element's own line then
// carries no [note].
void StoredAttributesTest::comparedOnARescan_data() {
  QTest::addColumn<Edits>("stored");
  QTest::addColumn<Edits>("read");
  QTest::addColumn<QStringList>("expected");

  QTest::newRow("class attributes added") << Edits{} << Edits{classAttributes("Hidden")}
                                          << QStringList{"Modified Util.Helper [note]"};
  QTest::newRow("class attributes removed") << Edits{classAttributes("Hidden")} << Edits{}
                                            << QStringList{"Modified Util.Helper [note]"};
  QTest::newRow("class attributes changed")
      << Edits{classAttributes("Hidden")} << Edits{classAttributes("Hidden, Deprecated = \"Assistant\"")}
      << QStringList{"Modified Util.Helper [note]"};
  // Guards the round trip: a clause that came back from the column with its marker or altered
  // blanks would show up here as a change.
  QTest::newRow("class attributes unchanged") << Edits{classAttributes("Hidden")} << Edits{classAttributes("Hidden")}
                                              << QStringList{};
  QTest::newRow("method attribute added") << Edits{} << Edits{methodAttributes("Deprecated = \"Assist\"")}
                                          << QStringList{"Modified Util.Helper", "  Modified Help() [note]"};
  // Only the case of one letter differs, so this row holds the comparison of attributes to exact
  // text.
  QTest::newRow("property attribute changed")
      << Edits{propertyAttributes("Hidden")} << Edits{propertyAttributes("hidden")}
      << QStringList{"Modified Util.Helper", "  Modified Count [note]"};
  // Shape has a note of its own: the attributes come after it.
  QTest::newRow("attributes beside a note")
      << Edits{} << Edits{{kShape, "Protected Class Shape", "\tAttributes ( unfinished ) Protected Class Shape"}}
      << QStringList{"Modified Shape [note]"};
}

void StoredAttributesTest::comparedOnARescan() {
  QFETCH(Edits, stored);
  QFETCH(Edits, read);
  TestDatabase db;
  const qint64 source = addSource(db.db());
  store(db.db(), source, *RescanFixture::read("v1", stored));
  // The QFETCH above declares a local variable called read, which hides the function of that name;
  // hence the qualified calls here.
  const auto changes = db->BuildChangeList(source, RescanFixture::read("v1", read).get());
  QVERIFY(changes);
  QTEST(describe(*changes), "expected");
}

// An item without attributes stores what it stored before; one with them
// stores a last line of the marker and the clause's text.
void StoredAttributesTest::storedAfterTheNote() {
  TestDatabase plain;
  store(plain.db(), addSource(plain.db()), *RescanFixture::read("v1"));
  TestDatabase attributed;
  store(attributed.db(), addSource(attributed.db()),
        *RescanFixture::read("v1", {classAttributes("Hidden, Note = \"kept (for now)\""),
                                    methodAttributes("Deprecated = \"Assist\""),
                                    {kShape, "Protected Class Shape", " Attributes ( unfinished ) Protected Class Shape"}}));

  // The brackets inside the quoted text do not end the clause. With no note before it, the marker
  // begins the column without a line break.
  QCOMPARE(storedNote(attributed.db(), "elements", "Helper"), "[ZOB:ATTRIBUTES]Hidden, Note = \"kept (for now)\"");
  QCOMPARE(storedNote(attributed.db(), "subelements", "Help"), "[ZOB:ATTRIBUTES]Deprecated = \"Assist\"");
  const QString shapeNote = storedNote(plain.db(), "elements", "Shape");
  // Without a note of its own, Shape could not show that the attributes follow one. The plain
  // database supplies the expected note, so its wording is not repeated here.
  QVERIFY(!shapeNote.isEmpty());
  QCOMPARE(storedNote(attributed.db(), "elements", "Shape"), shapeNote + "\n[ZOB:ATTRIBUTES]unfinished");
  QCOMPARE(storedNote(plain.db(), "elements", "Helper"), QString());
  QCOMPARE(storedNote(plain.db(), "subelements", "Help"), QString());
}

// Read back from its row, an item has its note and its attributes apart:
// attributes alone document nothing, and no note key shows the marker.
void StoredAttributesTest::readBackApartFromTheNote() {
  TestDatabase db;
  store(db.db(), addSource(db.db()),
        *RescanFixture::read("v1", {propertyAttributes("Hidden"),
                                    {kShape, "Protected Class Shape", " Attributes ( unfinished ) Protected Class Shape"}}));

  // The join adds the owning element's name and namespace to the member's row, so the member can
  // be built from this one row.
  const RowSetRef memberRows = db->SQLSelect(
      "SELECT s.*, e.name AS parentName, e.namespace AS parentNamespace FROM subelements s"
      " JOIN elements e ON e.id = s.elementID WHERE s.name = 'Count'");
  QVERIFY(memberRows && !memberRows->AtEnd());
  const auto count = rbSubElement::BuildSubElement(memberRows->Int64Column("type"), &db.db(), memberRows.get());
  QVERIFY(count);
  QCOMPARE(count->GetAttributeText(), "Hidden");
  // The column is not empty here, as it holds the marker line. These answers are false only
  // because that line is split off before the note is judged.
  QVERIFY(!count->HasNote());
  QVERIFY(!count->HasDocs());
  QCOMPARE(count->GetInfo("MMD_NOTE"), QString());

  const RowSetRef elementRows = db->SQLSelect("SELECT * FROM elements WHERE name = 'Shape'");
  QVERIFY(elementRows && !elementRows->AtEnd());
  // A condition that is never true gives a row set without rows, standing for an element that has
  // no members.
  const RowSetRef noMembers = db->SQLSelect("SELECT * FROM subelements WHERE 0");
  const auto shape =
      rbElementCore::BuildElement(elementRows->Int64Column("type"), &db.db(), elementRows.get(), noMembers.get());
  QVERIFY(shape);
  QCOMPARE(shape->GetAttributeText(), "unfinished");
  QCOMPARE(shape->GetNoteSection(QString(), QString()), "A shape that can draw itself.");
  QVERIFY(shape->HasDocs());
  for (const QString& key : shape->NoteSectionKeys()) QVERIFY2(!key.contains("ATTRIBUTES"), qPrintable(key));
}

ZOB_REGISTER_TEST(StoredAttributesTest)
#include "tst_StoredAttributes.moc"
