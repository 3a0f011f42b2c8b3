/*
 * Checks the template parser: the node tree a text yields, the exception a malformed text raises,
 * how sub-pages are chosen, shared and kept from containing themselves, and how loop columns and
 * staggered orders are worked out. A text goes into a TemplateNode root together with an optional
 * set of sub-page templates, a style name and a PageStack of the pages being built. The tree is
 * then compared as a text dump or by looking at single nodes. The set is passed as a raw pointer,
 * so the tests keep its owner alive while they use the tree.
 */
#include "TreeDump.h"
#include "support/TestRegistry.h"
#include "templates/TemplateExceptions.h"
#include "templates/zobTemplateSet.h"

#include <QtTest>

namespace {

// Dumps the children of the root and not the root itself, which is why an empty text gives an
// empty dump. Without a set, no sub-page template can be found.
QString Dump(const QString& text, const zobTemplateSet* set = nullptr) {
  PageStack stack;
  TemplateNode root(text, set, QStringLiteral("style"), stack);
  return DumpChildren(root, 0);
}

enum Raised { None, Processing, SubPageFailed, MissingSubPage, Loop };

// Handlers are tried from top to bottom, so an exception type derived from another listed here
// must stay above its base or it would be reported as that base. An exception of a type not listed
// leaves the function and fails the test.
Raised ParseOutcome(const QString& text, const zobTemplateSet* set) {
  try {
    PageStack stack;
    TemplateNode root(text, set, QStringLiteral("style"), stack);
    return None;
  } catch (const MissingSubPageTemplateException&) {
    return MissingSubPage;
  } catch (const SubPageProcessingFailedException&) {
    return SubPageFailed;
  } catch (const TemplateProcessingException&) {
    return Processing;
  } catch (const TemplateLoopException&) {
    return Loop;
  }
}

// n identical blocks, one in another, around the inner text.
QString Nested(int n, const QString& inner) {
  // repeated() gives an empty string for counts below 1, so Nested(-1, "x") is just "x";
  // nestingLimit() passes -1 when it wants no sub-page.
  return QStringLiteral("<!--ZOB:IF:A-->").repeated(n) + inner + QStringLiteral("<!--ZOB:ENDIF:A-->").repeated(n);
}

// The caller owns the set. QMap hands the pages over sorted by name, not in the order they were
// written.
std::unique_ptr<zobTemplateSet> SetWithPages(const QMap<QString, QByteArray>& pages) {
  auto set = std::make_unique<zobTemplateSet>(QStringLiteral("Test"));
  for (auto it = pages.cbegin(); it != pages.cend(); ++it) set->AddSubPageTemplate(it.key(), it.value());
  return set;
}

}  // namespace

class TemplateParserTest : public QObject {
  Q_OBJECT

 private slots:
  void tree_data();
  void tree();
  void malformed_data();
  void malformed();
  void tagTextsAndTheTextAfter();
  void pageStackIsRestored();
  void subPageFallsBackToGenericName();
  void columns_data();
  void columns();
  void staggeredOrder_data();
  void staggeredOrder();
  void testWalk();
  void subPagesAreParsedOnce();
  void nestingLimit_data();
  void nestingLimit();
};

