/*
 * Checks the behaviour the block grammars have in common, plus the helpers that find and split an
 * attribute clause on an element's line. The table-driven tests parse a block with and without a
 * clause, or two blocks in a row through one grammar, and compare the described results. The last
 * two tests use ParsingWorker, which parses method blocks in a thread of its own and counts
 * returns and wrong answers. Its counters are read after the thread has been waited for, and they
 * show whether threads disturb each other and whether a kill gets out through a parse.
 */
#include "GrammarTestSupport.h"
#include "grammars/AttributeClause.h"
#include "grammars/AttributeList.h"
#include "support/TestRegistry.h"
#include "platform/KillableThread.h"

#include <QtTest>
#include <atomic>

using grammartest::block;
using grammartest::fields;
using grammartest::grammarFor;
using namespace rbElementGrammars;

// What every grammar shares: an attribute clause before a declaration line,
// one processor per grammar and thread, reused with nothing carried from one
// block to the next, and termination errors that pass.
class TestGrammarFrame : public QObject {
  Q_OBJECT

 private slots:
  void attributeClauseIsPassedOver_data();
  void attributeClauseIsPassedOver();
  void elementDeclarationAfterItsAttributeClause_data();
  void elementDeclarationAfterItsAttributeClause();
  void elementAttributeClauseText_data();
  void elementAttributeClauseText();
  void attributeList_data();
  void attributeList();
  void nothingCarriesOver_data();
  void nothingCarriesOver();
  void eachThreadRunsItsOwnGrammar();
  void killedWorkerEndsInsideAGrammar();
};

// Builds the table as a cross product, eight declarations by seven clause forms, which gives 56
// rows. A new kind or form needs one more entry in its array and nothing else.
void TestGrammarFrame::attributeClauseIsPassedOver_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("withClause");
  QTest::addColumn<QString>("without");
  QTest::addColumn<QString>("attributes");  // the entry the clause adds, none when empty

  // Every kind whose block has a declaration line; @ marks where the clause
  // stands.
  const std::pair<const char*, const char*> kDeclarations[] = {
      {"method", " Flags = &h0⏎→→@Private Sub Reset()⏎→→End Sub⏎→"},
      {"Hook", " Flags = &h0⏎→→@Event CreateView() As UInteger⏎→"},
      {"Event", "→→@Sub Opening() Handles Opening⏎→→End Sub⏎→"},
      {"MenuHandler", "→→@Function FileQuit() As Boolean Handles FileQuit.Action⏎→→→Return True⏎→→End Function⏎→"},
      {"Property", " Flags = &h0⏎→→@Shared Count As Integer = 2⏎→"},
      {"ComputedProperty", " Flags = &h0⏎→→#tag Getter⏎→→→Get⏎→→→End Get⏎→→#tag EndGetter⏎→→@Total As Integer⏎→"},
      {"DelegateDeclaration", " Flags = &h0⏎→→@Delegate Function Pick(a As Integer) As Boolean⏎→"},
      {"externalmethod", " Flags = &h0⏎→→@Soft Declare Sub Beep Lib \"wk\" ()⏎→"},
  };
  // The form names the row, the text replaces the @, and attributes is the value expected back.
  // Each text ends in the blank or tab that separates it from the declaration, since the @ stands
  // directly before the next word.
  struct Clause {
    const char* form;
    const char* text;
    const char* attributes;
  };
  const Clause kClauses[] = {
      {"blanks inside", "Attributes( hidden )␣", "hidden"},
      {"no blanks inside", "Attributes(Hidden)␣", "Hidden"},
      {"blank before the group", "Attributes ( Hidden )␣", "Hidden"},
      {"empty", "Attributes()␣", ""},
      {"several, a quoted value with parentheses", "Attributes( Hidden, Deprecated = \"Use Other()\" )␣",
       "Hidden, Deprecated = \"Use Other()\""},
      {"a tab after it", "Attributes( Hidden )→", "Hidden"},
      {"two blanks after it", "Attributes( Deprecated = \"X\" )␣␣", "Deprecated = \"X\""},
  };
  for (const auto& [kind, declaration] : kDeclarations) {
    const QString text = block(declaration);
    for (const Clause& clause : kClauses) {
      // Both texts of a row come from the same declaration. For "→→@Private Sub Reset()" and the
      // form without inner blanks, one reads "→→Attributes(Hidden) Private Sub Reset()" and the
      // other "→→Private Sub Reset()". Every @ is replaced, so a declaration must not contain
      // another one.
      QString withClause = text;
      withClause.replace(u'@', block(clause.text));
      QTest::addRow("%s, %s", kind, clause.form)
          << kind << withClause << QString(text).remove(u'@') << QString::fromUtf8(clause.attributes);
    }
  }
}

