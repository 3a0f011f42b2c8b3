/*
 * Checks ListBox by driving it from code and with mouse and key events, then reading back row
 * texts, selection state, check marks or grabbed pixels. Tests that need to see the virtual hooks
 * use ScriptedList, which records the calls and lets a lambda add child rows while a folder is
 * being expanded. The order of rows, and the index of the row added last, carry most of the
 * checks, because an expansion inserts rows in the middle of the list. No list outlives its test,
 * so the tests do not depend on each other's order.
 */
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "support/ThreadCpuTime.h"
#include "toolkit/ListBox.h"

#include <QPainter>
#include <QtTest>
#include <functional>

namespace {

// A list whose expand hook runs a script per folder text.
class ScriptedList : public ListBox {
 public:
  // A running total. To measure one operation, read it before and after and subtract.
  qint64 RowsMoved() const { return RowsMovedForTesting(); }
  // Runs after the row has been recorded, so nested expansions appear in the recorded list in the
  // order they start. When it is left empty, expanding a folder adds no rows.
  std::function<void(int)> onExpand;
  // Row numbers as they were when the hook ran; rows inserted or removed later do not update them.
  QList<int> expanded, collapsed;
  int changes = 0;

 protected:
  void Event_ExpandRow(int row) override {
    expanded.append(row);
    if (onExpand) onExpand(row);
  }
  void Event_CollapseRow(int row) override { collapsed.append(row); }
  void Event_Change() override { ++changes; }
};

// Puts one dot per level of depth before the first column's text, so a single comparison checks
// both order and nesting: "c1" at depth 3 reads "...c1".
QStringList Texts(const ListBox& list) {
  QStringList texts;
  for (int row = 0; row < list.RowCount(); ++row)
    texts.append(QString(list.RowDepth(row), '.') + list.Cell(row, 0));
  return texts;
}

// Counts the pixels the predicate accepts, which need not be dark: callers also look for the
// highlight or for red. Both loops include the last row and column, because bottom() and right()
// of a QRect name pixels inside it.
int DarkPixels(const QImage& image, const QRect& area, std::function<bool(QColor)> matches) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (matches(image.pixelColor(x, y))) ++count;
  return count;
}

}  // namespace

class ListBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void columnWidths_data();
  void columnWidths();
  void nestedExpansionsInFlatOrder();
  void collapseAndExpandRules();
  void selectionChangesCounted();
  void checkCells();
  void headingClicksSort();
  void hooksShowOnGrab();
  void cellClickHookKeepsSelection();
  void expansionIsLinear();
  void screenshots();
};

void ListBoxTest::columnWidths_data() {
  QTest::addColumn<QString>("widths");
  QTest::addColumn<int>("count");
  QTest::addColumn<int>("total");
  QTest::addColumn<QList<int>>("expected");
  // The star gets what the fixed columns leave: 200 - 22 - 22 = 156.
  QTest::newRow("star then two fixed") << "*,22,22" << 3 << 200 << QList<int>{156, 22, 22};
  // The percentage is taken of the whole width, 70% of 200 = 140, and the star gets the other 60.
  QTest::newRow("percent and star") << "70%,*" << 2 << 200 << QList<int>{140, 60};
  QTest::newRow("fixed star fixed") << "100,*,250" << 3 << 500 << QList<int>{100, 150, 250};
  // The odd pixel goes to the middle column, as rounding the column edges gives: 100.33, 200.67
  // and 301 become 100, 201 and 301.
  QTest::newRow("none: equal shares") << "" << 3 << 301 << QList<int>{100, 101, 100};
  // Columns without an entry behave like stars: (250 - 50) / 2 = 100 each.
  QTest::newRow("missing entries share the rest") << "50" << 3 << 250 << QList<int>{50, 100, 100};
  // The fixed column is not cut down to the total, and the star stops at 0 instead of going
  // negative.
  QTest::newRow("fixed wider than the list") << "300,*" << 2 << 200 << QList<int>{300, 0};
  // Three shares of 100 pixels, two of them for the first column.
  QTest::newRow("weighted stars") << "2*,*" << 2 << 300 << QList<int>{200, 100};
}

void ListBoxTest::columnWidths() {
  QFETCH(QString, widths);
  QFETCH(int, count);
  QFETCH(int, total);
  QFETCH(QList<int>, expected);
  QCOMPARE(ListBox::ParseColumnWidths(widths, count, total), expected);
}