// In the dumps each level is indented by two blanks, a block shows its argument and, after the
// slash, its ending tag as written, and literal text stands in quotes.
void TemplateParserTest::tree_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("dump");

  QTest::newRow("empty") << "" << "";
  QTest::newRow("no directive") << "<p>a & b</p>" << "Literal \"<p>a & b</p>\"\n";
  QTest::newRow("var between text")
      << "A<!--ZOB:VAR:Title-->B" << "Literal \"A\"\nInfoField Title\nLiteral \"B\"\n";
  QTest::newRow("any case") << "<!--zob:var:Title-->" << "InfoField Title\n";
  // The blank makes the word unknown, and an unknown word ends parsing of the current text without
  // an exception, so "B" is lost too.
  QTest::newRow("blank before word is unknown") << "A<!--ZOB: VAR:Title-->B" << "Literal \"A\"\n";
  QTest::newRow("var keeps brackets") << "<!--ZOB:VAR:A[B]-->" << "InfoField A[B]\n";
  // The name ends at the closing bracket: "A[B]C" becomes "A[B]", and empty brackets vanish. VAR,
  // in the row above, keeps its argument whole. LVAR yields the same kind of node as ITEM_DATA.
  QTest::newRow("item data names")
      << "<!--ZOB:ITEM_DATA:NOTE[Usage]--><!--ZOB:LVAR:NOTE[]--><!--ZOB:ITEM_DATA:A[B]C-->"
      << "ItemData NOTE[Usage]\nItemData NOTE\nItemData A[B]\n";
  QTest::newRow("loop")
      << "<!--ZOB:LOOP:CLASSES-->body<!--ZOB:ENDLOOP:CLASSES-->after"
      << "Loop CLASSES / <!--ZOB:ENDLOOP:CLASSES-->\n  Literal \"body\"\nLiteral \"after\"\n";
  QTest::newRow("end in other case")
      << "<!--ZOB:LOOP:CLASSES-->b<!--ZOB:ENDLOOP:classes-->"
      << "Loop CLASSES / <!--ZOB:ENDLOOP:classes-->\n  Literal \"b\"\n";
  // The ending tag repeats the name "Summary" but not the option "short", unlike loops and
  // conditions, whose ends repeat the whole argument.
  QTest::newRow("info note ends on its name")
      << "<!--ZOB:INFO_NOTE:Summary:short-->x<!--ZOB:END_INFO_NOTE:Summary-->"
      << "InfoNote Summary / <!--ZOB:END_INFO_NOTE:Summary-->\n  Literal \"x\"\n";
  QTest::newRow("condition with content name")
      << "<!--ZOB:IF:~INFO_FIELD[x]:Author-->a<!--ZOB:ENDIF:~INFO_FIELD[x]:Author-->"
      << "If ~INFO_FIELD[x] (Author) / <!--ZOB:ENDIF:~INFO_FIELD[x]:Author-->\n  Literal \"a\"\n";
  // Identical openings are counted while looking for an end. The first ENDIF closes the inner
  // block and the second the outer one, so "3" is a child of the outer block. Taking the first
  // ENDIF for the outer block would cut it short.
  QTest::newRow("chain of two")
      << "<!--ZOB:IF:A-->1<!--ZOB:IF:A-->2<!--ZOB:ENDIF:A-->3<!--ZOB:ENDIF:A-->"
      << "If A / <!--ZOB:ENDIF:A-->\n  Literal \"1\"\n  If A / <!--ZOB:ENDIF:A-->\n    Literal \"2\"\n"
         "  Literal \"3\"\n";
  QTest::newRow("chain of three")
      << "<!--ZOB:IF:A-->1<!--ZOB:IF:A-->2<!--ZOB:IF:A-->3<!--ZOB:ENDIF:A--><!--ZOB:ENDIF:A--><!--ZOB:ENDIF:A-->"
      << "If A / <!--ZOB:ENDIF:A-->\n  Literal \"1\"\n  If A / <!--ZOB:ENDIF:A-->\n    Literal \"2\"\n"
         "    If A / <!--ZOB:ENDIF:A-->\n      Literal \"3\"\n";
  QTest::newRow("side by side")
      << "<!--ZOB:IF:A-->1<!--ZOB:ENDIF:A-->-<!--ZOB:IF:A-->2<!--ZOB:ENDIF:A-->"
      << "If A / <!--ZOB:ENDIF:A-->\n  Literal \"1\"\nLiteral \"-\"\nIf A / <!--ZOB:ENDIF:A-->\n  Literal \"2\"\n";
  // The open count runs 1, 2, 1, 2, 1, 0, so the outer block ends at the last ENDIF and holds both
  // inner blocks.
  QTest::newRow("side by side inside an identical block")
      << "<!--ZOB:IF:A-->1<!--ZOB:IF:A-->2<!--ZOB:ENDIF:A--><!--ZOB:IF:A-->3<!--ZOB:ENDIF:A--><!--ZOB:ENDIF:A-->"
      << "If A / <!--ZOB:ENDIF:A-->\n  Literal \"1\"\n  If A / <!--ZOB:ENDIF:A-->\n    Literal \"2\"\n"
         "  If A / <!--ZOB:ENDIF:A-->\n    Literal \"3\"\n";
  QTest::newRow("different openings do not nest")
      << "<!--ZOB:IF:A-->1<!--ZOB:IF:B-->2<!--ZOB:ENDIF:B--><!--ZOB:ENDIF:A-->"
      << "If A / <!--ZOB:ENDIF:A-->\n  Literal \"1\"\n  If B / <!--ZOB:ENDIF:B-->\n    Literal \"2\"\n";
  QTest::newRow("stray end drops the rest") << "A<!--ZOB:ENDLOOP:CLASSES-->B<!--ZOB:VAR:x-->" << "Literal \"A\"\n";
  QTest::newRow("unknown word drops the rest") << "A<!--ZOB:ITEMDATA:NAME-->B" << "Literal \"A\"\n";
  // The stray end drops "b", the rest of the loop's body, but parsing goes on behind the loop's
  // own end, so "c" survives.
  QTest::newRow("stray end inside a loop ends only the loop's children")
      << "<!--ZOB:LOOP:X-->a<!--ZOB:ENDIF:Y-->b<!--ZOB:ENDLOOP:X-->c"
      << "Loop X / <!--ZOB:ENDLOOP:X-->\n  Literal \"a\"\nLiteral \"c\"\n";
  // The four layout blocks directly in the loop become properties of the loop instead of children,
  // and the ITEM_DATA tag inside the row prefix stays unparsed text. The row prefix inside the
  // condition is not directly in the loop, so it remains a RowPrefix node there. The option
  // "other" leaves no trace in the dump.
  QTest::newRow("layout blocks are literal and leave the body")
      << "<!--ZOB:LOOP:CLASSES:COLUMNS(3):STAGGER:merge:other-->"
         "<!--ZOB:StartRowPrefix:x--><tr><!--ZOB:ITEM_DATA:NAME--><!--ZOB:EndRowPrefix-->"
         "<!--ZOB:StartRowPostfix--></tr><!--ZOB:EndRowPostfix-->"
         "<!--ZOB:StartColumnPrefix--><td><!--ZOB:EndColumnPrefix-->"
         "<!--ZOB:StartColumnPostfix--><!--ZOB:EndColumnPostfix-->"
         "x<!--ZOB:IF:A--><!--ZOB:StartRowPrefix-->deep<!--ZOB:EndRowPrefix--><!--ZOB:ENDIF:A-->"
         "<!--ZOB:ENDLOOP:CLASSES:COLUMNS(3):STAGGER:merge:other-->"
      << "Loop CLASSES columns=3 stagger merge / <!--ZOB:ENDLOOP:CLASSES:COLUMNS(3):STAGGER:merge:other-->\n"
         "  row prefix \"<tr><!--ZOB:ITEM_DATA:NAME-->\"\n  row postfix \"</tr>\"\n  column prefix \"<td>\"\n"
         "  column postfix \"\"\n  Literal \"x\"\n  If A / <!--ZOB:ENDIF:A-->\n    RowPrefix \"deep\"\n";
  QTest::newRow("end marker with arguments is no end")
      << "<!--ZOB:StartRowPrefix-->a<!--ZOB:EndRowPrefix:x-->b<!--ZOB:EndRowPrefix-->c"
      << "RowPrefix \"a<!--ZOB:EndRowPrefix:x-->b\"\nLiteral \"c\"\n";
  QTest::newRow("anchor") << "<!--ZOB:ANCHOR_DESTINATION:whatever-->" << "Anchor\n";
  // Ends are matched on the text as written: an identical opening written
  // inside another tag still nests, and needs an ending of its own.
  QTest::newRow("opening written inside a tag nests")
      << "<!--ZOB:IF:A-->x<!--ZOB:VAR:q<!--ZOB:IF:A-->y<!--ZOB:ENDIF:A-->z<!--ZOB:ENDIF:A-->w"
      << "If A / <!--ZOB:ENDIF:A-->\n  Literal \"x\"\n  InfoField q<!--ZOB\n  Literal \"y\"\nLiteral \"w\"\n";
  QTest::newRow("letters outside ASCII in any case")
      << "<!--ZOB:IF:\u00c4b\u00df-->x<!--ZOB:ENDIF:\u00e4B\u00df-->y"
      << "If \u00c4b\u00df / <!--ZOB:ENDIF:\u00e4B\u00df-->\n  Literal \"x\"\nLiteral \"y\"\n";
  // The second opening is the same text as the first, so it nests although the ends carry just the
  // name. The final end, with a small "s", closes the outer note.
  QTest::newRow("identical info notes nest")
      << "<!--ZOB:INFO_NOTE:S:a-->1<!--ZOB:INFO_NOTE:S:a-->2<!--ZOB:END_INFO_NOTE:S-->3<!--ZOB:END_INFO_NOTE:s-->"
      << "InfoNote S / <!--ZOB:END_INFO_NOTE:s-->\n  Literal \"1\"\n  InfoNote S / <!--ZOB:END_INFO_NOTE:S-->\n"
         "    Literal \"2\"\n  Literal \"3\"\n";
  // Without a name the end is still written with its colon, followed by nothing. A note opened
  // with a bare colon ends the same way.
  QTest::newRow("info note without a name")
      << "<!--ZOB:INFO_NOTE-->1<!--ZOB:END_INFO_NOTE:-->2<!--ZOB:INFO_NOTE:-->3<!--ZOB:END_INFO_NOTE:-->"
      << "InfoNote  / <!--ZOB:END_INFO_NOTE:-->\n  Literal \"1\"\nLiteral \"2\"\n"
         "InfoNote  / <!--ZOB:END_INFO_NOTE:-->\n  Literal \"3\"\n";
  QTest::newRow("info note ended inside its own tag")
      << "a<!--ZOB:INFO_NOTE:S:<!--ZOB:END_INFO_NOTE:S-->b<!--ZOB:VAR:v-->"
      << "Literal \"a\"\nInfoNote S / <!--ZOB:END_INFO_NOTE:S-->\n  Literal \"b\"\n  InfoField v\n"
         "Literal \"b\"\nInfoField v\n";
  // The ENDIF inside the loop is a stray end there. It stands before the IF, so it does not count
  // against that opening, whose own ENDIF is found behind it.
  QTest::newRow("an end before an opening closes nothing of it")
      << "<!--ZOB:LOOP:L--><!--ZOB:ENDIF:A--><!--ZOB:ENDLOOP:L--><!--ZOB:IF:A-->x<!--ZOB:ENDIF:A-->"
      << "Loop L / <!--ZOB:ENDLOOP:L-->\nIf A / <!--ZOB:ENDIF:A-->\n  Literal \"x\"\n";
  // Everything after the stray ENDLOOP is dropped from the body, yet the second IF in it is
  // counted. The outer block thus ends at the last ENDIF and "4" follows it; without the count it
  // would end before "3".
  QTest::newRow("an opening in dropped text still counts")
      << "<!--ZOB:IF:A-->1<!--ZOB:ENDLOOP:X--><!--ZOB:IF:A-->2<!--ZOB:ENDIF:A-->3<!--ZOB:ENDIF:A-->4"
      << "If A / <!--ZOB:ENDIF:A-->\n  Literal \"1\"\nLiteral \"4\"\n";
  // The search for an end stays within its own block: the IF left open in the loop's dropped text
  // has no effect on the IF after the loop.
  QTest::newRow("an unclosed opening in dropped text takes no later end")
      << "<!--ZOB:LOOP:L-->a<!--ZOB:ENDIF:Z--><!--ZOB:IF:A--><!--ZOB:ENDLOOP:L--><!--ZOB:IF:A-->b<!--ZOB:ENDIF:A-->"
      << "Loop L / <!--ZOB:ENDLOOP:L-->\n  Literal \"a\"\nIf A / <!--ZOB:ENDIF:A-->\n  Literal \"b\"\n";
  // The opening tag closes at the first "-->", the one belonging to the end marker written inside
  // it, so the prefix is empty. The second end marker is then a stray end and drops "y".
  QTest::newRow("a layout end marker inside a tag")
      << "<!--ZOB:StartRowPrefix:<!--ZOB:EndRowPrefix-->x<!--ZOB:EndRowPrefix-->y"
      << "RowPrefix \"\"\nLiteral \"x\"\n";
}

