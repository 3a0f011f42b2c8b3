/*
 * Checks how one manifest line is split into its fields, how ids are read from text, and how a
 * container id is turned into a dotted namespace. The first two are driven by tables of rows. For
 * the namespaces, hierarchyOf turns lines into a dictionary keyed by object id, and GetAncestors
 * follows the container ids upwards through it, starting with the container it is given. Modules
 * add their names, other items are passed through, and a circle throws.
 */
#include "support/TestRegistry.h"

#include "projectreader/xojoProjectExceptions.h"
#include "projectreader/xojoProjectItemHierarchyDictionary.h"
#include "projectreader/xojoProjectLineItem.h"

#include <QtTest>

using namespace kova_XojoProjectProcessing;
using Exceptions::xojoProjectLineItemParsingException;

// Manifest lines and the namespaces computed from their container ids.
class LineItemTest : public QObject {
  Q_OBJECT

 private slots:
  void parse_data();
  void parse();
  void objectIDs_data();
  void objectIDs();
  void ancestors_data();
  void ancestors();
  void ancestorsRaiseOnACircle();
  void keptNamespacesAnswerAsTheWalk();
};

void LineItemTest::parse_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<bool>("raises");
  QTest::addColumn<QString>("type");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("path");
  QTest::addColumn<qint64>("objID");
  QTest::addColumn<qint64>("containerID");

  QTest::newRow("item") << "Class=App;App.xojo_code;&h10;&h0;false" << false << "Class" << "App"
                        << "App.xojo_code" << qint64(16) << qint64(0);
  // Each part is trimmed, and an id may be written in hex or decimal: &h10 and 16 are the same id.
  QTest::newRow("blanks around every part") << "  Class  =  App ;  App.xojo_code ; &h10 ; 16 " << false << "Class"
                                            << "App" << "App.xojo_code" << qint64(16) << qint64(16);
  QTest::newRow("later = belong to the rest") << "Class=A=B;p;1;2" << false << "Class" << "A=B" << "p" << qint64(1)
                                              << qint64(2);
  // Without a semicolon the line is a setting: the type is kept, and Desktop does not become the
  // name.
  QTest::newRow("setting line") << "Type=Desktop" << false << "Type" << "" << "" << qint64(0) << qint64(0);
  QTest::newRow("no equals sign") << "just text; a; b; c" << false << "" << "" << "" << qint64(0) << qint64(0);
  QTest::newRow("begins with =") << "=x" << true << "" << "" << "" << qint64(0) << qint64(0);
  QTest::newRow("only blanks before =") << "   =x;a;b;c" << true << "" << "" << "" << qint64(0) << qint64(0);
  // An item line needs three fields after the name: path, id and container id. This one lacks the
  // last.
  QTest::newRow("two fields") << "Class=App;App.xojo_code;&h10" << true << "" << "" << "" << qint64(0) << qint64(0);
  QTest::newRow("nothing after the name") << "Class=App;" << true << "" << "" << "" << qint64(0) << qint64(0);
  // AppIcon lines are exempt from the field count, in any case of letters. The name is kept, but
  // the path stays empty even though one is given.
  QTest::newRow("AppIcon with fewer fields") << "APPicon=App;icon.png" << false << "APPicon" << "App" << ""
                                             << qint64(0) << qint64(0);
  QTest::newRow("empty name, three fields") << "Class=;p;1;2" << false << "Class" << "" << "p" << qint64(1)
                                            << qint64(2);
  QTest::newRow("empty name, two fields") << "Class=;p;1" << true << "" << "" << "" << qint64(0) << qint64(0);
}

void LineItemTest::parse() {
  QFETCH(QString, line);
  QFETCH(bool, raises);
  // The constructor does the parsing, so a line that raises leaves no object whose fields could be
  // compared.
  if (raises) {
    QVERIFY_THROWS_EXCEPTION(xojoProjectLineItemParsingException, xojoProjectLineItem{line});
    return;
  }
  const xojoProjectLineItem item(line);
  QTEST(item.Type(), "type");
  QTEST(item.Name(), "name");
  QTEST(item.Path(), "path");
  QTEST(item.ObjID(), "objID");
  QTEST(item.ObjContainerID(), "containerID");
}

