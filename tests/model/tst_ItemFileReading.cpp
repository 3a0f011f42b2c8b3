/*
 * Feeds item-file texts to ReadItemFile and checks which parts of them reach the element.
 * Recording sits between the reader and a real element kind: its overrides for the declaration and
 * info lines note what arrives and pass it on, so name, scope, superclass and interfaces are still
 * worked out by the kind itself. Member blocks are noted but not passed on, which keeps member
 * grammars out of these tests. readItem builds and reads such an element in one step, and
 * classText wraps a body in the lines of a class file.
 */
#include "support/TestRegistry.h"

#include "elements/rbClass.h"
#include "elements/rbWindow.h"
#include "model/ModelExceptions.h"
#include "model/RegexSearch.h"

#include <QtTest>

// Reading an element from its item file: the declaration line, the info
// lines, the blocks handed to member extraction and the notes.
class ItemFileReadingTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest calls the slot with the _data suffix first and then runs its partner once per row, so
  // the two names must stay in step.
  void declaration_data();
  void declaration();
  void infoLines_data();
  void infoLines();
  void blocks_data();
  void blocks();
  void notesAreMerged();
  void windowReadsOnlyItsCodeSection();
  void windowWithoutUsableCodeRaises_data();
  void windowWithoutUsableCodeRaises();
  void textWithoutDeclaration();
  void failedSearchEndsTheRead();
};

namespace {

// An element kind that records what the item-file reader hands it.
template <typename Kind>
class Recording : public Kind {
 public:
  QStringList blocks;  // "kind|body" per member block
  QStringList infoLines;
  QString typeWord;
  QString extra;
  bool failSearchInMembers = false;

  // The base depends on the template parameter, so pNote is found only through this->.
  QString note() const { return this->pNote; }

  // Kind::ExtractSubElement is left out on purpose of the bodies used here, such as "Method, x",
  // which need not be readable declarations. The block is appended before the search, so a run
  // that fails still shows which block it was at. The nested repetition over 40 letters a followed
  // by b backtracks exponentially until the engine gives up, and checkedMatch raises.
  void ExtractSubElement(const QString& kind, const QString& body) override {
    blocks.append(kind + u'|' + body);
    // A member reader whose own search gives up, as on a huge declaration.
    if (failSearchInMembers)
      checkedMatch(QRegularExpression("(a+)+$"), QString(40, u'a') + u'b');
  }

 protected:
  // The word is kept as it stands in the file, before the kind gets to interpret it.
  void ProcessElementType(const QString& word) override {
    typeWord = word;
    Kind::ProcessElementType(word);
  }
  void ProcessElementExtra(const QString& rest) override {
    extra = rest;
    Kind::ProcessElementExtra(rest);
  }
  void ProcessElementInfoLine(const QString& line) override {
    infoLines.append(line);
    Kind::ProcessElementInfoLine(line);
  }
};

// The numbers 16 and 1 are the object id and the container id that declaration() checks. When the
// read raises, the caller gets no element back; a test that wants to look at what was read so far
// has to create the element itself.
template <typename Kind = rbClass>
std::shared_ptr<Recording<Kind>> readItem(const QString& text, const QString& nameSpace = QString()) {
  auto element = std::make_shared<Recording<Kind>>();
  element->ReadItemFile(16, 1, nameSpace, text, "/project/Item.xojo_code");
  return element;
}

// The body is followed directly by End Class, so it must end with a line feed, or that line would
// be glued to its last one.
QString classText(const QString& declaration, const QString& body = QString()) {
  return "#tag Class\n" + declaration + "\n" + body + "End Class\n#tag EndClass\n";
}

}  // namespace

void ItemFileReadingTest::declaration_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("nameSpace");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("scope");
  QTest::addColumn<QString>("typeWord");
  QTest::addColumn<QString>("extra");

  // With an empty namespace the scope stays empty even though the line says Protected.
  QTest::newRow("scope word, top level") << classText("Protected Class Foo") << "" << "Foo" << "" << "Class" << "";
  // Inside a module the written word is translated: Protected becomes Public and a missing word
  // becomes Global, while Private and Public stay as they are.
  QTest::newRow("Protected inside a module") << classText("Protected Class Foo") << "App" << "Foo" << "Public"
                                             << "Class" << "";
  QTest::newRow("no scope word inside a module") << classText("Class Foo") << "App.Tools" << "Foo" << "Global"
                                                 << "Class" << "";
  QTest::newRow("Private inside a module") << classText("Private Class Foo") << "App" << "Foo" << "Private" << "Class"
                                           << "";
  QTest::newRow("Public inside a module") << classText("Public Class Foo") << "App" << "Foo" << "Public" << "Class"
                                          << "";
  // The kind line is found in any case, but the type word is handed on as written, here CLASS.
  QTest::newRow("words compared without case") << "#tag class\nCLASS Foo\n" << "App" << "Foo" << "Global" << "CLASS"
                                                << "";
  // Begin does not count as a scope word, so the result is the same as for a line without one.
  QTest::newRow("Begin line inside a module") << "#tag Window\nBegin Window Window1\n" << "App" << "Window1"
                                              << "Global" << "Window" << "";
  // What follows the name goes to the extra text without the blanks in front of it, and its inner
  // comma and blank are kept.
  QTest::newRow("more than three words") << "#tag Window\nBegin Window W   Implements A, B\n" << "" << "W" << ""
                                         << "Window" << "Implements A, B";
  QTest::newRow("text before the kind line") << "junk\n#tag Module\nModule Tools\n" << "" << "Tools" << ""
                                             << "Module" << "";
}