void TemplateParserTest::tree() {
  QFETCH(QString, text);
  QFETCH(QString, dump);
  QCOMPARE(Dump(text), dump);
}

void TemplateParserTest::malformed_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("raised");

  QTest::newRow("no tag end") << "a<!--ZOB:VAR:x" << int(Processing);
  QTest::newRow("loop without end") << "<!--ZOB:LOOP:CLASSES-->x" << int(Processing);
  QTest::newRow("end must repeat the options")
      << "<!--ZOB:LOOP:CLASSES:COLUMNS(3)-->x<!--ZOB:ENDLOOP:CLASSES-->" << int(Processing);
  QTest::newRow("bare end is no end") << "<!--ZOB:LOOP:CLASSES-->x<!--ZOB:ENDLOOP-->" << int(Processing);
  QTest::newRow("if without argument") << "<!--ZOB:IF-->x<!--ZOB:ENDIF:-->" << int(Processing);
  QTest::newRow("info note without end") << "<!--ZOB:INFO_NOTE:A-->x" << int(Processing);
  // Two openings but one end: the count for the outer block falls from 2 to 1 and never reaches 0,
  // so no end is found.
  QTest::newRow("nested opening without its end")
      << "<!--ZOB:IF:A-->1<!--ZOB:IF:A-->2<!--ZOB:ENDIF:A-->" << int(Processing);
  QTest::newRow("var without name") << "<!--ZOB:VAR-->" << int(Processing);
  QTest::newRow("var with empty name") << "<!--ZOB:VAR:-->" << int(Processing);
  QTest::newRow("item data without name") << "<!--ZOB:ITEM_DATA:[x]-->" << int(Processing);
  QTest::newRow("open bracket") << "<!--ZOB:ITEM_DATA:NOTE[Usage-->" << int(Processing);
  QTest::newRow("open bracket in a condition") << "<!--ZOB:IF:A[-->x<!--ZOB:ENDIF:A[-->" << int(Processing);
  QTest::newRow("row prefix without end") << "<!--ZOB:StartRowPrefix-->x" << int(Processing);
  QTest::newRow("two row prefixes in one loop")
      << "<!--ZOB:LOOP:X--><!--ZOB:StartRowPrefix--><!--ZOB:EndRowPrefix-->"
         "<!--ZOB:StartRowPrefix--><!--ZOB:EndRowPrefix--><!--ZOB:ENDLOOP:X-->"
      << int(Processing);
  QTest::newRow("sub-page without end") << "<!--ZOB:NEWFILE:Class-->x" << int(Processing);
  // The set built in malformed() holds neither Folder nor one of the generic pages that could
  // stand in for it.
  QTest::newRow("sub-page without template") << "<!--ZOB:NEWFILE:Folder-->x<!--ZOB:END_NEWFILE:Folder-->"
                                             << int(MissingSubPage);
  QTest::newRow("sub-page without name") << "<!--ZOB:NEWFILE-->x<!--ZOB:END_NEWFILE:-->" << int(Processing);
  // A page named by two blanks does exist in the set, and the block is refused all the same, with
  // a different exception from that for an absent page.
  QTest::newRow("sub-page named by blanks")
      << "<!--ZOB:NEWFILE:  -->x<!--ZOB:END_NEWFILE:  -->" << int(SubPageFailed);
  // The page refers to itself as "class" in small letters, so the loop has to be recognised
  // regardless of case.
  QTest::newRow("sub-page holds itself")
      << "<!--ZOB:NEWFILE:Class-->x<!--ZOB:END_NEWFILE:Class-->" << int(Loop);
  QTest::newRow("sub-page reaches itself through another")
      << "<!--ZOB:NEWFILE:Module-->x<!--ZOB:END_NEWFILE:Module-->" << int(Loop);
  // The body of the outer block stops at ENDIF:A, and IF:B looks for its end inside that body
  // alone. The ENDIF:B further on does not help.
  QTest::newRow("an end only past the enclosing block")
      << "<!--ZOB:IF:A--><!--ZOB:IF:B--><!--ZOB:ENDIF:A--><!--ZOB:ENDIF:B-->" << int(Processing);
  QTest::newRow("a layout end only past the enclosing block")
      << "<!--ZOB:IF:A--><!--ZOB:StartRowPrefix-->x<!--ZOB:ENDIF:A--><!--ZOB:EndRowPrefix-->" << int(Processing);
  // Within the body the VAR tag has no "-->"; the next one belongs to the outer block's ending tag
  // and is out of reach.
  QTest::newRow("a tag running past the block's end")
      << "<!--ZOB:IF:A-->x<!--ZOB:VAR:y<!--ZOB:ENDIF:A-->" << int(Processing);
  // The two openings are different texts and so are not counted together. The outer note takes the
  // first end, which leaves the inner opening without one in its body.
  QTest::newRow("info notes without a name and with an empty one do not nest")
      << "<!--ZOB:INFO_NOTE-->1<!--ZOB:INFO_NOTE:-->2<!--ZOB:END_INFO_NOTE:-->3<!--ZOB:END_INFO_NOTE:-->"
      << int(Processing);
  QTest::newRow("info notes of one name with other options do not nest")
      << "<!--ZOB:INFO_NOTE:S:a-->1<!--ZOB:INFO_NOTE:S:b-->2<!--ZOB:END_INFO_NOTE:S-->3<!--ZOB:END_INFO_NOTE:S-->"
      << int(Processing);
  // Holder is parsed by the first block and taken again inside the display
  // name of a Property block, where its own Property block would open the
  // page being built.
  QTest::newRow("a parsed sub-page taken again where it reaches itself")
      << "<!--ZOB:NEWFILE:Holder-->h<!--ZOB:END_NEWFILE:Holder-->"
         "<!--ZOB:NEWFILE:Property--><!--ZOB:NEWFILE:Holder-->h<!--ZOB:END_NEWFILE:Holder-->"
         "<!--ZOB:END_NEWFILE:Property-->"
      << int(Loop);
  QTest::newRow("a sub-page reaching itself from a display name")
      << "<!--ZOB:NEWFILE:Property--><!--ZOB:NEWFILE:Holder-->h<!--ZOB:END_NEWFILE:Holder-->"
         "<!--ZOB:END_NEWFILE:Property-->"
      << int(Loop);
  // Using a page twice is no loop. What counts is whether the page is still being built when it is
  // named again.
  QTest::newRow("a parsed sub-page taken again")
      << "<!--ZOB:NEWFILE:Holder-->h<!--ZOB:END_NEWFILE:Holder-->"
         "<!--ZOB:NEWFILE:Holder-->i<!--ZOB:END_NEWFILE:Holder-->"
      << int(None);
  QTest::newRow("two sub-page blocks side by side")
      << "<!--ZOB:NEWFILE:Property-->x<!--ZOB:END_NEWFILE:Property-->"
         "<!--ZOB:NEWFILE:Property-->y<!--ZOB:END_NEWFILE:Property-->"
      << int(None);
}

