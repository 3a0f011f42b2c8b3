/*
 * Checks the element set list box against the hand-built source: which rows it shows and in what
 * order, what tags they carry and which opened rows it remembers. Most tests seed a fresh
 * database, load it as a set, give that to Setup and open rows by their text. Rows are addressed
 * by index, so a parent has to be opened before its children can be found, and opening or closing
 * a row shifts the ones below it. Two tests go beyond the rows: one double-clicks them and records
 * the message boxes, the other examines the drawn pixels.
 */
#include "elementsetlist/HandBuiltSource.h"
#include "support/RecordingMessageBoxes.h"
#include "support/Screenshots.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include "app/AppResources.h"
#include "elements/rbClass.h"
#include "elements/rbFolder.h"
#include "elementsetlist/zobElementSetListBox.h"
#include "platform/BundleResources.h"
#include "platform/RuntimeException.h"
#include "selection/zobElementSet.h"

#include <QImage>
#include <QtTest>

using HandBuiltSource::TreeRows;
using HandBuiltSource::RowWithText;

namespace {

// Seeds the database on each call, so a test that needs the set more than once keeps the returned
// pointer instead of calling this again.
std::shared_ptr<zobElementSet> handBuiltSet(TestDatabase& db) {
  HandBuiltSource::Seed(db.db());
  return zobElementSet::Load(&db.db(), 1, 0, zobElementSet::AllOfSource, false);
}

// Opens the first row with that text after `from`; its index.
int open(zobElementSetListBox& list, const QString& text, int from = 0) {
  // Passing the parent's index as `from` keeps the search from stopping at an equal text higher
  // up, such as the "Methods" row of an earlier element. The returned index stays right after the
  // opening, since children are added below it.
  const int row = RowWithText(list, text, from);
  list.SetExpanded(row, true);
  return row;
}

// The first-cell texts of the rows directly under an open row.
QStringList childrenOf(const ListBox& list, int parent) {
  QStringList children;
  // The walk ends at the first row that is no deeper than the parent. With the parent at depth 0
  // and rows at depths 1, 2, 1, 0 below it, the first and third are taken, the second is passed
  // over and the fourth ends the walk.
  for (int row = parent + 1; row < list.RowCount() && list.RowDepth(row) > list.RowDepth(parent); ++row)
    if (list.RowDepth(row) == list.RowDepth(parent) + 1) children.append(list.Cell(row, 0));
  return children;
}

}  // namespace

// Each test makes its own list, so opened rows remembered in one test cannot affect another.
class ElementSetListBoxTest : public QObject {
  Q_OBJECT

 private slots:
  // Set once for all tests and undone in cleanupTestCase, because the setting is not tied to any
  // one list.
  void initTestCase() { BundleResources::setResourcesFolderForTesting(ZOBRIN_FIXTURES_DIR "/../../resources/bundle"); }
  void cleanupTestCase() { BundleResources::resetResourcesFolder(); }

  void takesThreeColumnsWhenMade();
  void groupRowsAndTags();
  void emptySetsAndFolders();
  void plainAndEmptyElementRows();
  void memberGroupOrders_data();
  void memberGroupOrders();
  void memberRowsSkipUnnamed();
  void reloadReopensRememberedRows();
  void closingAGroupForgetsOnlyItself();
  void anotherSetReopensWhatItHolds();
  void removeElementForgetsItsStates();
  void collapseFromCodeForgetsAPlainRow();
  void forwardingWithoutASetRaises();
  void tagFunctions_data();
  void tagFunctions();
  void signatureBox();
  void ruleAndIcons();
};

void ElementSetListBoxTest::takesThreeColumnsWhenMade() {
  zobElementSetListBox list;
  QVERIFY(list.Hierarchical());
  QCOMPARE(list.ColumnCount(), 3);
  QCOMPARE(list.ColumnWidthsText(), QString("*,22,22"));
  // The star column takes the width the other two leave, so the fixed columns have to stay at 22
  // after a resize.
  list.resize(300, 200);
  QCOMPARE(list.ColumnWidth(1), 22);
  QCOMPARE(list.ColumnWidth(2), 22);
  QCOMPARE(list.RowCount(), 0);
}