void ItemFileReadingTest::declaration() {
  QFETCH(QString, text);
  QFETCH(QString, nameSpace);
  // The element is an rbClass even for the window and module texts, so typeWord shows the word in
  // the file and not the kind of the object.
  const auto element = readItem(text, nameSpace);
  // QTEST compares with the column of the given name in the current row.
  QTEST(element->GetName(), "name");
  QTEST(element->GetScope(), "scope");
  QTEST(element->typeWord, "typeWord");
  QTEST(element->extra, "extra");
  QCOMPARE(element->GetObjID(), qint64(16));
  QCOMPARE(element->GetObjContainerID(), qint64(1));
  QCOMPARE(element->GetNamespace(), nameSpace);
}

void ItemFileReadingTest::infoLines_data() {
  QTest::addColumn<QString>("lines");
  QTest::addColumn<QStringList>("handed");
  QTest::addColumn<QString>("superclass");
  QTest::addColumn<QString>("interfaces");

  QTest::newRow("both") << "Inherits Foo\nImplements A, B\n" << QStringList({"Inherits Foo", "Implements A, B"}) << "Foo"
                        << "A,B";
  // The line is trimmed before it is handed over, and the keyword is compared without case.
  QTest::newRow("lower case, padded") << "   inherits Foo   \n" << QStringList({"inherits Foo"}) << "Foo" << "";
  // Exactly one blank after the keyword is dropped, so the second one becomes part of the
  // superclass, " Foo".
  QTest::newRow("two blanks keep one") << "Inherits  Foo\n" << QStringList({"Inherits  Foo"}) << " Foo" << "";
  // Both lines are handed over, but neither sets a superclass, because the keyword counts only
  // when a blank follows it.
  QTest::newRow("no blank after the word") << "Inherits\nInherits\tFoo\n" << QStringList({"Inherits", "Inherits\tFoo"})
                                           << "" << "";
  // Blanks around the names are removed, so " A , B ,C" ends up as "A,B,C"; the next row shows
  // that a tab is not treated as a blank.
  QTest::newRow("blanks around commas") << "Implements  A , B ,C\n" << QStringList({"Implements  A , B ,C"}) << ""
                                        << "A,B,C";
  QTest::newRow("a tab stays in the list") << "Implements A,\tB\n" << QStringList({"Implements A,\tB"}) << ""
                                           << "A,\tB";
  // A later line replaces the list instead of extending it.
  QTest::newRow("the last line wins") << "Implements A\nImplements B\n" << QStringList({"Implements A", "Implements B"})
                                      << "" << "B";
  // "endless Foo" is dropped too: a line is skipped when it begins with End in any case, without
  // asking for a whole word. Reading goes on afterwards, so the Inherits line still counts.
  QTest::newRow("empty and End lines skipped") << "\n   \nEnd Class\nendless Foo\nInherits Foo\n"
                                               << QStringList({"Inherits Foo"}) << "Foo" << "";
}

void ItemFileReadingTest::infoLines() {
  QFETCH(QString, lines);
  // The method block behind the lines marks where the header ends; none of its lines may appear
  // among those handed over.
  const auto element =
      readItem(classText("Protected Class Foo", lines + "\t#tag Method, Flags = &h0\n\t#tag EndMethod\n"));
  QTEST(element->infoLines, "handed");
  QTEST(element->GetSuperClass(), "superclass");
  QTEST(element->GetInterfaces(), "interfaces");
}

