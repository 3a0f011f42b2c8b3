/*
 * Checks how a loop lays out its items in rows and columns, what it does to the TYPE_LINK entry,
 * how MERGE groups members, and where a loop writes nothing. LayoutLoop and AddClasses supply a
 * template with visible row and cell marks and a given number of classes, so that a page such as
 * "[(C1)(C2*)]" shows the layout directly. Each test renders with its own contents and entries.
 */
#include "LoopTestItems.h"
#include "PagesTestDoubles.h"
#include "TemplateRunSupport.h"
#include "support/TestRegistry.h"

#include <QtTest>

namespace {

// Row prefix "[", row postfix "]", cells "(" ... ")"; the body is the name,
// with "*" on pass 2 so the visiting order shows.
QString LayoutLoop(const QString& options) {
  // Used for both tags, so the ending tag repeats the options: ":COLUMNS(3)" gives
  // LOOP:CLASSES:COLUMNS(3) and ENDLOOP:CLASSES:COLUMNS(3).
  const QString head = "LOOP:CLASSES" + options;
  return "<!--ZOB:" + head +
         "--><!--ZOB:StartRowPrefix-->[<!--ZOB:EndRowPrefix--><!--ZOB:StartRowPostfix-->]<!--ZOB:EndRowPostfix-->"
         "<!--ZOB:StartColumnPrefix-->(<!--ZOB:EndColumnPrefix--><!--ZOB:StartColumnPostfix-->)"
         "<!--ZOB:EndColumnPostfix--><!--ZOB:ITEM_DATA:NAME--><!--ZOB:IF:LOOPPASS=2-->*"
         "<!--ZOB:ENDIF:LOOPPASS=2--><!--ZOB:END" +
         head + "-->";
}

// Names the classes C1, C2 and so on. Just the first has a superclass, which
// elementTypeLinkRestored relies on; a count of 0 adds nothing.
void AddClasses(StubSourceContents& contents, int count) {
  for (int i = 1; i <= count; ++i)
    contents.AddElement(std::make_shared<LoopClass>(i, "C" + QString::number(i), i == 1 ? "Shape" : ""), false);
}

}  // namespace

class LoopLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void rowsAndColumns_data();
  void rowsAndColumns();
  void elementTypeLinkRestored();
  void mergeGroupsMembersByName();
  void loopsOutOfPlaceGiveNothing_data();
  void loopsOutOfPlaceGiveNothing();
};

// The star marks the second item visited, which is not always the second class.
void LoopLayoutTest::rowsAndColumns_data() {
  QTest::addColumn<QString>("options");
  QTest::addColumn<int>("classes");
  QTest::addColumn<QString>("page");

  // The seventh item opens a third row, which is filled up with two empty cells.
  QTest::newRow("7 in 3 columns") << ":COLUMNS(3)" << 7 << "[(C1)(C2*)(C3)][(C4)(C5)(C6)][(C7)()()]";
  // The items run down the columns: the first takes C1 to C3, the second C4 and C5, the third C6
  // and C7. Rows are still written from left to right, so C4 is visited second and gets the star.
  QTest::newRow("7 in 3, staggered") << ":COLUMNS(3):STAGGER" << 7 << "[(C1)(C4*)(C6)][(C2)(C5)(C7)][(C3)()()]";
  // A full last row is closed without any filling.
  QTest::newRow("6 in 3: no empty cells") << ":COLUMNS(3)" << 6 << "[(C1)(C2*)(C3)][(C4)(C5)(C6)]";
  // The row prefix is written before the first item is asked for, while the postfix needs a row
  // that was filled.
  QTest::newRow("none: the row prefix alone") << ":COLUMNS(3)" << 0 << "[";
  QTest::newRow("one column by default") << "" << 3 << "[(C1)][(C2*)][(C3)]";
  // With a single column, running down it is the same as the plain order.
  QTest::newRow("stagger in one column") << ":STAGGER" << 3 << "[(C1)][(C2*)][(C3)]";
  // Neither option changes anything for classes, and the unknown one does not stop the loop.
  QTest::newRow("merge and unknown options at source level") << ":MERGE:SORTED" << 2 << "[(C1)][(C2*)]";
  // Each of the first two columns holds one item, and the other two cells stay empty. The option
  // is recognised in lower case.
  QTest::newRow("more columns than items") << ":columns(4):STAGGER" << 2 << "[(C1)(C2*)()()]";
}

void LoopLayoutTest::rowsAndColumns() {
  QFETCH(QString, options);
  QFETCH(int, classes);
  QFETCH(QString, page);
  StubSourceContents contents;
  AddClasses(contents, classes);
  ItemInfo info;
  StandInBuild build;
  QCOMPARE(Parse(LayoutLoop(options))->ProcessSubnodes(nullptr, &contents, 0, info, nullptr, build), page);
}

// Each class's pass sees the link of its superclass ("Object" without
// one); afterwards the entry is as it was before the loop.
void LoopLayoutTest::elementTypeLinkRestored() {
  StubSourceContents contents;
  // C1 extends Shape and C2 has no superclass, which gives one pass of each kind.
  AddClasses(contents, 2);
  StandInBuild build;
  build.links.insert("Shape", "L-Shape");
  build.links.insert("Object", "L-Object");
  const auto root = Parse("<!--ZOB:LOOP:classes-->{<!--ZOB:ITEM_DATA:TYPE_LINK-->}<!--ZOB:ENDLOOP:classes-->");

  ItemInfo info;
  QCOMPARE(root->ProcessSubnodes(nullptr, &contents, 0, info, nullptr, build), QString("{L-Shape}{L-Object}"));
  // There was no entry before the loop, so there must be none after it, not even an empty one.
  QVERIFY(!info.hasKey("TYPE_LINK"));
  // The second run starts with an entry, which has to come back with its old value.
  info.insert("TYPE_LINK", "kept");
  root->ProcessSubnodes(nullptr, &contents, 0, info, nullptr, build);
  QCOMPARE(info.value("TYPE_LINK"), QString("kept"));
}