void ListBoxTest::nestedExpansionsInFlatOrder() {
  ScriptedList list;
  list.SetHierarchical(true);
  list.AddFolder("A");
  list.AddRow({"Z"});
  // The hook re-enters itself through SetExpanded: A adds B and opens it, B adds C and opens it, C
  // adds c1. Only then do b2 and a2 follow, so each AddRow must land behind the whole subtree
  // already opened at its level, yet still in front of Z.
  list.onExpand = [&](int row) {
    const QString text = list.Cell(row, 0);
    if (text == "A" || text == "B") {
      const QString child = text == "A" ? "B" : "C";
      list.AddFolder(child);
      // LastIndex() names the row just added, not the end of the list, where Z already stands. It
      // has to be read before anything else is added.
      list.SetExpanded(list.LastIndex(), true);  // nested: its rows come first
      list.AddRow({text.toLower() + "2"});
    } else if (text == "C") {
      list.AddRow({"c1"});
    }
  };
  list.SetExpanded(0, true);
  QCOMPARE(Texts(list), (QStringList{"A", ".B", "..C", "...c1", "..b2", ".a2", "Z"}));
  QCOMPARE(list.expanded, (QList<int>{0, 1, 2}));
  // a2 was added last and sits at 5, although Z at 6 ends the list.
  QCOMPARE(list.LastIndex(), 5);

  list.SetExpanded(0, false);
  QCOMPARE(Texts(list), (QStringList{"A", "Z"}));
  // Only the folder that was asked to collapse raises the hook; B and C vanish with it silently.
  QCOMPARE(list.collapsed, QList<int>{0});
}

void ListBoxTest::collapseAndExpandRules() {
  ScriptedList list;
  list.SetHierarchical(true);
  list.onExpand = [&](int) { list.AddRow({"child"}); };
  list.AddFolder("F");
  list.AddRow({"plain"});
  list.SetExpanded(0, true);
  list.SetExpanded(0, true);  // already expanded: nothing
  // The child went in at 1, which pushed the plain row to 2.
  list.SetExpanded(2, true);  // a plain row: nothing
  QCOMPARE(list.expanded, QList<int>{0});
  QCOMPARE(list.RowCount(), 3);

  // From code, collapsing raises the hook even for a folder not expanded.
  list.SetExpanded(0, false);
  list.SetExpanded(0, false);
  QCOMPARE(list.collapsed, (QList<int>{0, 0}));

  // The disclosure mark and the arrow keys toggle; a double click does not.
  list.resize(200, 100);
  list.show();
  // Half an indent from the left edge hits the disclosure mark of a row at depth 0.
  const QPoint mark(ListBox::kIndent / 2, list.RowRect(0).center().y());
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, mark);
  QVERIFY(list.Expanded(0));
  // Built by hand so that the double click arrives alone. QTest::mouseDClick would send an
  // ordinary press and release too, and those could toggle the folder themselves.
  QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(mark), list.viewport()->mapToGlobal(QPointF(mark)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(list.viewport(), &doubleClick);
  QVERIFY(list.Expanded(0));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, mark);
  QVERIFY(!list.Expanded(0));
  // The arrow keys act on the selected row, so the folder is selected first.
  list.SetListIndex(0);
  QTest::keyClick(&list, Qt::Key_Right);
  QVERIFY(list.Expanded(0));
  QTest::keyClick(&list, Qt::Key_Left);
  QVERIFY(!list.Expanded(0));
}

void ListBoxTest::selectionChangesCounted() {
  ScriptedList list;
  list.SetHierarchical(true);
  list.onExpand = [&](int) { list.AddRow({"child"}); };
  list.AddFolder("F");
  list.AddRow({"a"});
  list.AddRow({"b"});
  list.SetListIndex(1);
  list.SetListIndex(1);  // its own value again still reports
  QCOMPARE(list.changes, 2);
  list.RemoveRow(2);  // not selected
  QCOMPARE(list.changes, 2);
  list.RemoveRow(1);  // selected
  QCOMPARE(list.changes, 3);
  // Only F is left, so its child arrives at 1. Selecting the child makes the fourth change and
  // losing it to the collapse the fifth.
  list.SetExpanded(0, true);
  list.SetListIndex(1);
  list.SetExpanded(0, false);  // the selected child goes
  QCOMPARE(list.changes, 5);
  QCOMPARE(list.ListIndex(), -1);

  list.SetSelectionType(ListBox::SelectionMultiple);
  list.AddRow({"x"});
  list.AddRow({"y"});
  list.resize(200, 120);
  list.show();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.RowRect(1).center());
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, list.RowRect(2).center());
  QCOMPARE(list.SelectedCount(), 2);
  // Turning selection off must keep the two selected rows, and the click that follows may neither
  // add to them nor clear them.
  list.SetSelectionType(ListBox::SelectionNone);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.RowRect(0).center());
  QCOMPARE(list.SelectedCount(), 2);
}

