/*
 * Checks how three kinds of routine block are split into name, parameters, type and contents:
 * methods, event definitions and event handlers. The three parsers share much of their syntax but
 * differ in small ways, such as where the contents begin and whether a stray As is refused, so
 * similar texts appear in more than one table with different results. A _data function fills the
 * table and its partner runs once for each row, passing the text to one parser. Rows expecting nil
 * are texts that parser refuses.
 */
#include "GrammarTestSupport.h"
#include "support/TestRegistry.h"

#include <QtTest>

using grammartest::block;
using grammartest::fields;
using namespace rbElementGrammars;

// Methods, event definitions and event handlers.
class TestRoutineGrammars : public QObject {
  Q_OBJECT

 private slots:
  void method_data();
  void method();
  void eventDefinition_data();
  void eventDefinition();
  void eventHandler_data();
  void eventHandler();
};

void TestRoutineGrammars::method_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("expected");

  // Contents begins on the line after the declaration and keeps the End Function line, so the body
  // is not trimmed to its statements. The parameter list stays one string, commas included.
  QTest::newRow("shared function with scope")
      << block(" Flags = &h0⏎→→Protected Shared Function Area(w As Double, h As Double) As Double⏎"
               "→→␣␣Return w * h⏎→→End Function⏎→")
      << fields({"Flags=&h0", "Scope=Protected", "Shared=Shared", "Name=Area", "Parameters=w As Double, h As Double",
                 "Type=Double", "Contents=→→␣␣Return w * h⏎→→End Function⏎→"});
  QTest::newRow("sub, End Sub right after the declaration")
      << block(" Flags = &h0⏎→→Sub Reset()⏎→→End Sub⏎→")
      << fields({"Flags=&h0", "Scope=", "Shared=", "Name=Reset", "Parameters=", "Type=", "Contents=→→End Sub⏎→"});
  // The keywords are matched in any case and reported in one spelling, PROTECTED as Protected. The
  // type is copied as written.
  QTest::newRow("words in any case")
      << block(" flags = &h1⏎→→PROTECTED SHARED FUNCTION Count() AS Integer⏎→→End Function⏎→")
      << fields({"Flags=&h1", "Scope=Protected", "Shared=Shared", "Name=Count", "Parameters=", "Type=Integer",
                 "Contents=→→End Function⏎→"});
  // No whitespace is needed between scope, Shared and kind, so they are peeled off the front of
  // PrivateSharedSub in that order. Whitespace is demanded after the kind word, as the refused
  // SubReset shows.
  QTest::newRow("scope, Shared and kind run together")
      << block(" Flags = &h21⏎→→PrivateSharedSub Tick()⏎→→End Sub⏎→")
      << fields({"Flags=&h21", "Scope=Private", "Shared=Shared", "Name=Tick", "Parameters=", "Type=",
                 "Contents=→→End Sub⏎→"});
  QTest::newRow("further entries on the tag line belong to Flags")
      << block(" Flags = &h0, Description = 52657365747320616C6C⏎→→Sub Reset()⏎→→End Sub⏎→")
      << fields({"Flags=&h0, Description = 52657365747320616C6C", "Scope=", "Shared=", "Name=Reset", "Parameters=",
                 "Type=", "Contents=→→End Sub⏎→"});
  // The name is everything from the whitespace after the kind word up to the opening parenthesis,
  // so a blank before the parenthesis is kept.
  QTest::newRow("blank before the parenthesis stays in the name, tab after the kind word")
      << block(" Flags = &h0⏎→→Sub→Reset␣()⏎→→End Sub⏎→")
      << fields({"Flags=&h0", "Scope=", "Shared=", "Name=Reset␣", "Parameters=", "Type=", "Contents=→→End Sub⏎→"});
  // The list ends where its own parenthesis closes, not at the first closing one. Counting open
  // parentheses, values() goes from 1 to 2 and back, Max(1, (2)) goes up to 3 and back to 1, and
  // the last one brings it to 0.
  QTest::newRow("nested parentheses in a default stay whole")
      << block(" Flags = &h0⏎→→Sub Fill(values() As Integer, n As Integer = Max(1, (2)))⏎→→End Sub⏎→")
      << fields({"Flags=&h0", "Scope=", "Shared=", "Name=Fill",
                 "Parameters=values() As Integer, n As Integer = Max(1, (2))", "Type=", "Contents=→→End Sub⏎→"});
  // A line end does not stop the search for the opening parenthesis. The name therefore takes in
  // the line feed, the tabs and the x, and 1 becomes the parameters.
  QTest::newRow("without a parenthesis on its line the name runs on to the next one")
      << block(" Flags = &h0⏎→→Sub Reset⏎→→x(1)⏎→→End Sub⏎→")
      << fields({"Flags=&h0", "Scope=", "Shared=", "Name=Reset⏎→→x", "Parameters=1", "Type=",
                 "Contents=→→End Sub⏎→"});
  QTest::newRow("attribute clause before the declaration is passed over")
      << block(" Flags = &h21⏎→→Attributes( Hidden ) Private Sub Reset()⏎→→End Sub⏎→")
      << fields({"Attributes=Hidden", "Flags=&h21", "Scope=Private", "Shared=", "Name=Reset", "Parameters=", "Type=",
                 "Contents=→→End Sub⏎→"});
  // The parenthesis inside the quoted text does not close the clause, and the attributes are
  // handed over as one string, not split at the comma.
  QTest::newRow("attribute clause with quoted parentheses and several attributes")
      << block(" Flags = &h0⏎→→Attributes( Deprecated = \"Clear :)\", Hidden ) Shared Function Make() As Widget⏎"
               "→→End Function⏎→")
      << fields({"Attributes=Deprecated = \"Clear :)\", Hidden", "Flags=&h0", "Scope=", "Shared=Shared", "Name=Make", "Parameters=", "Type=Widget",
                 "Contents=→→End Function⏎→"});

  // Refused.
  QTest::newRow("a scope word other than Protected or Private")
      << block(" Flags = &h0⏎→→Public Sub Reset()⏎→→End Sub⏎→") << fields({"nil"});
  // The order is fixed: once Shared is read, the next word must be Sub or Function, so Private
  // fails there.
  QTest::newRow("Shared before the scope word")
      << block(" Flags = &h0⏎→→Shared Private Sub Reset()⏎→→End Sub⏎→") << fields({"nil"});
  QTest::newRow("no Flags entry") << block("→→Sub Reset()⏎→→End Sub⏎→") << fields({"nil"});
  // The value is sought past the line end, so Sub Reset() becomes the value of Flags and the
  // parser is left with End Sub, which is no declaration.
  QTest::newRow("Flags without a value takes the declaration line")
      << block(" Flags =⏎→→Sub Reset()⏎→→End Sub⏎→") << fields({"nil"});
  QTest::newRow("no whitespace after the kind word")
      << block(" Flags = &h0⏎→→SubReset()⏎→→End Sub⏎→") << fields({"nil"});
  // After the closing parenthesis comes either the line end at once or a blank with As and a type.
  // A blank by itself fits neither.
  QTest::newRow("blank after the parameters without As")
      << block(" Flags = &h0⏎→→Sub Reset()␣⏎→→End Sub⏎→") << fields({"nil"});
  QTest::newRow("As right against the parameters")
      << block(" Flags = &h0⏎→→Function Count()As Integer⏎→→End Function⏎→") << fields({"nil"});
  QTest::newRow("no parenthesis anywhere") << block(" Flags = &h0⏎→→Sub Reset⏎→→End Sub⏎→") << fields({"nil"});
  // This text is read, with quoted parentheses left out of the count. In the second default the
  // doubled quote stands for a quote inside the string, the third ends the string, and the
  // parenthesis after it closes the list.
  QTest::newRow("parentheses inside a quoted default")
      << block(" Flags = &h0⏎→→Sub Split(sep As String = \")\", open As String = \"(\"\"\")⏎→→End Sub⏎→")
      << fields({"Flags=&h0", "Scope=", "Shared=", "Name=Split",
                 "Parameters=sep As String = \")\", open As String = \"(\"\"\"", "Type=",
                 "Contents=→→End Sub⏎→"});
  QTest::newRow("unclosed parameter list") << block(" Flags = &h0⏎→→Sub Split(a As Integer⏎→→End Sub⏎→")
                                           << fields({"nil"});
}

