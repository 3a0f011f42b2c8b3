/*
 * Feeds declaration blocks to three parse functions, for delegates, external methods and menu
 * handlers, and compares each result with a written-out list of fields. A data function fills a
 * table of texts and expected lists, and the test function of the same name runs once per row. An
 * accepted block is expected as Key=value entries, a refused one as the single entry "nil". Rows
 * write a tab as →, a line end as ⏎ and a blank as ␣, so whitespace that decides a result can be
 * seen. The rows share no state and can run in any order.
 */
#include "GrammarTestSupport.h"
#include "support/TestRegistry.h"

#include <QtTest>

using grammartest::block;
using grammartest::fields;
using namespace rbElementGrammars;

// Delegates, external methods and menu handlers.
class TestDelegateExternalMenuGrammars : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test pairs a slot with its table by name: delegate_data() runs first and delegate() then
  // runs for each row. Renaming one without the other leaves the test without its data.
  void delegate_data();
  void delegate();
  void externalMethod_data();
  void externalMethod();
  void menuHandler_data();
  void menuHandler();
};

void TestDelegateExternalMenuGrammars::delegate_data() {
  // QFETCH in the test function looks the columns up by these names and types, so a change here
  // has to be made there too.
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("expected");

  // The () of the array parameter must not end the list. The group closes at its own parenthesis,
  // so Parameters holds both entries and As Boolean is still read as the type.
  QTest::newRow("function with array parameter")
      << block(" Flags = &h1⏎→→Protected Delegate Function Comparer(left As Integer, right() As Integer) As Boolean⏎→")
      << fields({"Flags=&h1", "Scope=Protected", "Name=Comparer", "Parameters=left As Integer, right() As Integer",
                 "Type=Boolean"});
  // Fields that matched nothing are still listed, with an empty value: no scope word gives
  // "Scope=" and a Sub gives "Type=".
  QTest::newRow("sub without scope, Flags without blanks")
      << block(" Flags=&h0⏎→→Delegate Sub Notify(sender As Object)⏎→")
      << fields({"Flags=&h0", "Scope=", "Name=Notify", "Parameters=sender As Object", "Type="});
  // The scope comes back in a fixed spelling, private as Private, while name and type are kept as
  // written, including the two blanks after each. Trimming in the parser or in the comparison
  // would break this row.
  QTest::newRow("words in any case, blanks kept after the type and before the parenthesis")
      << block(" Flags = &h0⏎→→private delegate function Pick␣␣() as Integer␣␣⏎⏎→")
      << fields({"Flags=&h0", "Scope=Private", "Name=Pick␣␣", "Parameters=", "Type=Integer␣␣"});
  // An Attributes entry is expected just where the block has a clause. Unlike Scope or Type, it is
  // absent from the other rows instead of empty.
  QTest::newRow("attribute clause before the declaration")
      << block(" Flags = &h21⏎→→Attributes( Hidden ) Private Delegate Sub Notify()⏎→")
      << fields({"Attributes=Hidden", "Flags=&h21", "Scope=Private", "Name=Notify", "Parameters=", "Type="});

  QTest::newRow("scope word Public") << block(" Flags = &h0⏎→→Public Delegate Sub Notify()⏎→") << fields({"nil"});
  // A delegate needs whitespace after its scope word. External methods differ: there
  // PrivateSoftDeclare is accepted.
  QTest::newRow("scope word run against Delegate") << block(" Flags = &h0⏎→→ProtectedDelegate Sub Notify()⏎→")
                                                   << fields({"nil"});
  QTest::newRow("Flags entry without a value") << block(" Flags =⏎→→Delegate Sub Notify()⏎→") << fields({"nil"});
  // Whitespace after the closing parenthesis commits the parser to an As clause, so one trailing
  // blank refuses the block. After a type, trailing blanks are kept as part of it.
  QTest::newRow("blank after the parameters without As") << block(" Flags = &h0⏎→→Delegate Sub Notify()␣⏎→")
                                                         << fields({"nil"});
  QTest::newRow("text left over after the parameters") << block(" Flags = &h0⏎→→Delegate Sub Notify()x⏎→")
                                                       << fields({"nil"});
  // The parenthesis inside the quotes does not count, so the list ends at the second one and the
  // default value keeps its quotes.
  QTest::newRow("a quoted ) stays inside the parameter list")
      << block(" Flags = &h0⏎→→Delegate Sub Split(sep As String = \")\")⏎→")
      << fields({"Flags=&h0", "Scope=", "Name=Split", "Parameters=sep As String = \")\"", "Type="});
}

void TestDelegateExternalMenuGrammars::delegate() {
  QFETCH(QString, text);
  QFETCH(QStringList, expected);
  ZOB_COMPARE_DECLARATION(ParseDelegateWithScanningParser(text), expected);
}

