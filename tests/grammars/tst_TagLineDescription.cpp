/*
 * Checks that a description is lifted off a block's tag line and decoded, and that the line closes
 * up around the gap. The first table looks at TakeTagLineDescription alone, the second feeds what
 * it leaves to the grammar of several kinds of block, and the third reads notes, where the
 * description becomes part of the text. Callers take the description first and hand the remaining
 * text to the grammar, because a Flags value runs to the end of its line and would otherwise
 * swallow it.
 */
#include "GrammarTestSupport.h"
#include "grammars/TagLineDescription.h"
#include "support/TestRegistry.h"

#include <QtTest>

using grammartest::block;
using grammartest::fields;
using grammartest::grammarFor;
using namespace rbElementGrammars;

// The description on a block's tag line: how it is decoded, what is left of
// the line for the kind's grammar, and the note's name and text around it.
class TestTagLineDescription : public QObject {
  Q_OBJECT

 private slots:
  void descriptionLeavesTheTagLine_data();
  void descriptionLeavesTheTagLine();
  void everyKindReadsAroundIt_data();
  void everyKindReadsAroundIt();
  void noteNameAndText_data();
  void noteNameAndText();
};

void TestTagLineDescription::descriptionLeavesTheTagLine_data() {
  QTest::addColumn<QString>("blockText");
  QTest::addColumn<QString>("description");
  QTest::addColumn<QString>("rest");

  const char* body = "→→Sub Run()⏎→→End Sub⏎→";
  // The same body follows the line in both the input and the expected rest, so a row also fails if
  // anything below the tag line is changed. The description bypasses block(), as it is compared as
  // plain text.
  const auto row = [&](const char* name, const char* line, const char* description, const char* rest) {
    QTest::newRow(name) << block(line) + block(body) << QString::fromUtf8(description) << block(rest) + block(body);
  };
  // "Adds a route." in hexadecimal.
  row("hexadecimal after the flags", " Flags = &h0, Description = 41646473206120726F7574652E⏎", "Adds a route.",
      " Flags = &h0⏎");
  row("lower-case digits and word", " Flags = &h0, description = 41646473206120726f7574652e⏎", "Adds a route.",
      " Flags = &h0⏎");
  // When the description comes first, the comma after it goes with it. In the middle one of its
  // two commas has to stay, to part its neighbours.
  row("first of several", " Description = 41646473206120726F7574652E, Flags = &h0⏎", "Adds a route.",
      " Flags = &h0⏎");
  row("between two", " Flags = &h0, Description = 41646473206120726F7574652E, CompatibilityFlags = API2Only⏎",
      "Adds a route.", " Flags = &h0, CompatibilityFlags = API2Only⏎");
  row("alone after a comma", " , Description = 41646473206120726F7574652E⏎", "Adds a route.", " ⏎");
  // The blank before the comma belongs to the flags and stays, while the blanks around the
  // description and after its value go.
  row("blanks around it", " Flags = &h0 ,  Description  =  41646473206120726F7574652E  ⏎", "Adds a route.",
      " Flags = &h0 ⏎");
  // UTF-8 bytes, and line ends of any platform made line feeds.
  row("several bytes to a character", " Flags = &h0, Description = 4772C3BC6E2E⏎", "Grün.", " Flags = &h0⏎");
  // A lone 0D and the pair 0D 0A each become one line feed, and the 0D at the very end is dropped,
  // leaving three lines with no empty one after them.
  row("carriage returns", " Flags = &h0, Description = 4F6E650D54776F0D0A54687265650D⏎", "One\nTwo\nThree",
      " Flags = &h0⏎");
  row("quoted", " Flags = &h0, Description = \"Registers a GET route.\"⏎", "Registers a GET route.",
      " Flags = &h0⏎");
  // The comma and the Flags inside the quotes do not end the value, and a doubled quote is reduced
  // to one. Extra, after the closing quote, is kept.
  row("quoted with a comma and an attribute inside",
      " Flags = &h0, Description = \"Reads a, Flags = b \"\"as is\"\".\", Extra = 1⏎", "Reads a, Flags = b \"as is\".",
      " Flags = &h0, Extra = 1⏎");
  // In this form the text opens with a backslash and a quote, inner quotes carry a backslash too,
  // and a quote without one ends it.
  row("quoted as constant defaults are", " Flags = &h0, Description = \\\"Says \\\"hi\\\".\"⏎", "Says \"hi\".",
      " Flags = &h0⏎");
  // Neither form: no description, and the member still reads.
  row("odd length", " Flags = &h0, Description = 41646473206120726F7574652⏎", "", " Flags = &h0⏎");
  // A value that cannot be decoded gives an empty description but is still cut from the line, so
  // it cannot end up in Flags.
  row("not hexadecimal", " Flags = &h0, Description = Adds a route⏎", "", " Flags = &h0⏎");
  row("quote never closed", " Flags = &h0, Description = \"Adds a route⏎", "", " Flags = &h0⏎");
  row("a blank among the digits", " Flags = &h0, Description = 4164647320612072 6F7574652E⏎", "", " Flags = &h0⏎");
  row("empty", " Flags = &h0, Description = ⏎", "", " Flags = &h0⏎");
  // The digits decode to two blanks, and text made of blanks alone counts as no description.
  row("blank text", " Flags = &h0, Description = 2020⏎", "", " Flags = &h0⏎");
  // Not a description of the block.
  row("inside a constant's text", " Name = k, Type = String, Dynamic = False, Default = \\\"x, Description = 41\", "
      "Scope = Public⏎", "", " Name = k, Type = String, Dynamic = False, Default = \\\"x, Description = 41\", "
      "Scope = Public⏎");
  row("another attribute's name", " Flags = &h0, Descriptions = 41⏎", "", " Flags = &h0, Descriptions = 41⏎");
  // The search stops at the first line end, so similar text in the code below is left alone.
  row("on a later line", " Flags = &h0⏎→→' Description = 41⏎", "", " Flags = &h0⏎→→' Description = 41⏎");
  row("no tag line", "→→Sub Open()⏎", "", "→→Sub Open()⏎");
}