void TestRoutineGrammars::method() {
  QFETCH(QString, text);
  QFETCH(QStringList, expected);
  ZOB_COMPARE_DECLARATION(ParseMethodWithScanningParser(text), expected);
}

// Contents here starts right after the declaration, so it opens with the line feed that a method's
// contents leave out.
void TestRoutineGrammars::eventDefinition_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("expected");

  QTest::newRow("function") << block(" Flags = &h0⏎→→Event Changed(oldValue As Integer) As Boolean⏎→")
                            << fields({"Flags=&h0", "Name=Changed", "Parameters=oldValue As Integer", "Type=Boolean",
                                       "Contents=⏎→"});
  QTest::newRow("sub in other case") << block(" FLAGS = &h0⏎→→event Closed()⏎→")
                                     << fields({"Flags=&h0", "Name=Closed", "Parameters=", "Type=", "Contents=⏎→"});
  // A method with the same spelling is refused. Here the declaration ends at the parenthesis and
  // the rest of the line lands in Contents, so the type stays empty.
  QTest::newRow("As right against the parameters is left over")
      << block(" Flags = &h0⏎→→Event Changed()As Boolean⏎→")
      << fields({"Flags=&h0", "Name=Changed", "Parameters=", "Type=", "Contents=As Boolean⏎→"});
  QTest::newRow("a quoted ) stays inside the parameter list")
      << block(" Flags = &h0⏎→→Event Split(sep As String = \")\")⏎→")
      << fields({"Flags=&h0", "Name=Split", "Parameters=sep As String = \")\"", "Type=", "Contents=⏎→"});
  QTest::newRow("attribute clause before the declaration is passed over")
      << block(" Flags = &h0⏎→→Attributes( hidden ) Event CreateView() As UInteger⏎→")
      << fields({"Attributes=hidden", "Flags=&h0", "Name=CreateView", "Parameters=", "Type=UInteger", "Contents=⏎→"});

  QTest::newRow("no Event word") << block(" Flags = &h0⏎→→Sub Changed()⏎→") << fields({"nil"});
  // The blank is taken as the start of a return type, and the missing As then refuses the block,
  // although text directly after the parenthesis is let through.
  QTest::newRow("blank after the parameters without As") << block(" Flags = &h0⏎→→Event Changed()␣⏎→")
                                                         << fields({"nil"});
  QTest::newRow("no Flags entry") << block("→→Event Changed()⏎→") << fields({"nil"});
}

