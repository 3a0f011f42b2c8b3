/*
 * Checks how note text is divided at "[ZOB:" markers, by three routes. A stored note goes through
 * setNote and ExtractNoteSections, and is then read with HasNoteSection and GetNoteSection; a
 * single line goes through rbNote::IsolateTag; a whole note goes through rbNote::FromText and is
 * asked for its shared part and for the part of one parameter type list. Slots ending in _data
 * fill the table for the slot of the same name without that ending, which Qt Test runs once per
 * row on freshly built objects.
 */
#include "support/TestRegistry.h"
#include "ModelTestSupport.h"

#include "model/rbMethod.h"
#include "model/rbNote.h"

#include <QtTest>

namespace {

// A class whose section keys a test may list, in the order they were made.
class SectionedClass : public TestClass {
 public:
  // Gives an empty list while there is no section table, so a failed extraction shows up as a key
  // mismatch and not as a null dereference.
  QStringList sectionKeys() const { return pNoteSections ? pNoteSections->keys() : QStringList(); }
};

}  // namespace

// Notes divided by "[ZOB:" marker lines: the sections of a stored note, the
// marker lines of a note read from a project, and the shared and overload
// parts of a method's note.
class NoteSectionsTest : public QObject {
  Q_OBJECT

 private slots:
  void sections_data();
  void sections();
  void sectionLookups();
  void memberSectionsConsumeKeywordLines();
  void isolateTag_data();
  void isolateTag();
  void sharedAndOverloadParts_data();
  void sharedAndOverloadParts();
};

void NoteSectionsTest::sections_data() {
  QTest::addColumn<QString>("note");
  QTest::addColumn<QStringList>("sections");  // key, text, key, text ... in order

  // The line feed before a marker belongs to the section above it, the one ending the marker line
  // to neither: the main section is "Intro\n", the next starts at "Call it.".
  QTest::newRow("section after an intro") << "Intro\n[ZOB:SECTION:Usage]\nCall it."
                                          << QStringList{"", "Intro\n", "SECTION:Usage", "Call it."};
  QTest::newRow("no markers") << "Just text.\nTwo lines." << QStringList{"", "Just text.\nTwo lines."};
  QTest::newRow("empty note") << "" << QStringList{"", ""};
  // Names match without regard to case, so x overwrites the text of X, while the key keeps its
  // first spelling and place.
  QTest::newRow("repeated name keeps the last") << "a\n[ZOB:X]\nfirst\n[ZOB:x]\nsecond"
                                                << QStringList{"", "a\n", "X", "second"};
  QTest::newRow("no closing bracket") << "a\n[ZOB:SECTION:Usage\nb" << QStringList{"", "a\n[ZOB:SECTION:Usage\nb"};
  // Without its bracket the second marker is ordinary text and stays in section One.
  QTest::newRow("unfinished second marker") << "a\n[ZOB:One]\nb\n[ZOB:Two\nc"
                                            << QStringList{"", "a\n", "One", "b\n[ZOB:Two\nc"};
  QTest::newRow("begins with a marker") << "[ZOB:SECTION:Usage]\nbody"
                                        << QStringList{"", "", "SECTION:Usage", "body"};
  QTest::newRow("marker at the very end") << "a\n[ZOB:SECTION:End]" << QStringList{"", "a\n", "SECTION:End", ""};
  QTest::newRow("lower-case marker") << "a\n[zob:COMPONENT:Red]\nthe red one"
                                     << QStringList{"", "a\n", "COMPONENT:Red", "the red one"};
  QTest::newRow("overload marker names a section") << "Shared\n[ZOB:(Integer)]\nInt"
                                                   << QStringList{"", "Shared\n", "(Integer)", "Int"};
  // The main section is stored under the empty name, so the text after "[ZOB:]" replaces "a\n" and
  // adds no second key.
  QTest::newRow("empty marker name replaces the main section") << "a\n[ZOB:]\nb" << QStringList{"", "b"};
  QTest::newRow("sections after an empty marker") << "a\n[ZOB:X]\nx\n[ZOB:]\nb"
                                                  << QStringList{"", "b", "X", "x\n"};
  QTest::newRow("name not trimmed") << "[ZOB: SECTION:x ]\nb" << QStringList{"", "", " SECTION:x ", "b"};
  // A class leaves param:: and return:: lines in the text; memberSectionsConsumeKeywordLines has
  // the contrasting case of a method.
  QTest::newRow("element keeps keyword lines") << "param:: x, the x\n[ZOB:SECTION:a]\nreturn:: y"
                                               << QStringList{"", "param:: x, the x\n", "SECTION:a", "return:: y"};
}