void TemplateParserTest::malformed() {
  QFETCH(QString, text);
  QFETCH(int, raised);
  // Class holds itself; Module and Method reach each other.
  const auto set = SetWithPages({{"Class", "<!--ZOB:newfile:class-->n<!--ZOB:END_NEWFILE:class-->"},
                                 {"Module", "<!--ZOB:NEWFILE:Method-->m<!--ZOB:END_NEWFILE:Method-->"},
                                 {"Method", "<!--ZOB:NEWFILE:Module-->m<!--ZOB:END_NEWFILE:Module-->"},
                                 {"Property", "page"},
                                 {"Holder", "<!--ZOB:NEWFILE:Property-->p<!--ZOB:END_NEWFILE:Property-->"},
                                 {"  ", "blank"}});
  QCOMPARE(int(ParseOutcome(text, set.get())), raised);
}

void TemplateParserTest::tagTextsAndTheTextAfter() {
  PageStack stack;
  // The "-->" after the loop's ending tag is ordinary text: the ending tag takes its own "-->" and
  // nothing more, so the literal that follows is "-->c".
  TemplateNode root(QStringLiteral("<!--ZOB:LOOP:A-->b<!--ZOB:ENDLOOP:A-->-->c<!--ZOB:VAR:x-->"), nullptr,
                    QString(), stack);
  QCOMPARE(root.Subnodes().size(), size_t(3));
  QCOMPARE(root.Subnodes()[0]->GetStartingTagText(), QStringLiteral("<!--ZOB:LOOP:A-->"));
  QCOMPARE(root.Subnodes()[0]->GetEndingTagText(), QStringLiteral("<!--ZOB:ENDLOOP:A-->"));
  QCOMPARE(DumpTree(*root.Subnodes()[1]), QStringLiteral("Literal \"-->c\"\n"));
  QCOMPARE(root.Subnodes()[2]->GetStartingTagText(), QStringLiteral("<!--ZOB:VAR:x-->"));
  QCOMPARE(root.Subnodes()[2]->GetEndingTagText(), QString());
}