void TestRoutineGrammars::eventDefinition() {
  QFETCH(QString, text);
  QFETCH(QStringList, expected);
  ZOB_COMPARE_DECLARATION(ParseEventDefinitionWithScanningParser(text), expected);
}

// Handlers need no Flags entry, and the expected lists hold none. The tag line's own attributes
// are skipped and not reported.
void TestRoutineGrammars::eventHandler_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("expected");

  QTest::newRow("sub") << block("→→Sub Open()⏎→→␣␣Refresh⏎→→End Sub⏎→")
                       << fields({"Name=Open", "Parameters=", "Type=", "Contents=→→␣␣Refresh⏎→→End Sub⏎→"});
  QTest::newRow("leading blank lines") << block("⏎⏎→→Sub Open()⏎→→End Sub⏎→")
                                       << fields({"Name=Open", "Parameters=", "Type=", "Contents=→→End Sub⏎→"});
  QTest::newRow("function") << block("→→Function KeyDown(key As String) As Boolean⏎→→Return False⏎→→End Function⏎→")
                            << fields({"Name=KeyDown", "Parameters=key As String", "Type=Boolean",
                                       "Contents=→→Return False⏎→→End Function⏎→"});
  QTest::newRow("Handles clause after a sub is dropped")
      << block("→→Sub Opening() Handles Opening⏎→→␣␣Refresh⏎→→End Sub⏎→")
      << fields({"Name=Opening", "Parameters=", "Type=", "Contents=→→␣␣Refresh⏎→→End Sub⏎→"});
  // The type stops before Handles, so it is Boolean and not the rest of the line.
  QTest::newRow("Handles clause after a return type is dropped")
      << block("→→Function CancelClosing(appQuitting As Boolean) As Boolean Handles CancelClosing⏎"
               "→→Return False⏎→→End Function⏎→")
      << fields({"Name=CancelClosing", "Parameters=appQuitting As Boolean", "Type=Boolean",
                 "Contents=→→Return False⏎→→End Function⏎→"});
  QTest::newRow("tag-line attributes are passed over")
      << block(" Description = 4F70656E73⏎→→Sub Opening() Handles Opening⏎→→End Sub⏎→")
      << fields({"Name=Opening", "Parameters=", "Type=", "Contents=→→End Sub⏎→"});
  // The comma may come first because the tag line of a handler can carry nothing else in front of
  // its attributes.
  QTest::newRow("tag-line attributes after a comma")
      << block(" , Description = 4F70656E73⏎→→Sub Open()⏎→→End Sub⏎→")
      << fields({"Name=Open", "Parameters=", "Type=", "Contents=→→End Sub⏎→"});
  QTest::newRow("attribute clause before the declaration")
      << block("→→Attributes( Hidden ) Sub Open()⏎→→End Sub⏎→")
      << fields({"Attributes=Hidden", "Name=Open", "Parameters=", "Type=", "Contents=→→End Sub⏎→"});

  QTest::newRow("blank after the parameters without As") << block("→→Sub Open()␣⏎→→End Sub⏎→") << fields({"nil"});
  // The clause is dropped only when it is complete. Without an event name after Handles the
  // declaration does not match.
  QTest::newRow("Handles without an event name") << block("→→Sub Open() Handles⏎→→End Sub⏎→") << fields({"nil"});
  QTest::newRow("As right against the parameters") << block("→→Function F()As Integer⏎→→End Function⏎→")
                                                   << fields({"nil"});
  // Contents starts after a line feed, so a block that ends with its declaration is refused, not
  // read as one with empty contents.
  QTest::newRow("no line feed after the declaration") << block("→→Sub Open()") << fields({"nil"});
  QTest::newRow("no kind word") << block("→→Open()⏎→→End Sub⏎→") << fields({"nil"});
}

void TestRoutineGrammars::eventHandler() {
  QFETCH(QString, text);
  QFETCH(QStringList, expected);
  ZOB_COMPARE_DECLARATION(ParseEventHandlerWithScanningParser(text), expected);
}

ZOB_REGISTER_TEST(TestRoutineGrammars)
#include "tst_RoutineGrammars.moc"
