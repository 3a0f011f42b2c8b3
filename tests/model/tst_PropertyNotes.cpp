/*
 * Follows the notes of a property from the item file to the stored columns and on to the sections
 * a page shows. The item file test reads the Pen fixture, compares the comments and note columns
 * the member would store, then loads those texts into a second member through fromRow, so writing
 * and reading are checked against one table. In the stored note a line [ZOB:DECLARED:NOTE] parts
 * the note given by the element from the property's own. The remaining tests take the line filter,
 * the splitting into sections and the lookup one at a time.
 */
#include "support/TestRegistry.h"
#include "ModelTestSupport.h"

#include "model/PropertyNotes.h"
#include "model/rbNote.h"
#include "model/rbProperty.h"
#include "platform/sqlite/DatabaseRecord.h"

#include <QFile>
#include <QtTest>

namespace {

// The class Pen of tests/fixtures/PropertyNotes, read as a rescan reads it.
std::shared_ptr<TestClass> readPen() {
  QFile file(QStringLiteral(ZOBRIN_FIXTURES_DIR "/PropertyNotes/Pen.xojo_code"));
  // A fixture that cannot be opened gives null, which the caller turns into a test failure before
  // it uses the element.
  if (!file.open(QIODevice::ReadOnly)) return nullptr;
  auto element = std::make_shared<TestClass>();
  element->ReadItemFile(16, 0, QString(), QString::fromUtf8(file.readAll()));
  return element;
}

// Compares names with their letter case and returns the first match, or null when there is none.
rbSubElementRef memberNamed(const rbElementCore& element, const QString& name) {
  for (const rbSubElementRef& member : element.GetAllSubElements())
    if (member->GetName() == name) return member;
  return nullptr;
}

QString column(rbSubElement& member, const QString& name) {
  DatabaseRecord record;
  // Goes through the record a save would fill, so the tests see the column as it would be stored
  // and not the member's own fields.
  member.PopulateDatabaseRecord(record);
  return record.Value(name).toString();
}

// A member as a build loads it from the stored comments and note.
std::shared_ptr<Open<rbProperty>> fromRow(const QString& comments, const QString& note) {
  auto member = std::make_shared<Open<rbProperty>>();
  member->setUpAsFromRow(QString(), comments);
  member->setNote(note);
  // Has to follow setNote: the sections are cut from the note as it stands at this call.
  member->ExtractNoteSections();
  return member;
}

}  // namespace

// The notes text the IDE keeps inside a property's block: its documentation
// comment lines are the property's comments, its other lines the property's
// own note, stored after the note the element's notes give it.
class PropertyNotesTest : public QObject {
  Q_OBJECT

 private slots:
  void readFromTheItemFile_data();
  void readFromTheItemFile();
  void ownLines_data();
  void ownLines();
  void sectionsOfTheStoredNote_data();
  void sectionsOfTheStoredNote();
  void lookupKeepsTheOwnNote();
};

void PropertyNotesTest::readFromTheItemFile_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("comments");  // stored
  QTest::addColumn<QString>("note");      // stored
  QTest::addColumn<QString>("shown");     // the main section a page shows
  QTest::addColumn<bool>("ownNote");

  // Rows put this in front of the own note as a line of its own. A row whose expected note lacks
  // it says that the property has no own lines.
  const QString marker = QStringLiteral("[ZOB:DECLARED:NOTE]\n");
  // Blank lines around the text go and the one between paragraphs stays. Quotes, angle brackets,
  // ampersands and asterisks must be stored as written, neither escaped nor rendered.
  QTest::newRow("plain lines, blank lines around and between")
      << "Width" << ""
      << marker + "The pen width in points.\nZero draws *nothing*; 5 < 6 & 'single' \"double\" <b>bold</b>.\n\n"
                  "Widths below one are drawn as one."
      << "The pen width in points.\nZero draws *nothing*; 5 < 6 & 'single' \"double\" <b>bold</b>.\n\n"
         "Widths below one are drawn as one."
      << true;
  QTest::newRow("' ] only") << "Colour" << "The colour strokes are drawn in." << "" << "" << false;
  // An empty documentation line still counts as a line of the comments and leaves an empty line
  // between the two sentences.
  QTest::newRow("//] only, an empty one among them") << "Style" << "The line style.\n\nSolid by default." << ""
                                                     << "" << false;
  QTest::newRow("no notes") << "mStrokes" << "" << "" << "" << false;
  // With documentation lines alone no marker is written, so the stored note is exactly the one the
  // element gives.
  QTest::newRow("' ] only, with the element's note") << "Cap" << "The cap style." << "The cap drawn at each end."
                                                     << "The cap drawn at each end." << false;
  // The two notes are joined differently in the two places: stored, one line end and the marker
  // line part them; shown, the marker is gone and an empty line stands between.
  QTest::newRow("plain, with the element's note")
      << "Tip" << "" << "The tip the pen draws with.\n" + marker + "Round or *square*."
      << "The tip the pen draws with.\n\nRound or *square*." << true;
  QTest::newRow("shared property, mixed") << "Default" << "The width of a new pen."
                                          << marker + "Set it before the first pen is made."
                                          << "Set it before the first pen is made." << true;
  QTest::newRow("computed property, mixed") << "Count" << "The number of strokes drawn so far.\n"
                                            << marker + "Counted since the pen was made."
                                            << "Counted since the pen was made." << true;
  // The comments column holds a bare line end here. It is trimmed away when documentation is
  // looked for, so this property counts as documented through its note.
  QTest::newRow("shared computed property, plain") << "Registry" << "\n"
                                                   << marker + "Every pen made so far, counted once."
                                                   << "Every pen made so far, counted once." << true;
}