void NoteSectionsTest::sections() {
  QFETCH(QString, note);
  QFETCH(QStringList, sections);
  SectionedClass element;
  element.setNote(note);
  element.ExtractNoteSections();

  QStringList keys;
  // The list holds key and text in pairs, so its length must be even or sections[i + 1] would run
  // past the end.
  for (qsizetype i = 0; i < sections.size(); i += 2) {
    keys.append(sections[i]);
    QVERIFY(element.HasNoteSection(sections[i]));
    // An empty kind looks the name up unchanged.
    QCOMPARE(element.GetNoteSection(QString(), sections[i]), sections[i + 1]);
  }
  // The loop alone would miss a surplus section; comparing the whole key list catches that, and
  // checks the order too.
  QCOMPARE(element.sectionKeys(), keys);
}

void NoteSectionsTest::sectionLookups() {
  SectionedClass element;
  element.setNote("Intro\n[ZOB:SECTION:Usage]\nCall it.");
  // Before extraction a lookup gives an empty string, and not even the main section exists.
  QCOMPARE(element.GetNoteSection("SECTION", "Usage"), QString());
  QVERIFY(!element.HasNoteSection(QString()));

  element.ExtractNoteSections();
  QCOMPARE(element.GetNoteSection("SECTION", "usage"), QString("Call it."));
  QCOMPARE(element.GetNoteSection("section", "USAGE"), QString("Call it."));
  // An empty name means the main section whatever the kind; it is not looked up as "SECTION:".
  QCOMPARE(element.GetNoteSection("SECTION", QString()), QString("Intro\n"));
  QCOMPARE(element.GetNoteSection("COMPONENT", "Usage"), QString());
  QCOMPARE(element.GetNoteSection("SECTION", "Other"), QString());
  QVERIFY(element.HasNoteSection("section:usage"));
  // HasNoteSection takes the complete key, whereas GetNoteSection joins kind and name with a colon
  // first.
  QVERIFY(!element.HasNoteSection("Usage"));

  // The sections are made once, from the note as it was then.
  element.setNote("Changed.");
  element.ExtractNoteSections();
  QCOMPARE(element.GetNoteSection(QString(), QString()), QString("Intro\n"));

  // An empty note still has its main section.
  SectionedClass empty;
  empty.ExtractNoteSections();
  QVERIFY(empty.HasNoteSection(QString()));
  QCOMPARE(empty.GetNoteSection("SECTION", QString()), QString());
}

void NoteSectionsTest::memberSectionsConsumeKeywordLines() {
  auto method = namedMember<rbMethod>("Run");
  // The type Integer checked below can come only from this parameter row, because the param:: line
  // names just x and its comment.
  method->setUpAsFromRow("x As Integer", QString());
  method->setNote("Does.\nparam:: x, the x\n[ZOB:SECTION:More]\nreturn:: ok\nrest");
  method->ExtractNoteSections();
  QCOMPARE(method->GetNoteSection(QString(), QString()), QString("Does.\n"));
  // The return:: line is taken out of a named section as well, leaving "rest" as its whole text.
  QCOMPARE(method->GetNoteSection("SECTION", "More"), QString("rest"));
  QCOMPARE(method->CountParamDocInfo(), qint64(1));
  QCOMPARE(method->GetParamDocInfo(1)->Type(), QString("Integer"));
  QCOMPARE(method->GetParamDocInfo(1)->Comment(), QString("the x"));
  QCOMPARE(method->returnDocInfo(), QString("ok"));
}