// A block with the clause reads like the same block without it, and keeps
// the text inside the clause under "Attributes".
void TestGrammarFrame::attributeClauseIsPassedOver() {
  QFETCH(QString, kind);
  QFETCH(QString, withClause);
  QFETCH(QString, without);
  QFETCH(QString, attributes);
  const grammartest::Grammar grammar = grammarFor(kind);
  // The expected fields are not written out but taken from parsing the block without its clause,
  // so this test says nothing about whether those fields are right.
  QStringList expected = grammartest::describe(grammar(without));
  // Without this check a kind whose plain block is refused would pass, because nil would be
  // compared with nil.
  QVERIFY(expected != QStringList({"nil"}));
  // An empty group adds no entry. Otherwise the entry is appended at the end, and both sides are
  // sorted so that its place among the fields does not matter.
  if (!attributes.isEmpty()) expected = grammartest::sortedFields(expected << "Attributes=" + attributes);
  QCOMPARE(grammartest::sortedFields(grammartest::describe(grammar(withClause))), grammartest::sortedFields(expected));
}

void TestGrammarFrame::elementDeclarationAfterItsAttributeClause_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<QString>("declaration");  // what follows the clause
  QTest::newRow("blanks around the group") << "Attributes ( \"needs refinement\" ) Protected Class Picture"
                                           << "Protected Class Picture";
  // The word is recognised in any case, and no blank is needed on either side of the group.
  QTest::newRow("no blanks, capitals") << "ATTRIBUTES(Hidden)Class Picture" << "Class Picture";
  // These lines go to the helper as they stand, without block(), so tabs are written as \t.
  QTest::newRow("tabs and blanks after it") << "Attributes( Hidden )\t  Begin Window Main" << "Begin Window Main";
  // The first closing parenthesis ends the inner group; the clause ends at the one that balances
  // the opening.
  QTest::newRow("several, nested parentheses") << "Attributes( a = (1), b ) Class P" << "Class P";
  QTest::newRow(") and , inside quotes") << "Attributes ( a, b = \"x)y, (z\" ) Class P" << "Class P";
  // A doubled quote inside a quoted value is a literal quote and does not end it. The parenthesis
  // before hi is therefore still quoted, and of the three quotes at the end the first two are
  // literal and the third closes.
  QTest::newRow("doubled quotes") << "Attributes(n = \"say \"\"(hi\"\"\") Class P" << "Class P";
  // Not a clause: the line is left whole.
  QTest::newRow("class named Attributes") << "Protected Class Attributes" << "Protected Class Attributes";
  QTest::newRow("word without a group") << "Attributes Class P" << "Attributes Class P";
  QTest::newRow("longer word") << "AttributesX(a) Class P" << "AttributesX(a) Class P";
  QTest::newRow("group left open") << "Attributes ( a Class P" << "Attributes ( a Class P";
  // The open quote hides the closing parenthesis, so the group never ends and the line counts as
  // having no clause.
  QTest::newRow("quote left open") << "Attributes ( \"a ) Class P" << "Attributes ( \"a ) Class P";
  QTest::newRow("empty line") << "" << "";
  // The forms the IDE writes after the "#tag" line.
  QTest::newRow("a leading blank") << " Attributes ( unfinished ) Protected Class ScrollView"
                                   << "Protected Class ScrollView";
  QTest::newRow("a leading tab, several with a quoted value")
      << "\tAttributes ( Hidden, Deprecated = \"ScrollView\", Note = \"kept for (older) projects\" ) Protected Class "
         "Responder"
      << "Protected Class Responder";
  // Leading whitespace is skipped even when no clause follows: the offset here is 2, past the
  // blank and the tab.
  QTest::newRow("leading blanks, no clause") << " \tProtected Module Kit" << "Protected Module Kit";
}