void TemplateParserTest::pageStackIsRestored() {
  const auto set = SetWithPages({{"Class", "<!--ZOB:NEWFILE:Method-->m<!--ZOB:END_NEWFILE:Method-->"},
                                 {"Method", "method page"}});
  // Starting with an entry shows that parsing takes off just the pages it put on, rather than
  // clearing the stack.
  PageStack stack{QStringLiteral("outer")};
  TemplateNode root;
  root.ParseRoot(QStringLiteral("<!--ZOB:NEWFILE:Class-->c<!--ZOB:END_NEWFILE:Class-->"), set.get(), QString(),
                 stack);
  QCOMPARE(stack, PageStack{QStringLiteral("outer")});
  // The text between the NEWFILE tags, "c", comes first as the display name; the tree of the
  // sub-page's own template follows under "page:".
  QCOMPARE(DumpChildren(root, 0), QStringLiteral("NewFile Class\n  Literal \"c\"\n  page:\n"
                                                 "    NewFile Method\n      Literal \"m\"\n      page:\n"
                                                 "        Literal \"method page\"\n"));
  // A NEWFILE block echoes no ending tag.
  QCOMPARE(root.Subnodes()[0]->GetEndingTagText(), QString());
}

void TemplateParserTest::subPageFallsBackToGenericName() {
  const auto set = SetWithPages({{"SubElement", "sub"}, {"element", "el"}, {"Folder", "f"}});
  // A page without a template of its own uses a generic one: Method goes to SubElement and
  // webContainer to Element. The set stores "element", but the generic name is returned in its own
  // spelling. Where no generic page applies or there is no set, the result is empty.
  QCOMPARE(NewFileNode::GetBestPageName(QStringLiteral("Method"), set.get()), QStringLiteral("SubElement"));
  QCOMPARE(NewFileNode::GetBestPageName(QStringLiteral("webContainer"), set.get()), QStringLiteral("Element"));
  QCOMPARE(NewFileNode::GetBestPageName(QStringLiteral("Folder"), set.get()), QStringLiteral("Folder"));
  QCOMPARE(NewFileNode::GetBestPageName(QStringLiteral("Other"), set.get()), QString());
  QCOMPARE(NewFileNode::GetBestPageName(QStringLiteral("Class"), nullptr), QString());
  const auto bare = SetWithPages({});
  QCOMPARE(NewFileNode::GetBestPageName(QStringLiteral("Method"), bare.get()), QString());
}