void ItemFileReadingTest::blocks_data() {
  QTest::addColumn<QString>("body");
  QTest::addColumn<QStringList>("blocks");

  // The body starts right behind the comma, so it keeps the blank before Flags, and it ends at the
  // close marker, so it keeps the tab that indents that marker.
  QTest::newRow("first block, indented, right after the header")
      << "\t#tag Method, Flags = &h0\n\t\tSub A()\n\t#tag EndMethod\n"
      << QStringList({"Method| Flags = &h0\n\t\tSub A()\n\t"});
  // Without a comma the rest of the kind line is used up, line end included, and the body starts
  // on the next line.
  QTest::newRow("kind line without attributes") << "#tag Hook\nEvent Opened()\n#tag EndHook\n"
                                                << QStringList({"Hook|Event Opened()\n"});
  QTest::newRow("blank before the comma") << "\t#tag Event , Description = 41\n\t\tSub Opening()\n\t#tag EndEvent\n"
                                          << QStringList({"Event| Description = 41\n\t\tSub Opening()\n\t"});
  QTest::newRow("group line skipped, its blocks read")
      << "#tag Events PushButton1\n\t#tag Event\n\t\tSub Pressed()\n\t#tag EndEvent\n#tag EndEvents\n"
      << QStringList({"Event|\t\tSub Pressed()\n\t"});
  // The search resumes behind the outer close, so neither the getter nor the note inside is
  // reported on its own.
  QTest::newRow("inner blocks belong to the outer one")
      << "\t#tag ComputedProperty, Flags = &h0\n\t\t#tag Getter\n\t\t\tGet\n\t\t#tag EndGetter\n"
         "\t\t#tag Note, Name = ]\n\t\t\tinner\n\t\t#tag EndNote\n\t\tX As Integer\n\t#tag EndComputedProperty\n"
      << QStringList({"ComputedProperty| Flags = &h0\n\t\t#tag Getter\n\t\t\tGet\n\t\t#tag EndGetter\n"
                      "\t\t#tag Note, Name = ]\n\t\t\tinner\n\t\t#tag EndNote\n\t\tX As Integer\n\t"});
  // Method A has no close of its own and takes the one of B. Its body therefore swallows the whole
  // property and the opening line of B, and one block comes out instead of three.
  QTest::newRow("unclosed block runs to the next close of its kind")
      << "#tag Method, A\n#tag Property, P\n#tag EndProperty\n#tag Method, B\n#tag EndMethod\n"
      << QStringList({"Method| A\n#tag Property, P\n#tag EndProperty\n#tag Method, B\n"});
  // No EndMethod follows at all, so the opening line of A is given up and the search finds the
  // property behind it.
  QTest::newRow("unclosed block with no close is passed over")
      << "#tag Method, A\n#tag Property, P\n#tag EndProperty\n" << QStringList({"Property| P\n"});
  QTest::newRow("markers in other case") << "#TAG method, x\n#Tag ENDMETHOD\n" << QStringList({"method| x\n"});
  // EndEnumeration begins with EndEnum, which is enough to close an Enum block.
  QTest::newRow("the close only has to begin with the kind")
      << "#tag Enum, x\n#tag EndEnumeration\n" << QStringList({"Enum| x\n"});
  // The reader does not choose among the kinds; ignoring one like ViewBehavior is left to
  // ExtractSubElement of the element.
  QTest::newRow("other kinds go to the element as well")
      << "#tag ViewBehavior\n\t#tag ViewProperty\n\t#tag EndViewProperty\n#tag EndViewBehavior\n"
      << QStringList({"ViewBehavior|\t#tag ViewProperty\n\t#tag EndViewProperty\n"});
  QTest::newRow("notes are not members") << "#tag NOTE, Name = ]\n\tHello\n#tag EndNote\n" << QStringList();
}

void ItemFileReadingTest::blocks() {
  QFETCH(QString, body);
  const auto element = readItem(classText("Protected Class Foo", body));
  QTEST(element->blocks, "blocks");
}

void ItemFileReadingTest::notesAreMerged() {
  // "]" is the mark of an element's own note; the two blocks share its key.
  const auto element = readItem(classText("Protected Class Foo", "\t#tag Note, Name = ]\n\t\tFirst\n\t#tag EndNote\n"
                                                                 "\t#tag Property, Flags = &h0\n\t#tag EndProperty\n"
                                                                 "\t#tag note, Name = ]\n\t\tSecond\n\t#tag EndNote\n"));
  // Indentation and outer line ends are gone, and one line feed joins the two texts. The property
  // between them does not keep them apart, nor does the lower-case note in the second marker.
  QCOMPARE(element->note(), QString("First\nSecond"));
  QCOMPARE(element->blocks.size(), 1);
}