void TestGrammarFrame::elementDeclarationAfterItsAttributeClause() {
  QFETCH(QString, line);
  // The helper returns a position, not a text. Offset 0 leaves the line whole, which is how the
  // lines without a valid clause come back unchanged.
  QTEST(line.mid(ElementDeclarationOffset(line)), "declaration");
}

void TestGrammarFrame::elementAttributeClauseText_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<QString>("attributes");
  QTest::newRow("leading blank") << " Attributes ( unfinished ) Protected Class ScrollView" << "unfinished";
  QTest::newRow("tab, quoted parentheses")
      << "\tAttributes ( Hidden, Note = \"kept for (older) projects\" ) Protected Class Responder"
      << "Hidden, Note = \"kept for (older) projects\"";
  // Quotes stay in the clause text at this stage; ParseAttributeList is what removes them.
  QTest::newRow("bare quoted word") << " Attributes ( \"needs review\" ) Protected Interface Drawable"
                                    << "\"needs review\"";
  // An empty group, a missing clause and an unclosed group all give an empty text, so a caller
  // cannot tell them apart by this result.
  QTest::newRow("empty group") << "Attributes() Class P" << "";
  QTest::newRow("no clause") << " Protected Class Attributes" << "";
  QTest::newRow("group left open") << "Attributes ( a Class P" << "";
}

void TestGrammarFrame::elementAttributeClauseText() {
  QFETCH(QString, line);
  QTEST(ElementAttributeClauseText(line), "attributes");
}

void TestGrammarFrame::attributeList_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("read");  // name, "=" and value when given
  QTest::newRow("one word") << "Hidden" << QStringList{"Hidden"};
  QTest::newRow("several, quoted values")
      << "Hidden, Deprecated = \"ScrollView\", Note = \"kept for (older) projects\""
      << QStringList{"Hidden", "Deprecated=ScrollView", "Note=kept for (older) projects"};
  QTest::newRow("bare quoted word") << "\"needs review\"" << QStringList{"needs review"};
  // Inside quotes neither the comma splits entries nor the = splits name from value.
  QTest::newRow("comma and = inside quotes") << "a = \"x, y = z\", b" << QStringList{"a=x, y = z", "b"};
  QTest::newRow("doubled quotes") << "n = \"say \"\"hi\"\"\"" << QStringList{"n=say \"hi\""};
  // A comma inside parentheses does not split either, and the parentheses remain part of the
  // value.
  QTest::newRow("nested parentheses") << "a = (1, 2), b" << QStringList{"a=(1, 2)", "b"};
  QTest::newRow("empty value kept apart from none") << "a = \"\", b" << QStringList{"a=", "b"};
  // The commas cut this text into four pieces, and the three that are blank or empty are dropped.
  QTest::newRow("empty entries left out") << " , a ,, " << QStringList{"a"};
  // An unclosed quote runs to the end of the text. The comma no longer separates, so there is one
  // entry, and its value keeps the opening quote.
  QTest::newRow("quote left open") << "a = \"x, b" << QStringList{"a=\"x, b"};
}

void TestGrammarFrame::attributeList() {
  QFETCH(QString, text);
  QStringList read;
  // hasValue decides whether the = is written. An entry with an empty value reads "a=" and one
  // without a value reads "a", which keeps the two apart in the comparison.
  for (const ItemAttribute& attribute : ParseAttributeList(text))
    read << (attribute.hasValue ? attribute.name + u'=' + attribute.value : attribute.name);
  QTEST(read, "read");
}