void TemplateParserTest::columns_data() {
  QTest::addColumn<QString>("options");
  QTest::addColumn<qint64>("columns");

  QTest::newRow("none") << "" << qint64(1);
  QTest::newRow("3") << ":COLUMNS(3)" << qint64(3);
  QTest::newRow("lower case") << ":columns(4)" << qint64(4);
  // Counts below 1 become 1, as do an empty or unreadable value and an option without its closing
  // parenthesis.
  QTest::newRow("0") << ":COLUMNS(0)" << qint64(1);
  QTest::newRow("-2") << ":COLUMNS(-2)" << qint64(1);
  QTest::newRow("empty") << ":COLUMNS()" << qint64(1);
  QTest::newRow("abc") << ":COLUMNS(abc)" << qint64(1);
  // The number at the start is read and its fraction cut off, so 2.9 gives 2 and "5x" gives 5. A
  // leading blank means there is no number at the start.
  QTest::newRow("2.9") << ":COLUMNS(2.9)" << qint64(2);
  QTest::newRow("leading number") << ":COLUMNS(5x)" << qint64(5);
  QTest::newRow("blank first") << ":COLUMNS( 5)" << qint64(1);
  QTest::newRow("last wins") << ":COLUMNS(2):COLUMNS(4)" << qint64(4);
  // The last option replaces the earlier one even when its own value has to be raised: 0 becomes
  // 1, and the 4 is forgotten.
  QTest::newRow("last wins, also when smaller") << ":COLUMNS(4):COLUMNS(0)" << qint64(1);
  QTest::newRow("no closing parenthesis") << ":COLUMNS(3" << qint64(1);
  QTest::newRow("1000") << ":COLUMNS(1000)" << qint64(1000);
  QTest::newRow("above 1000") << ":COLUMNS(1001)" << qint64(1000);
  // Numbers too big for a 64-bit integer or even for a double end at the limit of 1000 instead of
  // wrapping round or counting as unreadable.
  QTest::newRow("beyond 64 bits") << ":COLUMNS(100000000000000000000000)" << qint64(1000);
  QTest::newRow("beyond double") << ":COLUMNS(1e400)" << qint64(1000);
}