void ItemFileReadingTest::windowReadsOnlyItsCodeSection() {
  // The Begin line supplies name and interfaces, and the first WindowCode section supplies the
  // blocks. The Implements and Inherits lines of the layout, the Events section and the second
  // WindowCode section must leave no trace.
  const QString text =
      "#tag Window\nBegin Window Main Implements Drawable\n"
      "   Title = \"Main\"\n   Implements Printable\n   Inherits Other\n"
      "   Begin PushButton OK\n      Caption = \"OK\"\n   End\nEnd\n#tag EndWindow\n\n"
      "#tag WindowCode\n\t#tag Method, Flags = &h0\n\t\tSub Refresh()\n\t#tag EndMethod\n#tag EndWindowCode\n\n"
      "#tag Events OK\n\t#tag Event\n\t\tSub Pressed()\n\t#tag EndEvent\n#tag EndEvents\n"
      "#tag WindowCode\n\t#tag Method, Flags = &h0\n\t\tSub Second()\n\t#tag EndMethod\n#tag EndWindowCode\n";
  const auto window = readItem<rbWindow>(text);
  QCOMPARE(window->GetName(), QString("Main"));
  QCOMPARE(window->GetSuperClass(), QString("Window"));
  QCOMPARE(window->GetInterfaces(), QString("Drawable"));
  QCOMPARE(window->blocks, QStringList({"Method| Flags = &h0\n\t\tSub Refresh()\n\t"}));

  // The same layout line in a class header does count.
  const auto aClass = readItem(classText("Class Foo", "Implements Printable\n"));
  QCOMPARE(aClass->GetInterfaces(), QString("Printable"));
}

void ItemFileReadingTest::windowWithoutUsableCodeRaises_data() {
  QTest::addColumn<QString>("afterHeader");
  QTest::addColumn<bool>("raises");
  QTest::newRow("no code section") << "#tag Events B\n\t#tag Event\n\t#tag EndEvent\n#tag EndEvents\n" << true;
  QTest::newRow("no end marker") << "#tag WindowCode\n\t#tag Method, x\n\t#tag EndMethod\n" << true;
  // An empty section raises like a missing one, while the single line end of the next row is
  // already enough for a readable section without members.
  QTest::newRow("nothing between the markers") << "#tag WindowCode#tag EndWindowCode\n" << true;
  QTest::newRow("only a line end between them") << "#tag WindowCode\n#tag EndWindowCode\n" << false;
}

void ItemFileReadingTest::windowWithoutUsableCodeRaises() {
  QFETCH(QString, afterHeader);
  QFETCH(bool, raises);
  const QString text = "#tag Window\nBegin Window W\n   Title = 1\nEnd\n#tag EndWindow\n" + afterHeader;
  if (raises) {
    QVERIFY_THROWS_EXCEPTION(zoProjectParsingException, readItem<rbWindow>(text));
  } else {
    const auto window = readItem<rbWindow>(text);
    QVERIFY(window->blocks.isEmpty());
    QCOMPARE(window->GetName(), QString("W"));
  }
}

void ItemFileReadingTest::textWithoutDeclaration() {
  const auto element = readItem("no kind line here\n\t#tag Method, x\n\t#tag EndMethod\n");
  // Without a kind line the name stays empty, yet the blocks are still read; only an empty text
  // raises.
  QCOMPARE(element->GetName(), QString());
  QCOMPARE(element->blocks, QStringList({"Method| x\n\t"}));
  QVERIFY_THROWS_EXCEPTION(zoProjectParsingException, readItem(QString()));
}

// A search that gives up must not leave an element that looks whole: the
// read ends, and the message names the file.
void ItemFileReadingTest::failedSearchEndsTheRead() {
  // The element is created here and not by readItem, so that it outlives the exception and its
  // blocks can be counted.
  auto element = std::make_shared<Recording<rbClass>>();
  element->failSearchInMembers = true;
  try {
    element->ReadItemFile(1, 0, QString(), classText("Class Foo", "#tag Method, a\n#tag EndMethod\n"
                                                                  "#tag Method, b\n#tag EndMethod\n"),
                          "/project/Foo.xojo_code");
    QFAIL("the read did not end");
  } catch (const zoProjectParsingException& e) {
    QVERIFY2(e.Message().contains("/project/Foo.xojo_code"), qPrintable(e.Message()));
  }
  // The first block was recorded before its search failed; the second must not have been handed
  // over.
  QCOMPARE(element->blocks.size(), 1);

  // A pattern that does not compile raises as well, instead of passing for a search without a
  // match.
  QVERIFY_THROWS_EXCEPTION(RegularExpressionFailure, checkedMatch(QRegularExpression("("), "x"));
}

ZOB_REGISTER_TEST(ItemFileReadingTest)
#include "tst_ItemFileReading.moc"