void ElementSetListBoxTest::groupRowsAndTags() {
  TestDatabase db;
  zobElementSetListBox list;
  // The second argument lets the folders group show and the third adds the information row;
  // emptySetsAndFolders tries them apart.
  list.Setup(handBuiltSet(db), true, true);
  // No menus group; folders last; the information row first.
  QCOMPARE(TreeRows(list), (QStringList{"+zob_Info", "+Classes", "+Interfaces", "+Modules", "+Windows", "+Folders"}));
  QCOMPARE(list.RowTag(0).toString(), QString("zob_Info"));
  QCOMPARE(list.RowTag(1).toString(), QString("CLs"));
  QCOMPARE(list.RowTag(5).toString(), QString("FLs"));

  list.SetExpanded(0, true);
  QCOMPARE(childrenOf(list, 0), (QStringList{"Note : Intro", "Note : Licence"}));
  // Row 1 is now the note "Intro" and no longer "Classes", since opening row 0 pushed the groups
  // down by two. Note rows carry no tag.
  QVERIFY(!list.RowTag(1).isValid());

  const int classes = open(list, "Classes");
  // Sorted by name, not by id: Widget has id 1, Alpha 2 and Noted 3.
  QCOMPARE(childrenOf(list, classes), (QStringList{"Alpha", "Noted", "Widget"}));
  const int widget = open(list, "Widget", classes);
  const ElementRef widgetElement = ElementSetRowTags::ElementOfTag(list.RowTag(widget));
  QVERIFY(widgetElement);
  QCOMPARE(widgetElement->GetDBID(), 1);
  // The two icon columns hold a single blank, not an empty text.
  QCOMPARE(list.Cell(widget, 1), QString(" "));
  QCOMPARE(list.Cell(widget, 2), QString(" "));
  const int methods = open(list, "Methods", widget);
  // A group row's own tag tells the kind of member, and the tag of its first cell holds the
  // element the group belongs to. A member row below does likewise: the row tag is the member, the
  // cell tag its element.
  QCOMPARE(list.RowTag(methods).toString(), QString("MTs"));
  QCOMPARE(ElementSetRowTags::ElementOfTag(list.CellTag(methods, 0)), widgetElement);
  // Unlike the classes, the methods are not sorted by name; they stand in the order of their ids
  // 11, 12, 13 and 21. Both overloads of Foo get a row, and so does the private method.
  QCOMPARE(childrenOf(list, methods), (QStringList{"Foo", "Foo", "Baz", "Hidden"}));
  const rbSubElementRef member = ElementSetRowTags::MemberOfTag(list.RowTag(methods + 1));
  QVERIFY(member);
  QCOMPARE(ElementSetRowTags::ElementOfTag(list.CellTag(methods + 1, 0)), widgetElement);

  // A namespaced element shows its full name; folders open only when wanted.
  open(list, "Modules");
  QVERIFY(RowWithText(list, "Util.Tools") > 0);
  const int folders = open(list, "Folders");
  QCOMPARE(childrenOf(list, folders), QStringList{"Res"});
}

void ElementSetListBoxTest::emptySetsAndFolders() {
  zobElementSetListBox list;
  // A set without elements gives no group rows. The information row is still a folder that can be
  // opened, and only its mark changes from "+" to "-".
  list.Setup(std::make_shared<zobElementSet>(), true, true);
  QCOMPARE(TreeRows(list), QStringList{"+zob_Info"});
  list.SetExpanded(0, true);
  QCOMPARE(TreeRows(list), QStringList{"-zob_Info"});

  // Without a set at all: the information row, which opens to nothing.
  zobElementSetListBox noSet;
  noSet.Setup(nullptr, true, true);
  noSet.SetExpanded(0, true);
  QCOMPARE(TreeRows(noSet), QStringList{"-zob_Info"});

  TestDatabase db;
  const auto whole = handBuiltSet(db);
  auto onlyFolders = std::make_shared<zobElementSet>();
  onlyFolders->AddElement(whole->GetFolder(1), false);
  // The same list and set are set up twice; only the folders argument differs, and without it the
  // list has no rows at all.
  list.Setup(onlyFolders, true, false);
  QCOMPARE(TreeRows(list), QStringList{"+Folders"});
  list.Setup(onlyFolders, false, false);
  QCOMPARE(TreeRows(list), QStringList{});
}