void TestGrammarFrame::nothingCarriesOver_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("first");
  QTest::addColumn<QString>("second");
  QTest::addColumn<QStringList>("expected");

  // The first block fills scope, shared and type, and the second leaves all three out. A value
  // left in the processor would show up in one of the empty fields expected here.
  QTest::newRow("method with type, then a sub")
      << "Method" << block(" Flags = &h0⏎→→Protected Shared Function Area() As Double⏎→→End Function⏎→")
      << block(" Flags = &h0⏎→→Sub Reset()⏎→→End Sub⏎→")
      << fields({"Flags=&h0", "Scope=", "Shared=", "Name=Reset", "Parameters=", "Type=", "Contents=→→End Sub⏎→"});
  // The first text stops without the closing line end and tab and is refused after its scope has
  // matched. Clearing state only after a successful parse would let Private reach the second
  // result.
  QTest::newRow("refused method that matched a scope, then a sub")
      << "method" << block(" Flags = &h1⏎→→Private Shared Function Area() As Double")
      << block(" Flags = &h0⏎→→Sub Reset()⏎→→End Sub⏎→")
      << fields({"Flags=&h0", "Scope=", "Shared=", "Name=Reset", "Parameters=", "Type=", "Contents=→→End Sub⏎→"});
  QTest::newRow("delegate function, then a sub")
      << "DelegateDeclaration" << block(" Flags = &h1⏎→→Protected Delegate Function Pick() As Integer⏎→")
      << block(" Flags = &h0⏎→→Delegate Sub Notify()⏎→")
      << fields({"Flags=&h0", "Scope=", "Name=Notify", "Parameters=", "Type="});
  // Lists can carry over as well as single values: an alias list that is not emptied would show
  // wk_fill here instead of [].
  QTest::newRow("external method with alias, then without")
      << "externalmethod" << block(" Flags = &h0⏎→→Soft Declare Sub Fill Lib \"wk\" Alias \"wk_fill\" ()⏎→")
      << block(" Flags = &h0⏎→→Declare Sub Beep Lib \"wk\" ()⏎→")
      << fields({"Flags=&h0", "Scope=", "Soft=", "Name=Beep", "Lib=wk", "Alias=[]", "Parameters=", "Type="});
  QTest::newRow("external method with selector, then without")
      << "externalmethod" << block(" Flags = &h0⏎→→Declare Sub Ping Lib Kit Selector \"ping:\" (o As Ptr)⏎→")
      << block(" Flags = &h0⏎→→Declare Sub Beep Lib \"wk\" ()⏎→")
      << fields({"Flags=&h0", "Scope=", "Soft=", "Name=Beep", "Lib=wk", "Alias=[]", "Parameters=", "Type="});
  QTest::newRow("property with note, scope and default, then a bare one")
      << "Property" << block(" Flags = &h21⏎→→#tag Note⏎→→→N⏎→→#tag EndNote⏎→→Private Shared mCalls As Integer = 0⏎→")
      << block(" Flags = &h0⏎→→Title As String⏎→")
      << fields({"Flags=&h0", "Notes=", "Scope=", "Shared=", "Name=Title", "Type=String", "Value="});
  QTest::newRow("enumeration with type, then without")
      << "Enum" << block(" Name = Kinds, Type = Integer, Flags = &h0⏎→") << block(" Name = Sizes, Flags = &h1⏎→")
      << fields({"Name=Sizes", "Type=", "Flags=&h1", "Contents=→"});
  QTest::newRow("constant with instances, then without")
      << "Constant"
      << block(" Name = kA, Type = Number, Dynamic = False, Default = 1, Scope = Public⏎"
               "→→#tag Instance, Platform = Any, Language = de, Definition = 2⏎→")
      << block(" Name = kB, Type = Number, Dynamic = False, Default = 3, Scope = Public⏎→")
      << fields({"Name=kB", "Type=Number", "Dynamic=False", "Default=3", "Scope=Public", "ConstantInstances=[]"});
}

// The first dictionary is read after the second run, so it must not share
// anything with the processor either.
void TestGrammarFrame::nothingCarriesOver() {
  QFETCH(QString, kind);
  QFETCH(QString, first);
  QFETCH(QString, second);
  QFETCH(QStringList, expected);

  // Both runs go through the same grammar on the same thread. That is what makes the second one
  // meet a used processor.
  const grammartest::Grammar grammar = grammarFor(kind);
  const Declaration firstResult = grammar(first);
  // The description is taken before the second run and again after it. A refused first block is
  // described too, so describe has to accept a result that holds no declaration.
  const QStringList firstBefore = grammartest::describe(firstResult);
  ZOB_COMPARE_DECLARATION(grammar(second), expected);
  QCOMPARE(grammartest::describe(firstResult), firstBefore);
}