void TestTagLineDescription::descriptionLeavesTheTagLine() {
  QFETCH(QString, blockText);
  // QTEST compares with the named column of the current row, which is why the two expected columns
  // are not fetched.
  const DescribedBlock block = TakeTagLineDescription(blockText);
  QTEST(block.description, "description");
  QTEST(block.blockText, "rest");
}

// Each kind's grammar reads the rest of the block as it reads a block that
// never had a description: the tag line's other values stay whole.
void TestTagLineDescription::everyKindReadsAroundIt_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("described");
  QTest::addColumn<QString>("plain");

  // The @ marks where a description would stand. It is replaced wherever it occurs, so these texts
  // must not use it for anything else.
  const std::pair<const char*, const char*> kBlocks[] = {
      {"method", " Flags = &h21@⏎→→Private Sub Reset()⏎→→End Sub⏎→"},
      {"Hook", " Flags = &h0@⏎→→Event Changed(v As Integer) As Boolean⏎→"},
      {"Event", " @⏎→→Sub Opening()⏎→→End Sub⏎→"},
      {"Property", " Flags = &h21@⏎→→Private Count As Integer = 2⏎→"},
      {"ComputedProperty", " Flags = &h0@⏎→→#tag Getter⏎→→→Get⏎→→→End Get⏎→→#tag EndGetter⏎→→Total As Integer⏎→"},
      {"DelegateDeclaration", " Flags = &h0@⏎→→Delegate Sub Handler(path As String)⏎→"},
      {"externalmethod", " Flags = &h21@⏎→→Private Declare Function getpid Lib \"libc\" () As Integer⏎→"},
      {"Constant", " Name = kV, Type = String, Dynamic = False, Default = \\\"2.0, final\", Scope = Private@⏎→"},
      {"Enum", " Name = Verb, Type = Integer, Flags = &h1@⏎→→Get⏎→→Post⏎→"},
      {"Structure", " Name = Pair, Flags = &h0@⏎→→Header As String * 40⏎→"},
  };
  for (const auto& [kind, text] : kBlocks) {
    QString described = block(text);
    // The copy is taken before the replacement, since replace and remove both change their string
    // in place.
    QString plain = described;
    described.replace(u'@', QStringLiteral(", Description = 4F6B2E"));  // "Ok."
    QTest::newRow(kind) << kind << described << plain.remove(u'@');
  }
}

void TestTagLineDescription::everyKindReadsAroundIt() {
  QFETCH(QString, kind);
  QFETCH(QString, described);
  QFETCH(QString, plain);
  const grammartest::Grammar grammar = grammarFor(kind);
  const DescribedBlock block = TakeTagLineDescription(described);
  QCOMPARE(block.description, QStringLiteral("Ok."));
  const Declaration expected = grammar(plain);
  // Without this check a block refused in both forms would compare equal, and the row would pass
  // without anything having been read.
  QVERIFY(expected);
  QCOMPARE(grammartest::describe(grammar(block.blockText)), grammartest::describe(expected));
}

// A note's description goes in front of its text with an empty line between them, or stands alone
// when there are no lines.
void TestTagLineDescription::noteNameAndText_data() {
  QTest::addColumn<QString>("blockText");
  QTest::addColumn<QStringList>("expected");

  // "Stays." in hexadecimal.
  QTest::newRow("description after the name")
      << block(" Name = Untitled, Description = 53746179732E⏎→→First line.⏎→")
      << fields({"Name=Untitled", "Contents=Stays.⏎⏎→→First line.⏎→"});
  QTest::newRow("description without lines") << block(" Name = About, Description = 53746179732E⏎")
                                              << fields({"Name=About", "Contents=Stays."});
  // The comma ends the name because an attribute, a word with an equals sign, follows it. In the
  // row about pros and cons none follows, so that comma stays in the name. The blank before the
  // comma is kept.
  QTest::newRow("another attribute ends the name") << block(" Name = ]M:Run , Flags = &h0⏎→→Text⏎→")
                                                   << fields({"Name=]M:Run␣", "Contents=→→Text⏎→"});
  QTest::newRow("malformed description, name still ends")
      << block(" Name = About, Description = 5374617⏎→→Text⏎→") << fields({"Name=About", "Contents=→→Text⏎→"});
  QTest::newRow("a comma in the name") << block(" Name = Pros, cons and more⏎→→Text⏎→")
                                       << fields({"Name=Pros, cons and more", "Contents=→→Text⏎→"});
}

void TestTagLineDescription::noteNameAndText() {
  QFETCH(QString, blockText);
  QFETCH(QStringList, expected);
  ZOB_COMPARE_DECLARATION(ParseNoteWithScanningParser(blockText), expected);
}

ZOB_REGISTER_TEST(TestTagLineDescription)

#include "tst_TagLineDescription.moc"