void NoteSectionsTest::isolateTag_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<QString>("reduced");

  QTest::newRow("marker between words") << "See [ZOB:SECTION:x] below" << "[ZOB:SECTION:x]";
  QTest::newRow("overload marker in lower case") << "  [zob:(Integer)]  " << "[zob:(Integer)]";
  // The closing bracket is searched for from the marker on, and the first one found counts:
  // neither the one after a nor the one after b is used.
  QTest::newRow("bracket before the marker") << "a] [ZOB:x] b]" << "[ZOB:x]";
  QTest::newRow("no marker") << "Plain ] text" << "Plain ] text";
  QTest::newRow("no closing bracket") << "See [ZOB:x" << "See [ZOB:x";
}

void NoteSectionsTest::isolateTag() {
  QFETCH(QString, line);
  QFETCH(QString, reduced);
  QCOMPARE(rbNote::IsolateTag(line), reduced);
}

void NoteSectionsTest::sharedAndOverloadParts_data() {
  QTest::addColumn<QString>("note");
  QTest::addColumn<QString>("typeList");
  QTest::addColumn<QString>("shared");
  QTest::addColumn<bool>("hasPart");
  QTest::addColumn<QString>("part");

  // The shared part ends without a line feed, "Shared.", unlike the main section of a stored note,
  // which keeps it.
  const QString fiveLines = "Shared.\n[ZOB:(Integer)]\nInt part.\n[ZOB:(String)]\nText part.";
  QTest::newRow("first part") << fiveLines << "Integer" << "Shared." << true << "Int part.";
  QTest::newRow("last part") << fiveLines << "String" << "Shared." << true << "Text part.";
  QTest::newRow("no such part") << fiveLines << "Double" << "Shared." << false << "";
  QTest::newRow("type list case ignored") << fiveLines << "integer" << "Shared." << true << "Int part.";
  // A part made of nothing but blank lines counts as missing, so the lookup yields null and not an
  // empty note.
  QTest::newRow("only blank lines") << "S\n[ZOB:(Integer)]\n \n\n" << "Integer" << "S" << false << "";
  QTest::newRow("next marker right after") << "[ZOB:(Integer)]\n[ZOB:(String)]\nText" << "Integer" << "" << false
                                           << "";
  QTest::newRow("no parameters") << "S\n[ZOB:()]\nNo parameters." << "" << "S" << true << "No parameters.";
  // A part runs to the next overload marker; a SECTION marker does not end it.
  QTest::newRow("section marker stays in the part") << "S\n[ZOB:(Integer)]\nA\n[ZOB:SECTION:x]\nB" << "Integer"
                                                    << "S" << true << "A\n[ZOB:SECTION:x]\nB";
  // Here the first of two equal markers wins, while in sections() the last one does.
  QTest::newRow("first of a repeated marker") << "S\n[ZOB:(Integer)]\nfirst\n[ZOB:(Integer)]\nsecond"
                                              << "Integer" << "S" << true << "first";
  QTest::newRow("blanks inside the marker") << "S\n[ZOB:( Integer )]\nA" << "Integer" << "S" << false << "";
  // With no marker after it, the part keeps its blanks and its final line feed.
  QTest::newRow("part not trimmed") << "S\n[ZOB:(Integer)]\n  A  \n" << "Integer" << "S" << true << "  A  \n";
  QTest::newRow("marker on the last line") << "S\n[ZOB:(Integer)]" << "Integer" << "S" << false << "";
  QTest::newRow("no overload marker") << "Whole\n[ZOB:SECTION:x]\ntext" << "Integer"
                                      << "Whole\n[ZOB:SECTION:x]\ntext" << false << "";
}

void NoteSectionsTest::sharedAndOverloadParts() {
  QFETCH(QString, note);
  QFETCH(QString, typeList);
  QFETCH(QString, shared);
  QFETCH(bool, hasPart);
  QFETCH(QString, part);

  const std::shared_ptr<rbNote> whole = rbNote::FromText(note);
  QCOMPARE(whole->GetSharedPart(), shared);
  const std::shared_ptr<rbNote> found = whole->GetPartFromParamTypeList(typeList);
  // Null stands for no part, so the part column of rows with hasPart false is never compared.
  QCOMPARE(found != nullptr, hasPart);
  if (found) {
    QCOMPARE(found->GetValue(), part);
    QCOMPARE(found->GetName(), QString());
  }
}

ZOB_REGISTER_TEST(NoteSectionsTest)
#include "tst_NoteSections.moc"
