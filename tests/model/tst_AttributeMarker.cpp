/*
 * Checks that a note and its attributes, joined into one text by AttributeMarker::Stored, come
 * apart again in Split, and that IsStored agrees with comparing that text. Both data-driven tests
 * use the columns note, attributes and stored. In the first, stored is the exact text expected, so
 * all three functions must agree on it; in the second it is a near miss, which IsStored must
 * refuse. Qt Test pairs a test slot with the slot of the same name ending in _data and runs it
 * once per row.
 */
#include "support/TestRegistry.h"

#include "model/AttributeMarker.h"

#include <QtTest>

// The note column's text for a note and attributes, and the two read back.
class AttributeMarkerTest : public QObject {
  Q_OBJECT

 private slots:
  void storedAndReadBack_data();
  void storedAndReadBack();
  void isStoredAnswersAsTheStoredTextCompares_data();
  void isStoredAnswersAsTheStoredTextCompares();
};

void AttributeMarkerTest::storedAndReadBack_data() {
  QTest::addColumn<QString>("note");
  QTest::addColumn<QString>("attributes");
  QTest::addColumn<QString>("stored");

  QTest::newRow("neither") << "" << "" << "";
  QTest::newRow("a note alone is stored as it is") << "The widget.\n[ZOB:SECTION:Usage]\nUse it." << ""
                                                   << "The widget.\n[ZOB:SECTION:Usage]\nUse it.";
  QTest::newRow("attributes alone") << "" << "Hidden" << "[ZOB:ATTRIBUTES]Hidden";
  QTest::newRow("after the note") << "The widget." << "Hidden, Deprecated = \"Gadget\""
                                  << "The widget.\n[ZOB:ATTRIBUTES]Hidden, Deprecated = \"Gadget\"";
  // The joining line feed is added even when the note already ends in one, so two stand in a row
  // and Split must take off just one to give the note back.
  QTest::newRow("a note ending in a line feed") << "The widget.\n" << "Hidden"
                                                << "The widget.\n\n[ZOB:ATTRIBUTES]Hidden";
  QTest::newRow("a marker inside the note stays the note's")
      << "[ZOB:ATTRIBUTES]x\nThe widget." << "" << "[ZOB:ATTRIBUTES]x\nThe widget.";
  // A note whose last line looks like the marker gets an empty one after it.
  QTest::newRow("a note ending in the marker") << "Written as\n[ZOB:ATTRIBUTES]x" << ""
                                               << "Written as\n[ZOB:ATTRIBUTES]x\n[ZOB:ATTRIBUTES]";
  // Two marker lines follow each other here. Only the last one starts the attributes, so Split has
  // to return the first as part of the note.
  QTest::newRow("the same with attributes") << "[ZOB:ATTRIBUTES]x" << "Hidden"
                                            << "[ZOB:ATTRIBUTES]x\n[ZOB:ATTRIBUTES]Hidden";
}

void AttributeMarkerTest::storedAndReadBack() {
  QFETCH(QString, note);
  QFETCH(QString, attributes);
  QFETCH(QString, stored);
  QCOMPARE(AttributeMarker::Stored(note, attributes), stored);
  QVERIFY(AttributeMarker::IsStored(stored, note, attributes));
  // Both outputs start out non-empty, so a Split that leaves one untouched when its part is empty
  // fails the comparisons below.
  QString readNote = "stale";
  QString readAttributes = "stale";
  AttributeMarker::Split(stored, &readNote, &readAttributes);
  QCOMPARE(readNote, note);
  QCOMPARE(readAttributes, attributes);
}

// A stored text that is nearly the one of the note and attributes: each
// piece of it (the note, its line feed, the marker, the attributes) off by
// a little, and a letter case changed, which is a change too.
void AttributeMarkerTest::isStoredAnswersAsTheStoredTextCompares_data() {
  QTest::addColumn<QString>("note");
  QTest::addColumn<QString>("attributes");
  QTest::addColumn<QString>("stored");

  QTest::newRow("note, another note") << "The widget." << "" << "The widget!";
  QTest::newRow("note, the letter case changed") << "The widget." << "" << "the widget.";
  QTest::newRow("note, attributes stored too") << "The widget." << "" << "The widget.\n[ZOB:ATTRIBUTES]Hidden";
  QTest::newRow("attributes, none stored") << "The widget." << "Hidden" << "The widget.";
  QTest::newRow("attributes, other ones") << "The widget." << "Hidden" << "The widget.\n[ZOB:ATTRIBUTES]Hiddem";
  // The expected text is a prefix of this one, so a comparison that stops at the end of the
  // attributes would wrongly accept it.
  QTest::newRow("attributes, longer ones") << "The widget." << "Hidden"
                                           << "The widget.\n[ZOB:ATTRIBUTES]Hidden, Deprecated";
  QTest::newRow("attributes, another note") << "The widget." << "Hidden" << "The gadget.\n[ZOB:ATTRIBUTES]Hidden";
  QTest::newRow("attributes, no line feed") << "The widget." << "Hidden" << "The widget. [ZOB:ATTRIBUTES]Hidden";
  QTest::newRow("attributes, the marker in lower case")
      << "The widget." << "Hidden" << "The widget.\n[zob:attributes]Hidden";
  // With an empty note the marker opens the text, so a leading line feed alone makes it a
  // different one.
  QTest::newRow("attributes alone, a note stored before them") << "" << "Hidden" << "\n[ZOB:ATTRIBUTES]Hidden";
  QTest::newRow("a note ending in the marker, stored without the empty one")
      << "Written as\n[ZOB:ATTRIBUTES]x" << "" << "Written as\n[ZOB:ATTRIBUTES]x";
  QTest::newRow("neither, something stored") << "" << "" << "[ZOB:ATTRIBUTES]";
}

void AttributeMarkerTest::isStoredAnswersAsTheStoredTextCompares() {
  QFETCH(QString, note);
  QFETCH(QString, attributes);
  QFETCH(QString, stored);
  // Guards the table itself: a row whose text equals the stored form would make the refusal below
  // meaningless.
  QVERIFY(AttributeMarker::Stored(note, attributes) != stored);
  QVERIFY(!AttributeMarker::IsStored(stored, note, attributes));
}

ZOB_REGISTER_TEST(AttributeMarkerTest)
#include "tst_AttributeMarker.moc"