void ListBoxTest::checkCells() {
  ListBox list;
  list.SetColumnCount(2);
  list.SetColumnWidths("*,100");
  list.SetColumnType(1, ListBox::kTypeCheckBox);
  list.AddRow({"first", "on"});
  list.AddRow({"second", "off"});
  list.SetCellCheck(0, 1, Qt::Checked);
  // Set on a single cell, so the cell above it in the same column must still report the default
  // type.
  list.SetCellType(1, 0, ListBox::kTypeCheckBox);
  list.resize(300, 80);
  list.show();
  QCOMPARE(list.CellType(0, 0), ListBox::kTypeDefault);
  QCOMPARE(list.CellType(1, 0), ListBox::kTypeCheckBox);
  // Eight pixels into the second column, which lands on its check box. The star column's width is
  // asked for because it depends on the list's size.
  const int boxX = list.ColumnWidth(0) + 8;
  // The two clicks cover both directions: row 1 goes from off to on, and row 0, checked from code
  // above, goes back to off.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(boxX, list.RowRect(1).center().y()));
  QCOMPARE(list.CellCheck(1, 1), Qt::Checked);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(boxX, list.RowRect(0).center().y()));
  QCOMPARE(list.CellCheck(0, 1), Qt::Unchecked);
  QCOMPARE(list.ListIndex(), -1);  // a click on the box toggles only
  SaveScreenshot(list, "listbox_check_cells");
}

void ListBoxTest::headingClicksSort() {
  ListBox sorted;
  sorted.SetHeadingsSort(true);
  for (const char* name : {"beta", "Alpha", "gamma"}) {
    sorted.AddRow({name});
    // The tag repeats the name, so a sort that moved the texts but left the tags behind would
    // show.
    sorted.SetRowTag(sorted.LastIndex(), QString(name));
  }
  // beta moves from 0 to 1 in the sort, and the selection has to follow the row instead of staying
  // at its index.
  sorted.SetListIndex(0);  // beta
  sorted.HeadingClicked(0);
  QCOMPARE(Texts(sorted), (QStringList{"Alpha", "beta", "gamma"}));
  QCOMPARE(sorted.RowTag(1).toString(), QString("beta"));
  QCOMPARE(sorted.ListIndex(), 1);
  // A second click on the same heading reverses the order.
  sorted.HeadingClicked(0);
  QCOMPARE(Texts(sorted), (QStringList{"gamma", "beta", "Alpha"}));
  sorted.AddRow({"aaa"});
  QCOMPARE(sorted.Cell(3, 0), QString("aaa"));  // later rows are appended

  // Sorting by heading was not switched on here, so the click must leave the rows in the order
  // they were added.
  ListBox inert;
  inert.AddRow({"b"});
  inert.AddRow({"a"});
  inert.HeadingClicked(0);
  QCOMPARE(Texts(inert), (QStringList{"b", "a"}));
}

void ListBoxTest::hooksShowOnGrab() {
  ListBox list;
  list.resize(200, 60);
  list.AddRow({"selected"});
  list.AddRow({"hidden text"});
  list.show();
  list.SetListIndex(0);
  // The pixels are compared with the palette's Active highlight, so the list has to paint as if
  // its window were active, whatever the window system says.
  list.SetWindowActiveForTesting(true);
  const QColor highlight = list.palette().color(QPalette::Active, QPalette::Highlight);
  const QRect first = list.RowRect(0), second = list.RowRect(1);
  auto isHighlight = [&](QColor c) { return c == highlight; };
  auto isRed = [](QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; };
  auto isDark = [](QColor c) { return c.lightness() < 100; };
  QImage plain = list.viewport()->grab().toImage();
  // The baseline: without a visible highlight here, its absence further down would prove nothing.
  QVERIFY(DarkPixels(plain, first, isHighlight) > 0);

  bool paintBackground = true;
  // Claiming the background of row 0 also suppresses the selection highlight, which is part of it.
  connect(&list, &ListBox::cellBackgroundPaint, this, [&](QPainter*, int row, int, bool* handled) {
    *handled = paintBackground && row == 0;
  });
  // Row 0 changes only the painter's pen and font and leaves the text to the list, which must draw
  // with them. Row 1 claims its text as handled and draws nothing, so it has to come out blank.
  connect(&list, &ListBox::cellTextPaint, this, [&](QPainter* g, int row, int, int, int, bool* handled) {
    if (row == 0) {
      g->setPen(Qt::red);
      QFont font = g->font();
      font.setBold(true);
      g->setFont(font);
    }
    *handled = row == 1;
  });
  list.SetListIndex(0);
  const QImage hooked = list.viewport()->grab().toImage();
  QCOMPARE(DarkPixels(hooked, first, isHighlight), 0);  // no highlight
  QVERIFY(DarkPixels(hooked, first, isRed) > 0);         // text in the hook's colour
  QCOMPARE(DarkPixels(hooked, second, isDark), 0);       // no text at all
  SaveScreenshot(list, "listbox_hooks");
}