void TemplateParserTest::columns() {
  QFETCH(QString, options);
  QFETCH(qint64, columns);
  PageStack stack;
  // arg() replaces both places marked %1, so the ending tag repeats the options, without which the
  // loop would have no end.
  TemplateNode root(QStringLiteral("<!--ZOB:LOOP:X%1-->b<!--ZOB:ENDLOOP:X%1-->").arg(options), nullptr, QString(),
                    stack);
  const auto* loop = dynamic_cast<const LoopNode*>(root.Subnodes().at(0).get());
  QVERIFY(loop);
  QCOMPARE(loop->NumColumns(), columns);
}

void TemplateParserTest::staggeredOrder_data() {
  QTest::addColumn<qint64>("items");
  QTest::addColumn<qint64>("columnCount");
  QTest::addColumn<QList<qint64>>("order");

  // Items run down the columns but are listed row by row, with the first columns taking the extra
  // items. Seven in three columns gives 1 2 3, 4 5 and 6 7, read across as 1, 4, 6, then 2, 5, 7,
  // then 3.
  QTest::newRow("7 in 3") << qint64(7) << qint64(3) << QList<qint64>{1, 4, 6, 2, 5, 7, 3};
  QTest::newRow("10 in 4") << qint64(10) << qint64(4) << QList<qint64>{1, 4, 7, 9, 2, 5, 8, 10, 3, 6};
  QTest::newRow("5 in 3") << qint64(5) << qint64(3) << QList<qint64>{1, 3, 5, 2, 4};
  QTest::newRow("2 in 3") << qint64(2) << qint64(3) << QList<qint64>{1, 2};
  QTest::newRow("6 in 3") << qint64(6) << qint64(3) << QList<qint64>{1, 3, 5, 2, 4, 6};
  QTest::newRow("none") << qint64(0) << qint64(3) << QList<qint64>{};
}

void TemplateParserTest::staggeredOrder() {
  QFETCH(qint64, items);
  QFETCH(qint64, columnCount);
  QFETCH(QList<qint64>, order);
  QCOMPARE(LoopNode::BuildStaggeredItemOrder(items, columnCount), order);
}

void TemplateParserTest::testWalk() {
  PageStack stack;
  TemplateNode root(QStringLiteral("A<!--ZOB:ITEM_DATA:NAME[x]-->B<!--ZOB:VAR:v-->"
                                   "<!--ZOB:LOOP:L-->1<!--ZOB:IF:c-->2<!--ZOB:ENDIF:c--><!--ZOB:ENDLOOP:L-->"
                                   "<!--ZOB:INFO_NOTE:n-->hidden<!--ZOB:END_INFO_NOTE:n-->"),
                    nullptr, QString(), stack);
  // The item name appears without its bracket part, blocks are framed by start and end words, and
  // an info note gives its name but not its contents, so "hidden" is missing.
  QCOMPARE(root.TestWalk(), QStringLiteral("ANAMEBVar:vLoopStart:L1ConditionalStart:c2ConditionalEnd:cLoopEnd:L"
                                           "INFO_NOTE:n"));
}