void ElementSetListBoxTest::plainAndEmptyElementRows() {
  TestDatabase db;
  zobElementSetListBox list;
  list.Setup(handBuiltSet(db), false, false);
  const int classes = open(list, "Classes");
  // No members, and notes that are no members: plain rows that cannot open.
  for (const char* name : {"Alpha", "Noted"}) {
    const int row = RowWithText(list, name, classes);
    QVERIFY(!list.RowIsFolder(row));
    QCOMPARE(list.Cell(row, 1), QString(" "));
    list.SetExpanded(row, true);
    QVERIFY(!list.Expanded(row));
  }
  // An interface holding only a property opens, and shows nothing.
  const int interfaces = open(list, "Interfaces");
  const int shape = open(list, "IShape", interfaces);
  QVERIFY(list.Expanded(shape));
  QCOMPARE(childrenOf(list, shape), QStringList{});
  // `interfaces` is still right although IShape was opened in between, because that row lies below
  // it.
  QCOMPARE(childrenOf(list, open(list, "IRun", interfaces)), QStringList{"Methods"});
}

void ElementSetListBoxTest::memberGroupOrders_data() {
  QTest::addColumn<QString>("group");
  QTest::addColumn<QString>("element");
  QTest::addColumn<QStringList>("groups");
  // Widget has members of seven kinds, and each kind gives one group. The order is the list's own
  // and follows neither the kind codes nor the ids.
  QTest::newRow("class") << "Classes" << "Widget"
                         << QStringList{"Constants", "DelegateDeclarations", "Event Definitions", "ExternalMethods",
                                        "Methods", "SharedMethods", "Properties"};
  // Util.Tools was given 14 kinds of members, but a module shows eight groups; its event, menu
  // handler and shared members get none.
  QTest::newRow("module") << "Modules" << "Util.Tools"
                          << QStringList{"Constants", "DelegateDeclarations", "Enums", "ExternalMethods", "Methods",
                                         "Properties", "ComputedProperties", "Structures"};
  // MainWindow has the same 14 kinds and shows 13 groups.
  QTest::newRow("window, no external methods")
      << "Windows" << "MainWindow"
      << QStringList{"Constants", "DelegateDeclarations", "Event Handlers", "Event Definitions", "Enums",
                     "Menu Handlers", "Methods", "SharedMethods", "Properties", "ComputedProperties",
                     "SharedProperties", "SharedComputedProperties", "Structures"};
}

void ElementSetListBoxTest::memberGroupOrders() {
  QFETCH(QString, group);
  QFETCH(QString, element);
  QFETCH(QStringList, groups);
  TestDatabase db;
  zobElementSetListBox list;
  list.Setup(handBuiltSet(db), false, false);
  // The inner call runs first: it opens the type group, and its index is where the search for the
  // element starts.
  QCOMPARE(childrenOf(list, open(list, element, open(list, group))), groups);
}

void ElementSetListBoxTest::memberRowsSkipUnnamed() {
  TestDatabase db;
  zobElementSetListBox list;
  list.Setup(handBuiltSet(db), false, false);
  const int widget = open(list, "Widget", open(list, "Classes"));
  // Widget has two properties, Size (14) and one with an empty name (15); the second gets no row.
  QCOMPARE(childrenOf(list, open(list, "Properties", widget)), QStringList{"Size"});
}

void ElementSetListBoxTest::reloadReopensRememberedRows() {
  TestDatabase db;
  zobElementSetListBox list;
  list.Setup(handBuiltSet(db), false, false);
  const int classes = open(list, "Classes");
  const int widget = open(list, "Widget", classes);
  open(list, "Methods", widget);
  // The text holds the open and closed marks too, so comparing it after Reload checks both the
  // rows and their state.
  const QStringList opened = TreeRows(list);
  list.Reload();
  QCOMPARE(TreeRows(list), opened);

  // Closing the element also takes its Methods row off the list. The group above is a separate
  // state and has to stay open after the reload.
  list.SetExpanded(RowWithText(list, "Widget"), false);
  list.Reload();
  QVERIFY(list.Expanded(RowWithText(list, "Classes")));
  QVERIFY(!list.Expanded(RowWithText(list, "Widget")));
}