void ListBoxTest::cellClickHookKeepsSelection() {
  ListBox list;
  list.resize(200, 60);
  list.AddRow({"a"});
  list.show();
  Qt::KeyboardModifiers seen;
  // A handled click ends there: the list must skip its own selection step, which leaves
  // ListIndex() at -1.
  connect(&list, &ListBox::cellClick, this,
          [&](int, int, int, int, Qt::KeyboardModifiers modifiers, bool* handled) {
            seen = modifiers;
            *handled = true;
          });
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::AltModifier, list.RowRect(0).center());
  QCOMPARE(seen, Qt::KeyboardModifiers(Qt::AltModifier));
  QCOMPARE(list.ListIndex(), -1);
}

// Children added ahead of many other rows cost the same per row, however
// many: four times the rows cost about four times the work, not sixteen
// times. The work is counted, not timed, so a busy machine cannot decide
// it: the rows the list's row buffer moves to make room, and an insert that
// shifted every row behind it would move about the whole list per child.
void ListBoxTest::expansionIsLinear() {
  // Returns the rows moved by the expansion alone, or -1 if the rows came out wrong, so that a
  // cheap but faulty insert cannot pass.
  auto movesFor = [](int count) {
    ScriptedList list;
    list.SetHierarchical(true);
    list.AddFolder("F");
    for (int i = 0; i < count; ++i) list.AddRow({"after"});
    list.onExpand = [&](int) {
      for (int i = 0; i < count; ++i) {
        list.AddRow({"child"});
        list.SetRowTag(list.LastIndex(), i);
      }
    };
    // Read after the list is filled, so the moves made during setup do not count.
    const qint64 before = list.RowsMoved();
    const double start = ThreadSeconds();
    list.SetExpanded(0, true);
    const qint64 moved = list.RowsMoved() - before;
    qInfo("%d children ahead of %d rows: %lld rows moved, %.1f ms (not checked)", count, count, moved,
          (ThreadSeconds() - start) * 1e3);
    // One folder, its children and the rows behind it: 5000 gives 10001 rows. The children take
    // rows 1 to count, so row 5000 must carry the last tag, 4999.
    if (list.RowCount() != 2 * count + 1 || list.RowTag(count).toInt() != count - 1) return qint64(-1);
    return moved;
  };
  // The small run may move at most 2 * 5000 + 2 = 10002 rows. Shifting the 5000 rows behind the
  // folder for each of 5000 children would take 25 million.
  const qint64 small = movesFor(5000);
  const qint64 large = movesFor(20000);
  QVERIFY(small >= 0 && large >= 0);
  // The rows behind the folder are passed once, whatever the children.
  QVERIFY2(large <= 4 * small + 2 && small <= 2 * 5000 + 2, qPrintable(QString("%1 vs %2").arg(large).arg(small)));
}

void ListBoxTest::screenshots() {
  ScriptedList tree;
  tree.SetHierarchical(true);
  tree.onExpand = [&](int row) {
    const int depth = tree.RowDepth(row);
    for (int i = 1; i <= 2; ++i) {
      // Only a folder at depth 0 opens another one, which ends the recursion. Expanding the first
      // folder gives Classes, Folder 0.1, Item 1, Item 2, Item 2, Modules.
      if (depth < 1 && i == 1) {
        tree.AddFolder(QString("Folder %1.%2").arg(row).arg(i));
        tree.SetExpanded(tree.LastIndex(), true);
      } else {
        tree.AddRow({QString("Item %1").arg(i)});
      }
    }
  };
  tree.AddFolder("Classes");
  tree.AddFolder("Modules");
  tree.SetExpanded(0, true);
  // Item 1 inside the nested folder, so the picture shows a selected row at depth 2.
  tree.SetListIndex(2);
  tree.SetWindowActiveForTesting(true);
  tree.resize(240, 200);
  SaveScreenshot(tree, "listbox_hierarchical");

  ListBox grid;
  grid.SetColumnCount(3);
  grid.SetColumnWidths("*,80,60");
  grid.SetHasHeading(true);
  grid.SetHeading(0, "Name");
  grid.SetHeading(1, "Kind");
  grid.SetHeading(2, "Size");
  grid.SetGridLines(true);
  grid.AddRow({"rbElement", "Class", "12"});
  grid.AddRow({"DB_Routines", "Module", "4"});
  grid.AddRow({"ChangeList", "Interface", "1"});
  grid.SetListIndex(1);
  grid.resize(320, 120);
  SaveScreenshot(grid, "listbox_headings_grid");
}

// The .moc include after this is needed because a Q_OBJECT class is declared in a source file, not
// in a header.
ZOB_REGISTER_TEST(ListBoxTest)
#include "tst_ListBox.moc"