void TestDelegateExternalMenuGrammars::externalMethod_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("expected");

  // Alias is a list of dictionaries: one entry prints as [{Alias=wk_fill}], a declaration without
  // the clause as []. The quotes around library and alias are dropped.
  QTest::newRow("soft with alias")
      << block(" Flags = &h0⏎→→Soft Declare Sub FillBytes Lib \"libWidgetKit.dylib\" Alias \"wk_fill\" "
               "(dest As Ptr, value As Integer, count As UInteger)⏎→")
      << fields({"Flags=&h0", "Scope=", "Soft=Soft", "Name=FillBytes", "Lib=libWidgetKit.dylib",
                 "Alias=[{Alias=wk_fill}]", "Parameters=dest As Ptr, value As Integer, count As UInteger", "Type="});
  QTest::newRow("without Soft and alias")
      << block(" Flags = &h0⏎→→Declare Sub FillBytes Lib \"libWidgetKit.dylib\" (dest As Ptr)⏎→")
      << fields({"Flags=&h0", "Scope=", "Soft=", "Name=FillBytes", "Lib=libWidgetKit.dylib", "Alias=[]",
                 "Parameters=dest As Ptr", "Type="});
  // Keywords match in any case, and scope and Soft come back in their fixed spelling. The name and
  // the library keep the case they were written in.
  QTest::newRow("scoped function, words in any case")
      << block(" Flags = &h21⏎→→PRIVATE soft DECLARE function CountItems lib \"libWidgetKit\" () as Integer⏎→")
      << fields({"Flags=&h21", "Scope=Private", "Soft=Soft", "Name=CountItems", "Lib=libWidgetKit", "Alias=[]",
                 "Parameters=", "Type=Integer"});
  QTest::newRow("scope run against Soft and Declare")
      << block(" Flags = &h21⏎→→PrivateSoftDeclare Sub Beep Lib \"wk\" ()⏎→")
      << fields({"Flags=&h21", "Scope=Private", "Soft=Soft", "Name=Beep", "Lib=wk", "Alias=[]", "Parameters=",
                 "Type="});
  QTest::newRow("library and alias with blanks")
      << block(" Flags = &h0⏎→→Declare Sub Fill Lib \"Widget Kit\" Alias \"fill bytes\" ()⏎→")
      << fields({"Flags=&h0", "Scope=", "Soft=", "Name=Fill", "Lib=Widget Kit", "Alias=[{Alias=fill bytes}]",
                 "Parameters=", "Type="});
  // The text of a Selector clause is stored under the same Alias key as an alias, colon included,
  // so a reader of the result cannot tell the two apart.
  QTest::newRow("selector with an unquoted library and attributes")
      << block(" Flags = &h21⏎→→Attributes( Hidden ) Private Soft Declare Function makeWidget Lib WidgetKitLib "
               "Selector \"makeWidgetWithSize:\" (obj As Ptr, size As Integer) As Ptr⏎→")
      << fields({"Attributes=Hidden", "Flags=&h21", "Scope=Private", "Soft=Soft", "Name=makeWidget", "Lib=WidgetKitLib",
                 "Alias=[{Alias=makeWidgetWithSize:}]", "Parameters=obj As Ptr, size As Integer", "Type=Ptr"});
  QTest::newRow("unquoted library without selector")
      << block(" Flags = &h0⏎→→Declare Sub Beep Lib WidgetKitLib ()⏎→")
      << fields({"Flags=&h0", "Scope=", "Soft=", "Name=Beep", "Lib=WidgetKitLib", "Alias=[]", "Parameters=",
                 "Type="});
  // An unquoted library name may contain a dot; the name runs on to the blank before Alias.
  QTest::newRow("unquoted library with alias")
      << block(" Flags = &h0⏎→→Declare Sub Beep Lib Kits.WidgetKitLib Alias \"wk_beep\" ()⏎→")
      << fields({"Flags=&h0", "Scope=", "Soft=", "Name=Beep", "Lib=Kits.WidgetKitLib", "Alias=[{Alias=wk_beep}]",
                 "Parameters=", "Type="});
  QTest::newRow("quoted library with selector")
      << block(" Flags = &h0⏎→→Declare Function alloc Lib \"Foundation\" Selector \"alloc\" (cls As Ptr) As Ptr⏎→")
      << fields({"Flags=&h0", "Scope=", "Soft=", "Name=alloc", "Lib=Foundation", "Alias=[{Alias=alloc}]",
                 "Parameters=cls As Ptr", "Type=Ptr"});
  // With both clauses present the list still has one entry, the alias. The selector is accepted
  // but leaves no trace in the result.
  QTest::newRow("an alias clause wins over a selector")
      << block(" Flags = &h0⏎→→Declare Sub Ping Lib \"wk\" Alias \"wk_ping\" Selector \"ping:\" (o As Ptr)⏎→")
      << fields({"Flags=&h0", "Scope=", "Soft=", "Name=Ping", "Lib=wk", "Alias=[{Alias=wk_ping}]",
                 "Parameters=o As Ptr", "Type="});

  QTest::newRow("two alias clauses")
      << block(" Flags = &h0⏎→→Declare Sub Fill Lib \"wk\" Alias \"a\" Alias \"b\" ()⏎→") << fields({"nil"});
  // The name has to be followed by a blank before Lib; a tab does not stand in for it.
  QTest::newRow("only a tab between name and Lib") << block(" Flags = &h0⏎→→Declare Sub Fill→Lib \"wk\" ()⏎→")
                                                   << fields({"nil"});
  // The opening quote finds no partner, and the parser must not fall back to reading "wk as an
  // unquoted name.
  QTest::newRow("unterminated library name") << block(" Flags = &h0⏎→→Declare Sub Fill Lib \"wk (x As Ptr)⏎→")
                                             << fields({"nil"});
  // The parameter list after Lib must not be taken for an unquoted library name.
  QTest::newRow("no library name") << block(" Flags = &h0⏎→→Declare Sub Fill Lib (x As Ptr)⏎→") << fields({"nil"});
  QTest::newRow("scope word Public") << block(" Flags = &h0⏎→→Public Declare Sub Fill Lib \"wk\" ()⏎→")
                                     << fields({"nil"});
  QTest::newRow("blank after the parameters without As") << block(" Flags = &h0⏎→→Declare Sub Fill Lib \"wk\" ()␣⏎→")
                                                         << fields({"nil"});
}