void ElementSetListBoxTest::closingAGroupForgetsOnlyItself() {
  TestDatabase db;
  zobElementSetListBox list;
  list.Setup(handBuiltSet(db), false, false);
  const int widget = open(list, "Widget", open(list, "Classes"));
  open(list, "Methods", widget);
  const QStringList opened = TreeRows(list);
  list.SetExpanded(RowWithText(list, "Classes"), false);
  // Only the group's own state is dropped. Widget and its Methods group vanish from view, but the
  // checks after the reload find both still remembered as open.
  QCOMPARE(list.ElementTypeRowsExpanded(), QStringList{});
  list.Reload();
  QVERIFY(!list.Expanded(RowWithText(list, "Classes")));
  QVERIFY(list.IsElementRowExpanded(1));
  // The tag is written in lower case here while the row carries "MTs": the lookup does not depend
  // on case.
  QVERIFY(list.IsSubElementTypeRowExpanded(1, "mts"));
  open(list, "Classes");
  // Opening the group alone brings back the whole tree, because the states remembered below it are
  // applied as the rows appear.
  QCOMPARE(TreeRows(list), opened);
}

void ElementSetListBoxTest::anotherSetReopensWhatItHolds() {
  TestDatabase db;
  const auto whole = handBuiltSet(db);
  zobElementSetListBox list;
  list.Setup(whole, false, false);
  open(list, "Methods", open(list, "Widget", open(list, "Classes")));
  const QStringList opened = TreeRows(list);

  // This set lacks Widget, so its remembered state has no row to apply to. It must be kept all the
  // same, which the return to the whole set proves.
  auto withoutWidget = std::make_shared<zobElementSet>();
  withoutWidget->AddElement(whole->GetClass("Alpha"), false);
  list.Setup(withoutWidget, false, false);
  // Alpha is a plain row at depth 1: two blanks for the depth and a third in place of the mark.
  QCOMPARE(TreeRows(list), (QStringList{"-Classes", "   Alpha"}));
  list.Setup(whole, false, false);
  QCOMPARE(TreeRows(list), opened);
}

void ElementSetListBoxTest::removeElementForgetsItsStates() {
  TestDatabase db;
  const auto whole = handBuiltSet(db);
  const ElementRef widget = whole->GetClass("Widget");
  zobElementSetListBox list;
  list.Setup(whole, false, false);
  open(list, "Methods", open(list, "Widget", open(list, "Classes")));
  // The arguments are the element's kind and its id, both 1 for Widget.
  list.RemoveElement(1, 1);
  QVERIFY(!list.RemembersElement(1));
  QVERIFY(!list.HasElement(1, 1));
  // The same element is put back, so Widget has a row again and its being closed can only come
  // from the forgotten state.
  list.AddElement(widget, false);
  list.Reload();
  QVERIFY(!list.Expanded(RowWithText(list, "Widget")));
}

void ElementSetListBoxTest::collapseFromCodeForgetsAPlainRow() {
  TestDatabase db;
  const auto whole = handBuiltSet(db);
  zobElementSetListBox list;
  list.Setup(whole, false, false);
  const int run = open(list, "IRun", open(list, "Interfaces"));
  // The row after IRun is its Methods group, the only group it has; opening it gives the last
  // check a state to find.
  list.SetExpanded(run + 1, true);
  // Emptied of its members, the element shows as a plain row that still
  // counts as opened; collapsing it from code forgets that.
  list.RemoveSubElement(2, 5, 4, 51, false);
  // The arguments are the element's kind and id, then the member's kind and id: interface 2, IRun
  // 5, method 4, Stop 52.
  list.RemoveSubElement(2, 5, 4, 52, false);
  list.Reload();
  const int emptied = RowWithText(list, "IRun");
  QVERIFY(!list.RowIsFolder(emptied));
  QVERIFY(list.IsElementRowExpanded(5));
  const QStringList rows = TreeRows(list);
  list.CollapseRowFromCode(emptied);
  QVERIFY(!list.IsElementRowExpanded(5));
  // Collapsing forgets the element's own state and not that of the group beneath it, just as
  // closing a type group does.
  QVERIFY(list.IsSubElementTypeRowExpanded(5, "MTs"));
  QCOMPARE(TreeRows(list), rows);
}