void LineItemTest::objectIDs_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<qint64>("id");
  QTest::newRow("short hex") << "&h10" << qint64(16);
  QTest::newRow("decimal") << "16" << qint64(16);
  QTest::newRow("padded hex") << "&h0000000000000010" << qint64(16);
  QTest::newRow("upper-case hex") << "&HfF" << qint64(255);
  // Sixteen hex digits fill the 64 bits, which are read as a signed number: all ones is -1.
  QTest::newRow("all bits set") << "&hFFFFFFFFFFFFFFFF" << qint64(-1);
  // This is 2^53 + 1, which a double cannot hold; going through one would give 9007199254740992.
  QTest::newRow("large decimal keeps every digit") << "9007199254740993" << qint64(9007199254740993LL);
  QTest::newRow("negative") << "-5" << qint64(-5);
  QTest::newRow("number then text") << "12abc" << qint64(12);
  QTest::newRow("text") << "abc" << qint64(0);
  QTest::newRow("empty") << "" << qint64(0);
  QTest::newRow("hex without digits") << "&h" << qint64(0);
  // Out of range: the nearest 64-bit value, not the low bits or a wrapped cast.
  QTest::newRow("hex of 17 digits") << "&h10000000000000000" << std::numeric_limits<qint64>::max();
  // Leading zeros do not count towards the size, so these 17 digits still fit in 64 bits and are
  // not limited to the maximum.
  QTest::newRow("hex of 17 digits, leading zero") << "&h0FFFFFFFFFFFFFFFF" << qint64(-1);
  QTest::newRow("decimal past the range") << "99999999999999999999" << std::numeric_limits<qint64>::max();
  QTest::newRow("exponent past the range") << "-1e30" << std::numeric_limits<qint64>::min();
  // The largest double below 2^63 is 2^63 - 1024. It is in range, so it is converted exactly and
  // not moved to the maximum.
  QTest::newRow("just below 2^63") << "9.2233720368547748e18" << qint64(9223372036854774784LL);
}

void LineItemTest::objectIDs() {
  QFETCH(QString, field);
  QTEST(xojoProjectLineItem::ParseObjectID(field), "id");
}

namespace {

xojoProjectItemHierarchyDictionary hierarchyOf(std::initializer_list<const char*> lines) {
  xojoProjectItemHierarchyDictionary hierarchy;
  for (const char* line : lines) {
    auto item = std::make_shared<const xojoProjectLineItem>(QString::fromUtf8(line));
    // Insert replaces an entry that has the same id, so the check is what lets the first line of a
    // duplicated id win.
    if (!hierarchy.HasKey(item->ObjID())) hierarchy.Insert(item->ObjID(), item);
  }
  return hierarchy;
}

}  // namespace

void LineItemTest::ancestors_data() {
  QTest::addColumn<qint64>("containerID");
  QTest::addColumn<QString>("nameSpace");
  QTest::newRow("top level") << qint64(0) << "";
  QTest::newRow("in a top-level module") << qint64(1) << "A";
  // Holder (4) is a class and Folder (2) a folder. The walk 4, 3, 2, 1 meets the modules B and A,
  // and the outermost name is put first.
  QTest::newRow("through a folder and a class") << qint64(4) << "A.B";
  QTest::newRow("three modules") << qint64(5) << "A.B.C";
  QTest::newRow("an id no line declared") << qint64(99) << "";
  QTest::newRow("the first line of a duplicated id") << qint64(6) << "First";
}