// One merged item per name (case ignored) at its first member, holding
// every member of the name; the merged item leaves TYPE_LINK alone, and a
// loop of the same kind inside it runs over the overloads, setting it for
// each member.
void LoopLayoutTest::mergeGroupsMembersByName() {
  // "B" and "b" differ only in case and form one group, so four methods make three merged items.
  auto element = std::make_shared<LoopClass>(1, "Host");
  element->AddSubElement(std::make_shared<LoopMethod>(11, "A", "Integer", "Host"), false);
  element->AddSubElement(std::make_shared<LoopMethod>(12, "B", "String", "Host"), false);
  // Its empty type gives the empty parentheses in the expected page.
  element->AddSubElement(std::make_shared<LoopMethod>(13, "b", "", "Host"), false);
  element->AddSubElement(std::make_shared<LoopMethod>(14, "C", "Double", "Host"), false);
  StandInBuild build;
  build.links.insert("Integer", "L-Integer");
  build.links.insert("String", "L-String");
  build.links.insert("Double", "L-Double");
  StubSourceContents contents;
  ItemInfo info;
  // Shows inside the merged items, as they set no link themselves.
  info.insert("TYPE_LINK", "outer");

  // Only the row prefix is given, so each "|" in the page marks the start of a row. The inner loop
  // has no MERGE and therefore visits the members of the group one by one.
  const auto merged = Parse(
      "<!--ZOB:LOOP:METHODS:MERGE:COLUMNS(2)--><!--ZOB:StartRowPrefix-->|<!--ZOB:EndRowPrefix-->"
      "{<!--ZOB:ITEM_DATA:FULLNAME-->:<!--ZOB:ITEM_DATA:TYPE_LINK-->:"
      "<!--ZOB:LOOP:METHODS-->(<!--ZOB:ITEM_DATA:TYPE_LINK-->)<!--ZOB:ENDLOOP:METHODS-->}"
      "<!--ZOB:ENDLOOP:METHODS:MERGE:COLUMNS(2)-->");
  // Three items in two columns make two rows: Host.A and Host.B in the first, Host.C in the
  // second. The group of B is named after its first member and lists both links, "(L-String)" and
  // "()".
  QCOMPARE(merged->ProcessSubnodes(element.get(), &contents, 0, info, nullptr, build),
           QString("|{Host.A:outer:(L-Integer)}{Host.B:outer:(L-String)()}|{Host.C:outer:(L-Double)}"));
  QCOMPARE(info.value("TYPE_LINK"), QString("outer"));

  // Without MERGE every member is an item of its own with its type's link;
  // an empty type sets the empty link.
  const auto plain = Parse("<!--ZOB:LOOP:METHODS-->[<!--ZOB:ITEM_DATA:NAME-->=<!--ZOB:ITEM_DATA:TYPE_LINK-->]"
                           "<!--ZOB:ENDLOOP:METHODS-->");
  QCOMPARE(plain->ProcessSubnodes(element.get(), &contents, 0, info, nullptr, build),
           QString("[A=L-Integer][B=L-String][b=][C=L-Double]"));
  QCOMPARE(info.value("TYPE_LINK"), QString("outer"));
}

// Each row pairs a loop with an item that cannot supply it, or gives a name that no loop has.
void LoopLayoutTest::loopsOutOfPlaceGiveNothing_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<QString>("loop");
  QTest::newRow("classes on an element") << "element" << "CLASSES";
  QTest::newRow("methods at source level") << "none" << "METHODS";
  QTest::newRow("methods on a member") << "member" << "METHODS";
  QTest::newRow("instances on a method") << "member" << "INSTANCES";
  QTest::newRow("values on a method") << "member" << "VALUES";
  QTest::newRow("aggregates on a class") << "element" << "AGGREGATES";
  QTest::newRow("shared note lines on a class") << "element" << "SHARED_NOTE_PART_LINES";
  QTest::newRow("unknown name") << "element" << "SORTED";
}

// The template has a row prefix because a loop in its proper place writes it even for no items. An
// empty page therefore shows that the loop did not run at all, not merely that it found nothing.
void LoopLayoutTest::loopsOutOfPlaceGiveNothing() {
  QFETCH(QString, item);
  QFETCH(QString, loop);
  StubSourceContents contents;
  // With classes in the contents, the empty result for CLASSES on an element cannot come from a
  // lack of them.
  AddClasses(contents, 2);
  auto element = std::make_shared<LoopClass>(1, "Host");
  element->AddSubElement(std::make_shared<LoopMethod>(11, "A", "Integer", "Host"), false);
  // Members are counted from 1, so this takes the method added above; "none" leaves the item null.
  const rbCore* current = item == "element" ? static_cast<const rbCore*>(element.get())
                          : item == "member" ? element->GetSubElement(MemberType::Method, 1).get()
                                             : nullptr;
  const auto root = Parse("<!--ZOB:LOOP:" + loop +
                          "--><!--ZOB:StartRowPrefix-->[<!--ZOB:EndRowPrefix-->x<!--ZOB:ENDLOOP:" + loop + "-->");
  ItemInfo info;
  StandInBuild build;
  QCOMPARE(root->ProcessSubnodes(current, &contents, 0, info, nullptr, build), QString());
}

ZOB_REGISTER_TEST(LoopLayoutTest)
#include "tst_LoopLayout.moc"