void ElementSetListBoxTest::forwardingWithoutASetRaises() {
  zobElementSetListBox list;
  // Calls that are passed on to the set need one and raise without it, while Reload treats a
  // missing set as an empty list.
  QVERIFY_THROWS_EXCEPTION(NilObjectException, list.GetElements(1));
  QVERIFY_THROWS_EXCEPTION(NilObjectException, list.RemoveElement(1, 1));
  list.Reload();  // no set: nothing to show, nothing raised
  QCOMPARE(list.RowCount(), 0);
}

// Each tag goes through both functions. A tag that one of them knows gives 0 in the other, and a
// tag neither knows, such as "zob_Info", gives 0 in both.
void ElementSetListBoxTest::tagFunctions_data() {
  QTest::addColumn<QString>("tag");
  QTest::addColumn<qint64>("element");
  QTest::addColumn<qint64>("member");
  QTest::newRow("CLs") << "CLs" << qint64(1) << qint64(0);
  QTest::newRow("mns, any case") << "mns" << qint64(5) << qint64(0);
  QTest::newRow("FLs") << "FLs" << qint64(7) << qint64(0);
  QTest::newRow("WCs") << "WCs" << qint64(10) << qint64(0);
  QTest::newRow("COs") << "COs" << qint64(0) << qint64(1);
  QTest::newRow("NTs") << "NTs" << qint64(0) << qint64(7);
  QTest::newRow("xps, any case") << "xps" << qint64(0) << qint64(12);
  QTest::newRow("ENs") << "ENs" << qint64(0) << qint64(15);
  QTest::newRow("zob_Info") << "zob_Info" << qint64(0) << qint64(0);
  // The tag has to match as a whole; "CL" without its ending is not taken for "CLs".
  QTest::newRow("singular") << "CL" << qint64(0) << qint64(0);
  QTest::newRow("empty") << "" << qint64(0) << qint64(0);
}

void ElementSetListBoxTest::tagFunctions() {
  QFETCH(QString, tag);
  QFETCH(qint64, element);
  QFETCH(qint64, member);
  QCOMPARE(zobElementSetListBox::GetElementTypeFromObjectTypeTag(tag), element);
  QCOMPARE(zobElementSetListBox::GetSubElementTypeFromObjectTypeTag(tag), member);
}

void ElementSetListBoxTest::signatureBox() {
  RecordingMessageBoxes boxes;
  // Double clicks would otherwise open real message boxes; the recorder collects their texts in
  // `shown`.
  MessageBoxes::setCurrent(&boxes);
  TestDatabase db;
  zobElementSetListBox list;
  list.Setup(handBuiltSet(db), false, true);
  list.SetExpanded(0, true);
  const int classes = open(list, "Classes");
  const int widget = open(list, "Widget", classes);
  const int methods = open(list, "Methods", widget);
  // Properties stands below Methods, so opening it leaves `methods` and the three rows after it
  // where they were.
  const int properties = open(list, "Properties", widget);
  // Rows that are no member show nothing.
  for (int row : {0, 1, classes, widget, methods}) {
    list.SetListIndex(row);
    // The click goes to the viewport, in whose coordinates the row's rectangle is given.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.RowRect(row).center());
  }
  QCOMPARE(boxes.shown, QStringList{});
  // These are the two Foo overloads, Baz and the property Size, in the order in which the texts
  // are compared below.
  for (int row : {methods + 1, methods + 2, methods + 3, properties + 1}) {
    list.SetListIndex(row);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.RowRect(row).center());
  }
  // The recorder is a local object, so it is taken out of use before it ends; the texts it
  // collected can still be read.
  MessageBoxes::setCurrent(nullptr);
  // Only the types of the parameters are shown: "a As Integer, b As String" becomes "Foo( Integer,
  // String)". A method without parameters keeps its brackets, and a property has none.
  QCOMPARE(boxes.shown, (QStringList{"Foo( Integer, String)", "Foo( )", "Baz( )", "Size"}));

  // A colon with no type after it is dropped. With a type, as in the next line, it turns into " as
  // Double", and the parameters are spaced out inside the brackets.
  QCOMPARE(zobElementSetListBox::SignatureBoxText("Size:"), QString("Size"));
  QCOMPARE(zobElementSetListBox::SignatureBoxText("Area(x,y):Double"), QString("Area( x, y ) as Double"));
}

