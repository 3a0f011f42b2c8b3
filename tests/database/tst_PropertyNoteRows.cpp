// A project whose properties carry notes inside their blocks: the lines that
// are no documentation comments are stored in the member's note, and a
// rescan compares them there.
#include "support/TestRegistry.h"
#include "RescanFixture.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "platform/FileLocation.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <QtTest>

using namespace RescanFixture;

namespace {

const QString kFixture = QStringLiteral("PropertyNotes");
const QString kPen = QStringLiteral("Pen.xojo_code");

}  // namespace

// Each test compares rows in a database with a project read anew from the fixture files, through
// BuildChangeList. The first two tests store the project themselves, while the last starts from a
// database file that already holds its rows.
class PropertyNoteRowsTest : public QObject {
  Q_OBJECT

 private slots:
  void storedAndUnchangedOnARescan();
  void rescanFindsTheChangedNote_data();
  void rescanFindsTheChangedNote();
  void firstRescanOfAnEarlierDatabase();
};

// Reads the fixture twice on purpose: the second read has its own objects, so the change list
// compares stored text with freshly parsed text.
void PropertyNoteRowsTest::storedAndUnchangedOnARescan() {
  TestDatabase db;
  const qint64 source = addSource(db.db());
  const auto project = Project::OfFixture(kFixture);
  store(db.db(), source, *project->read());
  // The member's own note comes first, then the marker on a line of its own, then the plain lines.
  // Cap has no plain line and so no marker, Registry has no own note and starts with the marker,
  // and Colour has neither and stays empty.
  QCOMPARE(storedMemberText(db.db(), "note", "Tip"), QString("The tip the pen draws with.\n[ZOB:DECLARED:NOTE]\nRound or *square*."));
  QCOMPARE(storedMemberText(db.db(), "note", "Cap"), QString("The cap drawn at each end."));
  QCOMPARE(storedMemberText(db.db(), "note", "Colour"), QString());
  QCOMPARE(storedMemberText(db.db(), "note", "Registry"), QString("[ZOB:DECLARED:NOTE]\nEvery pen made so far, counted once."));

  const auto again = db->BuildChangeList(source, project->read().get());
  QVERIFY(again);
  QCOMPARE(describe(*again), QStringList());
}

// An edit names the file, the text to replace and its replacement. The modifications column spells
// out the stored text, an arrow and the new text, so it also pins where the marker stands on both
// sides.
void PropertyNoteRowsTest::rescanFindsTheChangedNote_data() {
  QTest::addColumn<Edits>("edits");
  QTest::addColumn<QStringList>("expected");
  QTest::addColumn<QStringList>("modifications");

  const QString marker = QStringLiteral("[ZOB:DECLARED:NOTE]\n");
  QTest::newRow("a plain line")
      << Edits{{kPen, "Counted since the pen was made.", "Counted since the pen was first used."}}
      << QStringList{"Modified Pen", "  Modified Count [note]"}
      << QStringList{"note: " + marker + "Counted since the pen was made. -> " + marker +
                     "Counted since the pen was first used."};
  // Lines marked as documentation go to the member's comments, each ended by a line break, and
  // leave the note unchanged even when plain lines stand beside them.
  QTest::newRow("a documentation line beside plain ones")
      << Edits{{kPen, "//] The number of strokes drawn so far.", "//] The strokes drawn so far."}}
      << QStringList{"Modified Pen", "  Modified Count [comments]"}
      << QStringList{"comments: The number of strokes drawn so far.\n -> The strokes drawn so far.\n"};
  // Only the element's note is left, as it was stored before such lines
  // were kept.
  QTest::newRow("the plain line removed")
      << Edits{{kPen, "\t\t\tRound or *square*.\n", ""}} << QStringList{"Modified Pen", "  Modified Tip [note]"}
      << QStringList{"note: The tip the pen draws with.\n" + marker + "Round or *square*. -> The tip the pen draws with."};
  // Colour starts with an empty note, hence nothing between the colon and the arrow. The marker
  // then opens the new note with no line break before it.
  QTest::newRow("a plain line added to documentation lines")
      << Edits{{kPen, "\t\t\t' ] The colour strokes are drawn in.\n",
                "\t\t\t' ] The colour strokes are drawn in.\n\t\t\tBlack unless set.\n"}}
      << QStringList{"Modified Pen", "  Modified Colour [note]"}
      << QStringList{"note:  -> " + marker + "Black unless set."};
  // The added line holds nothing but tabs. It must not reach the note, or a mere change of spacing
  // would be reported as a modification.
  QTest::newRow("a blank line more") << Edits{{kPen, "\t\t\tWidths below one", "\t\t\t\n\t\t\tWidths below one"}}
                                     << QStringList{} << QStringList{};
}

void PropertyNoteRowsTest::rescanFindsTheChangedNote() {
  QFETCH(Edits, edits);
  TestDatabase db;
  const qint64 source = addSource(db.db());
  store(db.db(), source, *Project::OfFixture(kFixture)->read());

  // Kept in a variable because the edited files are read a second time after the store.
  const auto edited = Project::OfFixture(kFixture, edits);
  const auto project = edited->read();
  const auto changes = db->BuildChangeList(source, project.get());
  QVERIFY(changes);
  QTEST(describe(*changes), "expected");
  QTEST(memberModifications(*changes), "modifications");

  // Storing the edited project must write the note in the same form the comparison builds. If the
  // two differed, the same change would come back on each rescan.
  store(db.db(), source, *project);
  const auto again = db->BuildChangeList(source, edited->read().get());
  QVERIFY(again && !again->HasChanges());
}

// A database stored before such lines were kept: the first rescan finds the
// properties with plain lines modified in their note and no other property.
void PropertyNoteRowsTest::firstRescanOfAnEarlierDatabase() {
  // Declared before the database, so it is destroyed after it and the folder is removed once the
  // database object is gone.
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  const QString copy = folder.filePath("CompleteReference.zobrin");
  QVERIFY(QFile::copy(QStringLiteral(ZOBRIN_FIXTURES_DIR "/StoredDatabases/CompleteReference-2.0.0.zobrin"), copy));
  // QFile::copy takes over the permissions of its source, so a write-protected fixture would give
  // a copy that cannot be opened for writing.
  QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner));
  zobDatabase db(zobDatabase::OpenExisting, FileLocation(copy));
  const qint64 source = db.SQLSelect("SELECT id FROM sources")->Int64Column("id");

  const auto project = Project::OfFixture("CompleteReference")->read();
  const auto changes = db.BuildChangeList(source, project.get());
  QVERIFY(changes);
  QStringList properties;
  // Member lines are indented by two spaces, and splitting at single spaces yields two empty
  // fields first. "  Modified PenWidth [note]" gives "", "", "Modified", "PenWidth", "[note]", so
  // the name is field 3.
  for (const QString& line : describe(*changes))
    for (const char* name : {"PenWidth", "PenColor", "StrokeCount", "mColors", "mStrokes"})
      if (line.startsWith("  ") && line.section(' ', 3, 3) == QLatin1String(name)) properties.append(line.trimmed());
  // PenColor, mColors and mStrokes are looked for as well, so a change reported for one of them
  // would make the list longer and fail the test.
  QCOMPARE(properties, QStringList({"Modified PenWidth [note]", "Modified StrokeCount [note]"}));
}

ZOB_REGISTER_TEST(PropertyNoteRowsTest)

#include "tst_PropertyNoteRows.moc"
