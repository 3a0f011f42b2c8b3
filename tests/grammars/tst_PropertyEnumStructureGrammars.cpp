/*
 * Checks how property, enumeration and structure blocks are taken apart, by comparing a parser's
 * result with the list of fields a row expects. Qt Test runs a _data function first to fill a
 * table, then the function of the same name once for each row, which fetches the two columns and
 * compares. In the texts an arrow stands for a tab, a bent arrow for a line feed and an open box
 * for a blank, so the whitespace that the parsers keep or demand can be seen. A row that expects
 * the single field nil holds text the parser refuses.
 */
#include "GrammarTestSupport.h"
#include "support/TestRegistry.h"

#include <QtTest>

using grammartest::block;
using grammartest::fields;
using namespace rbElementGrammars;

// Properties, enumerations and structures.
class TestPropertyEnumStructureGrammars : public QObject {
  Q_OBJECT

 private slots:
  void property_data();
  void property();
  void enumeration_data();
  void enumeration();
  void structure_data();
  void structure();
};

// An absent note, scope, Shared or default is still listed, with nothing after its equals sign.
// Attributes differs: it is listed only when the block has an attribute clause, and then ahead of
// Flags although the clause comes later in the text.
void TestPropertyEnumStructureGrammars::property_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("expected");

  // The note's text starts after the line end of its opening tag and runs up to the closing tag,
  // so the two tabs that indent #tag EndNote belong to it.
  QTest::newRow("note, scope, shared and default")
      << block(" Flags = &h21⏎→→#tag Note⏎→→→Counts the calls.⏎→→#tag EndNote⏎→→Private Shared mCalls As Integer = 0⏎→")
      << fields({"Flags=&h21", "Notes=→→→Counts the calls.⏎→→", "Scope=Private", "Shared=Shared", "Name=mCalls",
                 "Type=Integer", "Value=0"});
  QTest::newRow("name and type only") << block(" Flags = &h0⏎→→Title As String⏎→")
                                      << fields({"Flags=&h0", "Notes=", "Scope=", "Shared=", "Name=Title",
                                                 "Type=String", "Value="});
  // Scope and Shared are reported in one fixed spelling, private as Private, while the name and
  // type keep the case they were written in.
  QTest::newRow("lower case words")
      << block(" Flags = &h0⏎→→private shared count as integer = 3⏎→")
      << fields({"Flags=&h0", "Notes=", "Scope=Private", "Shared=Shared", "Name=count", "Type=integer", "Value=3"});
  // The default is the raw rest of the line: doubled quotes are not reduced to one, and the two
  // blanks at its end stay.
  QTest::newRow("default keeps blanks, equals signs and quotes")
      << block(" Flags = &h0⏎→→Greeting As String = \"Hi = \"\"you\"\"\"␣␣⏎→")
      << fields({"Flags=&h0", "Notes=", "Scope=", "Shared=", "Name=Greeting", "Type=String",
                 "Value=\"Hi = \"\"you\"\"\"␣␣"});
  QTest::newRow("array brackets stay in the name") << block(" Flags = &h1⏎→→Protected Items() As String⏎→")
                                                   << fields({"Flags=&h1", "Notes=", "Scope=Protected", "Shared=",
                                                              "Name=Items()", "Type=String", "Value="});
  // Names that begin with a keyword are read whole.
  QTest::newRow("name beginning with Shared") << block(" Flags = &h0⏎→→SharedCount As Integer⏎→")
                                              << fields({"Flags=&h0", "Notes=", "Scope=", "Shared=",
                                                         "Name=SharedCount", "Type=Integer", "Value="});
  // A scope word counts here only with whitespace after it. Methods are looser and do read
  // PrivateSharedSub as three words.
  QTest::newRow("name beginning with Private") << block(" Flags = &h0⏎→→PrivateKey As String⏎→")
                                               << fields({"Flags=&h0", "Notes=", "Scope=", "Shared=",
                                                          "Name=PrivateKey", "Type=String", "Value="});
  QTest::newRow("name beginning with Protected after a scope")
      << block(" Flags = &h21⏎→→Private ProtectedArea As Double⏎→")
      << fields({"Flags=&h21", "Notes=", "Scope=Private", "Shared=", "Name=ProtectedArea", "Type=Double",
                 "Value="});
  // The whitespace between scope and Shared may hold a line feed and tabs, so a declaration can
  // span two lines.
  QTest::newRow("scope and Shared across a line end")
      << block(" Flags = &h0⏎→→Protected⏎→→Shared Total As Integer⏎→")
      << fields({"Flags=&h0", "Notes=", "Scope=Protected", "Shared=Shared", "Name=Total", "Type=Integer",
                 "Value="});
  QTest::newRow("attribute clause before the declaration")
      << block(" Flags = &h21⏎→→Attributes( Hidden ) Private mCache As Dictionary⏎→")
      << fields({"Attributes=Hidden", "Flags=&h21", "Notes=", "Scope=Private", "Shared=", "Name=mCache",
                 "Type=Dictionary", "Value="});
  QTest::newRow("attribute clause with a blank before its group")
      << block(" Flags = &h0⏎→→Attributes ( Hidden ) ContentHeight As Integer⏎→")
      << fields({"Attributes=Hidden", "Flags=&h0", "Notes=", "Scope=", "Shared=", "Name=ContentHeight",
                 "Type=Integer", "Value="});
  // What follows the parentheses tells this row from the one before: ContentHeight leaves a name
  // to read, so that group was a clause, but here As follows at once and the group must be part of
  // the name.
  QTest::newRow("a property named Attributes with a blank before its bounds")
      << block(" Flags = &h0⏎→→Attributes (2) As String⏎→")
      << fields({"Flags=&h0", "Notes=", "Scope=", "Shared=", "Name=Attributes (2)", "Type=String", "Value="});
  QTest::newRow("a property named Attributes is no attribute clause")
      << block(" Flags = &h0⏎→→Attributes() As String⏎→")
      << fields({"Flags=&h0", "Notes=", "Scope=", "Shared=", "Name=Attributes()", "Type=String", "Value="});

  QTest::newRow("no blank after the equals sign") << block(" Flags = &h0⏎→→X As Integer =5⏎→") << fields({"nil"});
  QTest::newRow("no blank after As") << block(" Flags = &h0⏎→→X AsInteger⏎→") << fields({"nil"});
  // After the type or default nothing but the closing line end and indentation may remain, so Foo
  // makes the whole block fail and is not dropped silently.
  QTest::newRow("a further line after the declaration") << block(" Flags = &h0⏎→→Title As String⏎→→Foo⏎→")
                                                        << fields({"nil"});
  QTest::newRow("attributes on the note tag")
      << block(" Flags = &h0⏎→→#tag Note, Name = x⏎→→→Text⏎→→#tag EndNote⏎→→Title As String⏎→") << fields({"nil"});
  // The search for #tag EndNote fails, and the block is refused instead of the declaration being
  // taken as note text.
  QTest::newRow("note without its end") << block(" Flags = &h0⏎→→#tag Note⏎→→→Text⏎→→Title As String⏎→")
                                        << fields({"nil"});
  QTest::newRow("tag line with the tag word alone") << block("→→Title As String⏎→") << fields({"nil"});
}