void PropertyNotesTest::readFromTheItemFile() {
  QFETCH(QString, name);
  QFETCH(QString, comments);
  QFETCH(QString, note);
  QFETCH(QString, shown);
  QFETCH(bool, ownNote);

  const auto pen = readPen();
  QVERIFY(pen);
  const rbSubElementRef member = memberNamed(*pen, name);
  QVERIFY(member);
  QCOMPARE(column(*member, "comments"), comments);
  QCOMPARE(column(*member, "note"), note);

  const auto loaded = fromRow(comments, note);
  QCOMPARE(loaded->GetNoteSection(QString(), QString()), shown);
  QCOMPARE(loaded->HasDeclaredNote(), ownNote);
  // Documented by comments or by either note; the layout of a computed
  // property's comments alone is none.
  QCOMPARE(loaded->HasDocs(), !comments.trimmed().isEmpty() || !note.isEmpty());
}

void PropertyNotesTest::ownLines_data() {
  QTest::addColumn<QString>("notes");
  QTest::addColumn<QString>("own");

  QTest::newRow("none") << "" << "";
  QTest::newRow("only blank lines and tabs") << "\t\t\t\n\n  \n\t\t" << "";
  // A documentation line may be indented, and blanks may stand between the marker and its bracket:
  // "//   ] b" counts as much as "'] a". Nothing is left of the three lines.
  QTest::newRow("documentation lines of both markers") << "\t'] a\n\t  //   ] b\n' ]" << "";
  // Either marker without its bracket is an ordinary comment, kept.
  QTest::newRow("comments that are no documentation") << "' plain\n// also\nREM ] too" << "' plain\n// also\nREM ] too";
  // Tabs are removed wherever they stand, not just as indentation, so "A", tab, "B" closes up to
  // "AB".
  QTest::newRow("tabs inside a line go too") << "\t\t\tA\tB\n\t\t" << "AB";
  QTest::newRow("a documentation line between plain ones") << "First.\n'] Doc.\nSecond." << "First.\nSecond.";
  // Empty lines at both ends go and the three between A and B shrink to one.
  QTest::newRow("blank runs become one empty line") << "\n\nA\n\n\n\nB\n\n" << "A\n\nB";
  // Blanks, unlike tabs, are part of the text and stay at both ends of the line.
  QTest::newRow("blanks of a line kept inside it") << "  indented  \n" << "  indented  ";
  // The words around a section marker are dropped so that the marker stands alone on its line; the
  // lines before and after are untouched.
  QTest::newRow("a marker line cut to its marker") << "Main.\nsee [ZOB:SECTION:More] here\nMore." << "Main.\n[ZOB:SECTION:More]\nMore.";
}

void PropertyNotesTest::ownLines() {
  QFETCH(QString, notes);
  // QTEST compares with the column "own" of the current row by itself, so that column is not
  // fetched above.
  QTEST(PropertyNotes::OwnLines(notes), "own");
}