void TestDelegateExternalMenuGrammars::externalMethod() {
  QFETCH(QString, text);
  QFETCH(QStringList, expected);
  ZOB_COMPARE_DECLARATION(ParseExternalMethodWithScanningParser(text), expected);
}

void TestDelegateExternalMenuGrammars::menuHandler_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("expected");

  // Contents starts on the line after the declaration and stops right before End Function. The two
  // tabs that indent the marker therefore belong to it, and the marker itself does not.
  QTest::newRow("handler with body")
      << block("→→Function EditCopy() As Boolean Handles EditCopy.Action⏎→→→CopySelection⏎→→→Return True⏎"
               "→→End Function⏎→")
      << fields({"Name=EditCopy", "Parameters=", "Handles=EditCopy.Action",
                 "Contents=→→→CopySelection⏎→→→Return True⏎→→"});
  // The blank after the handled item stays in Handles, and the empty line after End Function is
  // accepted without showing up in any field.
  QTest::newRow("parameters, trailing blanks after the item, blank lines before the marker")
      << block("→→Function FileOpenRecent(index As Integer) As Boolean Handles FileOpenRecent.Action␣⏎"
               "→→→Return True⏎→→End Function⏎⏎→")
      << fields({"Name=FileOpenRecent", "Parameters=index As Integer", "Handles=FileOpenRecent.Action␣",
                 "Contents=→→→Return True⏎→→"});
  // With no body line, Contents is still the two tabs before the marker, not an empty string.
  QTest::newRow("empty body") << block("→→Function EditCopy() As Boolean Handles EditCopy.Action⏎→→End Function⏎→")
                              << fields({"Name=EditCopy", "Parameters=", "Handles=EditCopy.Action", "Contents=→→"});
  QTest::newRow("attribute clause before the declaration")
      << block("→→Attributes( Hidden ) Function EditCopy() As Boolean Handles EditCopy.Action⏎→→End Function⏎→")
      << fields({"Attributes=Hidden", "Name=EditCopy", "Parameters=", "Handles=EditCopy.Action", "Contents=→→"});

  // Boolean is the one return type accepted here, which is why the expected lists carry no Type
  // entry.
  QTest::newRow("return type other than Boolean")
      << block("→→Function EditCopy() As Integer Handles EditCopy.Action⏎→→End Function⏎→") << fields({"nil"});
  QTest::newRow("no Handles") << block("→→Function EditCopy() As Boolean⏎→→End Function⏎→") << fields({"nil"});
  QTest::newRow("a Sub") << block("→→Sub EditCopy() As Boolean Handles EditCopy.Action⏎→→End Sub⏎→")
                         << fields({"nil"});
  // The body ends at the first end function in any case, and quotes do not shield it. Here that is
  // inside the Log text, so the closing quote and the lines after it remain unread and the block
  // is refused.
  QTest::newRow("End Function inside the body leaves the rest over")
      << block("→→Function EditCopy() As Boolean Handles EditCopy.Action⏎→→→Log \"end function\"⏎→→→Return True⏎"
               "→→End Function⏎→")
      << fields({"nil"});
  QTest::newRow("no End Function") << block("→→Function EditCopy() As Boolean Handles EditCopy.Action⏎→→Return True⏎→")
                                   << fields({"nil"});
}

void TestDelegateExternalMenuGrammars::menuHandler() {
  QFETCH(QString, text);
  QFETCH(QStringList, expected);
  ZOB_COMPARE_DECLARATION(ParseMenuHandlerWithScanningParser(text), expected);
}

// The class with Q_OBJECT is declared in this .cpp, so the moc output has to be included below,
// after the class. Without it the meta-object that Qt Test uses to find the slots is not defined.
ZOB_REGISTER_TEST(TestDelegateExternalMenuGrammars)
#include "tst_DelegateExternalMenuGrammars.moc"