void LineItemTest::ancestors() {
  // A (module) > Folder (2) > B (module, 3) > Holder (class, 4) > C (module, 5)
  const auto hierarchy = hierarchyOf({"Module=A;A.xojo_code;1;0", "Folder=Folder;Folder;2;1",
                                      "Module=B;B.xojo_code;3;2", "Class=Holder;Holder.xojo_code;4;3",
                                      "Module=C;C.xojo_code;5;4", "Module=First;First.xojo_code;6;0",
                                      "Module=Second;Second.xojo_code;6;0"});
  QFETCH(qint64, containerID);
  QTEST(hierarchy.GetAncestors(containerID, "."), "nameSpace");
}

void LineItemTest::ancestorsRaiseOnACircle() {
  const auto itself = hierarchyOf({"Module=Loop;Loop.xojo_code;7;7"});
  QVERIFY_THROWS_EXCEPTION(HierarchyLoopException, itself.GetAncestors(7, "."));
  // The folder adds no name to a namespace but is still a link of the circle: 1 leads to 2 and 2
  // back to 1.
  const auto eachOther = hierarchyOf({"Module=A;A.xojo_code;1;2", "Folder=F;F;2;1"});
  QVERIFY_THROWS_EXCEPTION(HierarchyLoopException, eachOther.GetAncestors(1, "."));
}

// Each container's namespace is kept once worked out: asked in any order,
// with either separator, after a change or beside a circle, the answers are
// those of the walk.
void LineItemTest::keptNamespacesAnswerAsTheWalk() {
  auto hierarchy = hierarchyOf({"Module=A;A.xojo_code;1;0", "Folder=Folder;Folder;2;1", "Module=B;B.xojo_code;3;2",
                                "Class=Holder;Holder.xojo_code;4;3", "Module=C;C.xojo_code;5;4",
                                "Module=Loop;Loop.xojo_code;8;9", "Folder=Back;Back;9;8"});
  // The deepest container is asked first, so the later questions about 1 and 4 concern containers
  // this walk has already passed.
  QCOMPARE(hierarchy.GetAncestors(5, "."), QString("A.B.C"));
  QCOMPARE(hierarchy.GetAncestors(1, "."), QString("A"));
  QCOMPARE(hierarchy.GetAncestors(4, "."), QString("A.B"));
  // A namespace kept with dots must not answer for another separator, nor may this answer replace
  // the dotted one asked for next.
  QCOMPARE(hierarchy.GetAncestors(5, "::"), QString("A::B::C"));
  QCOMPARE(hierarchy.GetAncestors(5, "."), QString("A.B.C"));
  QVERIFY_THROWS_EXCEPTION(HierarchyLoopException, hierarchy.GetAncestors(8, "."));
  QCOMPARE(hierarchy.GetAncestors(3, "."), QString("A.B"));

  hierarchy.Insert(6, std::make_shared<const xojoProjectLineItem>("Module=D;D.xojo_code;6;5"));
  QCOMPARE(hierarchy.GetAncestors(6, "."), QString("A.B.C.D"));
  // Replacing module 1 changes the namespace of everything below it, so what was kept for 6, five
  // steps further down, may not be used again.
  hierarchy.Insert(1, std::make_shared<const xojoProjectLineItem>("Module=Z;Z.xojo_code;1;0"));
  QCOMPARE(hierarchy.GetAncestors(6, "."), QString("Z.B.C.D"));

  // A module without a name counts only when a named one follows it.
  const auto unnamed = hierarchyOf({"Module=A;A.xojo_code;1;0", "Module=;x;2;1", "Module=B;B.xojo_code;3;2",
                                    "Module=;y;4;0", "Module=C;C.xojo_code;5;4"});
  // Container 2 has no name and nothing named follows it, so no separator is left at the end.
  // Below it, B makes the empty name count and gives A..B; with the empty name outermost the
  // result is .C.
  QCOMPARE(unnamed.GetAncestors(2, "."), QString("A"));
  QCOMPARE(unnamed.GetAncestors(3, "."), QString("A..B"));
  QCOMPARE(unnamed.GetAncestors(5, "."), QString(".C"));
}

ZOB_REGISTER_TEST(LineItemTest)
#include "tst_xojoProjectLineItem.moc"