void ElementSetListBoxTest::ruleAndIcons() {
  TestDatabase db;
  const auto whole = handBuiltSet(db);
  // Marks Widget as in the set only because of its members, which is what the icon in the last
  // column shows. It is set before Setup so that the rows are made with it.
  whole->GetClass("Widget")->pOnlyMatchedBySubelement = true;
  zobElementSetListBox list;
  // Answers for the list on the other side: it holds Widget (kind 1, id 1) and nothing else, so
  // only that row may get the icon in the middle column.
  list.SetOtherListTypeHasElement([](zobElementSetListBox*, qint64 kind, qint64 id) { return kind == 1 && id == 1; });
  list.Setup(whole, true, false);
  open(list, "Classes");
  open(list, "Folders");
  list.resize(320, 260);
  list.show();
  QVERIFY(QTest::qWaitForWindowExposed(&list));
  // Taken once, after all rows are open. The row rectangles are read later and fit the picture
  // only while no row opens or closes. RGB32 has no transparency, so pixels compare directly with
  // opaque colours.
  const QImage image = list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QColor base = list.palette().color(QPalette::Base);
  // The width of the first column is also where the first icon column starts; the second starts 22
  // pixels further on.
  const int iconsLeft = list.ColumnWidth(0);

  // Pixels unlike the background in a cell, the top line left out.
  auto marksIn = [&](int row, int column) {
    const QRect rect = list.RowRect(row);
    // Each check covers a strip 22 pixels wide, the width of an icon column.
    const int left = column == 0 ? 0 : column == 1 ? iconsLeft : iconsLeft + 22;
    int marks = 0;
    for (int y = rect.top() + 1; y <= rect.bottom(); ++y)
      for (int x = left; x < left + 22; ++x)
        if (image.pixelColor(x, y) != base) ++marks;
    return marks;
  };
  auto ruleAbove = [&](int row) {
    const int y = list.RowRect(row).top();
    // One point in each of the three columns, so the rule has to run across the whole row and not
    // just under the text.
    for (int x : {iconsLeft - 40, iconsLeft + 5, iconsLeft + 30})
      if (image.pixelColor(x, y) != QColor(0xE5, 0xE5, 0xE5)) return false;
    return true;
  };

  const int widget = RowWithText(list, "Widget");
  const int alpha = RowWithText(list, "Alpha");
  const int res = RowWithText(list, "Res");
  QVERIFY(ruleAbove(widget));
  QVERIFY(ruleAbove(alpha));
  // A threshold instead of an exact count: the test asks whether an icon is drawn, not which
  // pixels it has.
  QVERIFY(marksIn(widget, 1) > 20);  // on both sides
  QVERIFY(marksIn(widget, 2) > 20);  // only for its members
  // Alpha is an element row in the same group with neither property, so both its icon cells must
  // be pure background.
  QCOMPARE(marksIn(alpha, 1), 0);
  QCOMPARE(marksIn(alpha, 2), 0);
  // A folder row and a group row get neither the rule nor an icon.
  for (int row : {res, RowWithText(list, "Classes")}) {
    // Res is an element as well, but a folder, so the rule is expected above class rows and not
    // above each element row.
    QVERIFY(!ruleAbove(row));
    QCOMPARE(marksIn(row, 1), 0);
    QCOMPARE(marksIn(row, 2), 0);
  }
  QVERIFY(SaveScreenshot(list, "zobElementSetListBox_icons"));
}

ZOB_REGISTER_TEST(ElementSetListBoxTest)
#include "tst_ElementSetListBox.moc"