namespace {

// Parses numbered method declarations, Alpha0, Alpha1 and so on, and checks that each result
// carries the name and type just written. The mistakes are counted and left for the test to judge
// after the thread has ended.
class ParsingWorker : public KillableThread {
 public:
  // With `killAfterFirst` the worker asks to be stopped once its first parse
  // (which also builds the grammar) has returned.
  ParsingWorker(QString prefix, int count, bool killAfterFirst)
      : pPrefix(std::move(prefix)), pCount(count), pKillAfterFirst(killAfterFirst) {}

  std::atomic<int> wrongResults{0};
  std::atomic<int> returnsFromGrammar{0};

 protected:
  void Work() override {
    for (int i = 0; i < pCount; ++i) {
      const QString name = pPrefix + QString::number(i);
      // The block ends without an End Function line, which the method grammar accepts: its body is
      // just the tab before the closing marker.
      const Declaration d =
          ParseMethodWithScanningParser(block(" Flags = &h0⏎→→Function ") + name + block("(n As Integer) As Double⏎→"));
      // Counted as soon as the parse has returned, before the result is checked. A parse left
      // through an error is never counted, and the kill test relies on that.
      ++returnsFromGrammar;
      // The test for a missing declaration has to come first, because the other two conditions
      // read through d.
      if (!d || d->value("Name").text() != name || d->value("Type").text() != u"Double") ++wrongResults;
      if (pKillAfterFirst) Kill();
    }
  }

 private:
  QString pPrefix;
  int pCount;
  bool pKillAfterFirst;
};

}  // namespace

// Two workers and the main thread parse at once; each reads back its own
// names, which a shared processor could not guarantee.
void TestGrammarFrame::eachThreadRunsItsOwnGrammar() {
  // Different prefixes make a mix-up visible: a result taken from another thread's parse would
  // carry the wrong name.
  ParsingWorker a(QStringLiteral("Alpha"), 3000, false);
  ParsingWorker b(QStringLiteral("Beta"), 3000, false);
  a.start();
  b.start();
  int wrongHere = 0;
  for (int i = 0; i < 3000; ++i) {
    const Declaration d = ParseMethodWithScanningParser(block(" Flags = &h0⏎→→Sub Main") + QString::number(i) +
                                                        block("()⏎→"));
    if (!d || d->value("Name").text() != QStringLiteral("Main") + QString::number(i)) ++wrongHere;
  }
  // The counters are read after both waits, when no worker changes them any more. The limit of
  // 60000 ms turns a hang into a failure.
  QVERIFY(a.wait(60000));
  QVERIFY(b.wait(60000));
  QCOMPARE(wrongHere, 0);
  QCOMPARE(a.wrongResults.load(), 0);
  QCOMPARE(b.wrongResults.load(), 0);
  // Zero wrong results would also be true of a worker that stopped early, so the number of
  // completed parses is checked as well.
  QCOMPARE(a.returnsFromGrammar.load(), 3000);
  QCOMPARE(b.returnsFromGrammar.load(), 3000);
}

// A kill raises the thread-end error at the parser's next yield; the grammar
// must let it pass instead of answering "no declaration".
void TestGrammarFrame::killedWorkerEndsInsideAGrammar() {
  // Two parses are planned and one may return. The first returns, the count becomes 1 and Kill()
  // is called; the second has to be left through the error. If the grammar swallowed it and
  // answered with no declaration, the counts would be 2 returns and 1 wrong result.
  ParsingWorker worker(QStringLiteral("Killed"), 2, true);
  worker.start();
  QVERIFY(worker.wait(10000));
  // Tells a thread ended by the kill from one whose loop simply ran out, which wait() alone does
  // not show.
  QVERIFY(worker.EndedByKill());
  QCOMPARE(worker.returnsFromGrammar.load(), 1);
  QCOMPARE(worker.wrongResults.load(), 0);
}

ZOB_REGISTER_TEST(TestGrammarFrame)
#include "tst_GrammarFrame.moc"