// Every NEWFILE block naming one sub-page template holds the same parsed
// tree, fallbacks included, however often and deep it is named.
void TemplateParserTest::subPagesAreParsedOnce() {
  // Class and Module have no page of their own and fall back to Element; Method and Property fall
  // back to SubElement. This way the test also covers sharing between different names.
  const auto set = SetWithPages({{"Element", "<!--ZOB:NEWFILE:Method-->m<!--ZOB:END_NEWFILE:Method-->"},
                                 {"SubElement", "sub <!--ZOB:VAR:x-->"}});
  PageStack stack;
  TemplateNode root(QStringLiteral("<!--ZOB:NEWFILE:Class-->c<!--ZOB:END_NEWFILE:Class-->"
                                   "<!--ZOB:IF:A--><!--ZOB:NEWFILE:Module-->m<!--ZOB:END_NEWFILE:Module-->"
                                   "<!--ZOB:ENDIF:A-->"
                                   "<!--ZOB:NEWFILE:Property-->p<!--ZOB:END_NEWFILE:Property-->"),
                    set.get(), QString(), stack);
  const auto* classPage = dynamic_cast<const NewFileNode*>(root.Subnodes().at(0).get());
  const auto* modulePage = dynamic_cast<const NewFileNode*>(root.Subnodes().at(1)->Subnodes().at(0).get());
  const auto* propertyPage = dynamic_cast<const NewFileNode*>(root.Subnodes().at(2).get());
  QVERIFY(classPage && modulePage && propertyPage);
  // Compares the Contents() pointers, so two equal but separately parsed trees would fail here.
  QCOMPARE(classPage->Contents(), modulePage->Contents());
  const auto* methodPage = dynamic_cast<const NewFileNode*>(classPage->Contents()->Subnodes().at(0).get());
  QVERIFY(methodPage);
  QCOMPARE(methodPage->Contents(), propertyPage->Contents());
  QCOMPARE(DumpChildren(*propertyPage->Contents(), 0), QStringLiteral("Literal \"sub \"\nInfoField x\n"));
  QVERIFY(stack.isEmpty());
}

// Blocks nest up to 1000 deep, a sub-page counting as one level wherever
// it is parsed or taken again; deeper is refused with a message rather than
// parsed on an ever deeper stack.
void TemplateParserTest::nestingLimit_data() {
  QTest::addColumn<int>("outer");
  // Number of blocks nested inside the sub-page; -1 means that the text names no sub-page.
  QTest::addColumn<int>("page");
  QTest::addColumn<bool>("pageParsedFirst");
  QTest::addColumn<bool>("refused");

  QTest::newRow("1000 blocks") << 1000 << -1 << false << false;
  QTest::newRow("1001 blocks") << 1001 << -1 << false << true;
  // 500 blocks outside, one level for the sub-page and 499 inside make exactly 1000. One more
  // block inside, as in the next row, makes 1001 and is refused.
  QTest::newRow("deep enough with the sub-page") << 500 << 499 << false << false;
  QTest::newRow("too deep with the sub-page") << 500 << 500 << false << true;
  QTest::newRow("deep enough where a parsed sub-page is taken") << 500 << 499 << true << false;
  QTest::newRow("too deep where a parsed sub-page is taken") << 500 << 500 << true << true;
}

void TemplateParserTest::nestingLimit() {
  QFETCH(int, outer);
  QFETCH(int, page);
  QFETCH(bool, pageParsedFirst);
  QFETCH(bool, refused);
  const QString deep = QStringLiteral("<!--ZOB:NEWFILE:Deep-->d<!--ZOB:END_NEWFILE:Deep-->");
  const auto set = SetWithPages({{"Deep", Nested(page, QStringLiteral("x")).toUtf8()}});
  // With pageParsedFirst the sub-page is first parsed at the top, where even 1 + 500 levels are
  // allowed. The block inside the nesting then takes the parsed tree, whose depth must still be
  // added to the 500 levels around it.
  const QString text = (pageParsedFirst ? deep : QString()) + Nested(outer, page < 0 ? QStringLiteral("x") : deep);
  QString message;
  try {
    PageStack stack;
    TemplateNode root(text, set.get(), QStringLiteral("style"), stack);
  } catch (const TemplateProcessingException& e) {
    message = e.Message();
  }
  // The message stays empty when nothing is thrown, so this one comparison covers both the
  // accepted and the refused rows.
  QCOMPARE(message, refused ? QStringLiteral("The template nests its blocks more than 1000 deep.") : QString());
}

ZOB_REGISTER_TEST(TemplateParserTest)
#include "tst_TemplateParser.moc"