void TestPropertyEnumStructureGrammars::property() {
  // Qt Test looks columns up by these names and types, so a change to a column in property_data
  // has to be made here as well.
  QFETCH(QString, text);
  QFETCH(QStringList, expected);
  ZOB_COMPARE_DECLARATION(ParsePropertyWithScanningParser(text), expected);
}

void TestPropertyEnumStructureGrammars::enumeration_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("expected");

  // The values are not split up: Contents is everything after the Flags line, indentation
  // included.
  QTest::newRow("with type and values") << block(" Name = Kinds, Type = Integer, Flags = &h0⏎→→First⏎→→Second = 5⏎→")
                                        << fields({"Name=Kinds", "Type=Integer", "Flags=&h0",
                                                   "Contents=→→First⏎→→Second = 5⏎→"});
  QTest::newRow("without type") << block(" Name = Kinds, Flags = &h0⏎→→First⏎→")
                                << fields({"Name=Kinds", "Type=", "Flags=&h0", "Contents=→→First⏎→"});
  // Flags runs to the end of its line, commas and all, so Description becomes part of its value.
  // The one tab left in Contents is the indentation of the closing tag.
  QTest::newRow("name without blanks, no values, further entries in Flags")
      << block(" Name=Kinds, Type = Integer, Flags = &h1, Description = 4B696E6473⏎→")
      << fields({"Name=Kinds", "Type=Integer", "Flags=&h1, Description = 4B696E6473", "Contents=→"});

  // Name may stand tight against its equals sign, but Type needs a blank on both sides of it.
  QTest::newRow("type without blanks") << block(" Name = Kinds, Type=Integer, Flags = &h0⏎→") << fields({"nil"});
  QTest::newRow("type without the blank after =") << block(" Name = Kinds, Type =Integer, Flags = &h0⏎→")
                                                  << fields({"nil"});
  QTest::newRow("tag line with the tag word alone") << block("→→First⏎→") << fields({"nil"});
  QTest::newRow("Flags without a line end") << block(" Name = Kinds, Flags = &h0") << fields({"nil"});
}

void TestPropertyEnumStructureGrammars::enumeration() {
  QFETCH(QString, text);
  QFETCH(QStringList, expected);
  ZOB_COMPARE_DECLARATION(ParseEnumWithScanningParser(text), expected);
}

void TestPropertyEnumStructureGrammars::structure_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("expected");

  // Unlike an enumeration's name, a structure's name begins right after the equals sign, so the
  // blank there is part of it. Code that compares structure names has to allow for that.
  QTest::newRow("with fields, the blank after = kept")
      << block(" Name = Point, Flags = &h0⏎→→X As Integer⏎→→Y As Integer⏎→")
      << fields({"Name=␣Point", "Flags=&h0", "Contents=→→X As Integer⏎→→Y As Integer⏎→"});
  QTest::newRow("no fields") << block(" Name = Point, Flags = &h0⏎→")
                             << fields({"Name=␣Point", "Flags=&h0", "Contents=→"});

  QTest::newRow("no comma after the name") << block(" Name = Point⏎→→X As Integer⏎→") << fields({"nil"});
  // In a structure Flags must come straight after the name, so the Type entry an enumeration
  // accepts is refused.
  QTest::newRow("a Type entry") << block(" Name = Point, Type = Integer, Flags = &h0⏎→") << fields({"nil"});
}

void TestPropertyEnumStructureGrammars::structure() {
  QFETCH(QString, text);
  QFETCH(QStringList, expected);
  ZOB_COMPARE_DECLARATION(ParseStructureWithScanningParser(text), expected);
}

// A Q_OBJECT class declared in a source file needs its moc output included below the class, or its
// meta-object code is not built.
ZOB_REGISTER_TEST(TestPropertyEnumStructureGrammars)
#include "tst_PropertyEnumStructureGrammars.moc"