void PropertyNotesTest::sectionsOfTheStoredNote_data() {
  QTest::addColumn<QString>("note");
  // Keys and texts alternate in one flat list, so a single comparison covers the order too. The
  // empty key is the main section.
  QTest::addColumn<QStringList>("sections");  // key, text, ... in order

  const QString marker = QStringLiteral("[ZOB:DECLARED:NOTE]");
  QTest::newRow("own note alone") << marker + "\nOwn." << QStringList{"", "Own."};
  QTest::newRow("after the element's note") << "Given.\n" + marker + "\nOwn." << QStringList{"", "Given.\n\nOwn."};
  // Empty lines at the end of the element's note do not add up: two of them still leave one empty
  // line before the own note.
  QTest::newRow("after blank lines of the element's note") << "Given.\n\n\n" + marker + "\nOwn."
                                                             << QStringList{"", "Given.\n\nOwn."};
  // The element's note keeps its section; the own note still joins the
  // main one.
  QTest::newRow("after a section of the element's note")
      << "Given.\n[ZOB:SECTION:Usage]\nUse it.\n" + marker + "\nOwn."
      << QStringList{"", "Given.\n\nOwn.", "SECTION:Usage", "Use it.\n"};
  // A section inside the own note gets its own key, and the main text keeps the line end that
  // stood before the section marker: "Own.\n".
  QTest::newRow("with a section of its own") << marker + "\nOwn.\n[ZOB:SECTION:Usage]\nUse it."
                                             << QStringList{"", "Own.\n", "SECTION:Usage", "Use it."};
  // The return line is taken out of the main section and adds no key to this list.
  QTest::newRow("a return line is taken as in every note") << marker + "\nOwn.\nreturn:: the width"
                                                           << QStringList{"", "Own."};
}

void PropertyNotesTest::sectionsOfTheStoredNote() {
  QFETCH(QString, note);
  QFETCH(QStringList, sections);
  const auto member = fromRow(QString(), note);
  QStringList found;
  for (const QString& key : member->NoteSectionKeys()) found << key << member->GetNoteSection(QString(), key);
  QCOMPARE(found, sections);
  QVERIFY(member->HasDeclaredNote());
}

// The lookup runs once per file read; the own note is there after it
// whether the element's notes give the property one or not, and a property
// without own lines takes the element's note exactly.
void PropertyNotesTest::lookupKeepsTheOwnNote() {
  NotesDictionary notes;
  notes.insert("P:Tip", rbNote::FromText("Given."));
  notes.insert("P:Cap", rbNote::FromText("Given for the cap."));
  // The dictionary is captured by reference, so an entry inserted further down is seen by later
  // calls. Each call reads a new property and runs the lookup on it once.
  const auto read = [&](const char* name, const char* notesText) {
    auto property = readMember<rbProperty>(ElementType::Class, declaration({{"Name", name}, {"Type", "Integer"},
                                                                             {"Notes", notesText}}));
    property->SetNoteFromLookup(&notes, false);
    return property->note();
  };
  QCOMPARE(read("Tip", "Own."), QString("Given.\n[ZOB:DECLARED:NOTE]\nOwn."));
  // The dictionary has no entry for Width. The marker is written all the same, since it tells that
  // the lines are the property's own.
  QCOMPARE(read("Width", "Own."), QString("[ZOB:DECLARED:NOTE]\nOwn."));
  QCOMPARE(read("Cap", "'] Doc."), QString("Given for the cap."));
  QCOMPARE(read("Colour", "'] Doc."), QString());
  // An entry that holds no note ends the lookup; the own note is kept once.
  notes.insert("P:Broken", nullptr);
  QCOMPARE(read("Broken", "Own."), QString("[ZOB:DECLARED:NOTE]\nOwn."));

  auto twice = readMember<rbProperty>(ElementType::Class, declaration({{"Name", "Tip"}, {"Notes", "Own."}}));
  twice->SetNoteFromLookup(&notes, false);
  // A second lookup must not build on the result of the first, or "Given." and the marker would
  // appear twice.
  twice->SetNoteFromLookup(&notes, false);
  QCOMPARE(twice->note(), QString("Given.\n[ZOB:DECLARED:NOTE]\nOwn."));
}

ZOB_REGISTER_TEST(PropertyNotesTest)

#include "tst_PropertyNotes.moc"
