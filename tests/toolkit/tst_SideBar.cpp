/*
 * These tests drive a side bar made of a sectioned list, its container pane with a splitter, and a
 * row of buttons, without user input. Most cases build widgets, send them synthetic mouse events
 * or call them directly, then compare rows, widths, recorded reports or single pixels of an
 * off-screen image. The list reports selections to the pane that is its parent, and the resizer
 * button passes its drags to the pane, which moves its right edge and the panel beside it
 * together. Several tests read and set the widgets' public fields, so a renamed field breaks them.
 */
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "toolkit/kova_GraphicsExtensions.h"
#include "toolkit/kova_SideBarButtons.h"
#include "toolkit/kova_SideBarContainer.h"
#include "toolkit/kova_SideBarListBox.h"

#include <QMouseEvent>
#include <QtTest>
#include <memory>

using namespace kova_GraphicsExtensions;
using Item = kova_SideBarListBox::Item;

namespace {

// A pane that names its right-hand panel and records what its list reports.
class TestContainer : public kova_SideBarContainer {
 public:
  // The pane only points at this panel and does not own it. It stays null unless a test assigns
  // it.
  QWidget* right = nullptr;
  int minWidth = 0, minRight = 0;
  // One entry per report, in order, as section and item name joined by a slash. A report without
  // an item arrives with an empty section too, so it reads "/none".
  QStringList heard;

 protected:
  QWidget* DefineRightContainer() override { return right; }
  int DefineMinWidth() override { return minWidth; }
  int DefineMinRightContainerWidth() override { return minRight; }
  void ItemSelectionChanged(const QString& section, const Item& item) override {
    heard.append(section + "/" + (item ? item->Name() : QString("none")));
  }
};

// An item whose picture the test changes.
class ChangingItem : public kova_SideBarItem {
 public:
  using kova_SideBarItem::kova_SideBarItem;
  // GetPicture returns this instead of the picture given to the constructor, so assigning it
  // changes what the item shows without telling the list.
  QPixmap current;
  QPixmap GetPicture() const override { return current; }
};

QPixmap Picture(QColor colour) {
  QPixmap picture(16, 16);
  picture.fill(colour);
  return picture;
}

// The event goes straight to the given widget and is handled before the call returns, so no hit
// testing or mouse grab takes part. That is why points outside the widget, negative ones included,
// still reach it. A move names no button of its own; the held buttons travel separately in the
// last argument, and a plain hover must pass Qt::NoButton.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons held = Qt::LeftButton) {
  QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)),
                    type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &event);
}

// The main window's side bar: three sections with items, spacers between.
struct SideBarFixture {
  TestContainer pane;
  QWidget right;
  // Owned by the pane as its child, so the fixture never deletes it.
  kova_SideBarListBox* list;
  std::shared_ptr<ChangingItem> changing;

  // Expanded, the list has nine rows: 0 SOURCE FILES, 1 and 2 the projects, 3 a spacer, 4 FILTERS,
  // 5 All, 6 a spacer, 7 DOCUMENTATION SETS, 8 Manual. Collapsed, the three sections and two
  // spacers leave five. The row offsets in the tests rest on this layout.
  SideBarFixture() {
    pane.resize(200, 260);
    list = new kova_SideBarListBox(&pane);
    list->setGeometry(0, 0, 196, 260);
    list->Open();
    // The pane is opened after the list has its geometry, because an opened pane holds the list's
    // right edge, here 196 of 200 pixels, as the start of its splitter zone.
    pane.Open();
    list->AddSection("Source Files");
    list->AddSpacer();
    list->AddSection("Filters");
    list->AddSpacer();
    list->AddSection("Documentation Sets");
    list->AddItem("Project A", "Source Files", Picture(Qt::darkGreen), 1);
    list->AddItem("Project B", "Source Files", Picture(Qt::darkRed), 2);
    // The fixture keeps a second pointer to this item, so a test can change the picture of an item
    // the list already holds.
    changing = std::make_shared<ChangingItem>("All", 3, QPixmap());
    changing->current = Picture(Qt::blue);
    list->AddItem(changing, "Filters");
    list->AddItem("Manual", "Documentation Sets", QPixmap(), 4);
    list->ExpandAllSections();
  }
  // The text must match exactly and the first hit wins, so this finds visible rows only. Section
  // rows hold their names in capitals, and items of a collapsed section give -1.
  int RowOf(const QString& text) const {
    for (int row = 0; row < list->RowCount(); ++row)
      if (list->Cell(row, 0) == text) return row;
    return -1;
  }
};

// Each call paints the widget with its children afresh, so the colour reflects the state at that
// moment and the widget need not be on screen.
QColor At(QWidget* widget, QPoint at) { return widget->grab().toImage().pixelColor(at); }

}  // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot once for each row
// of its _data partner. A failed check returns from the slot at once, so later checks in that row
// don't run.
class SideBarTest : public QObject {
  Q_OBJECT

 private slots:
  void listCases_data();
  void listCases();
  void listPaint();
  void gradientPixels_data();
  void gradientPixels();
  void splitterSteps_data();
  void splitterSteps();
  void splitterZoneAndDrag();
  void buttonSequences_data();
  void buttonSequences();
  void buttonPixels();
  void resizerDrivesSplitter();
  void screenshots();
};

void SideBarTest::listCases_data() {
  QTest::addColumn<QString>("scenario");
  // The row name doubles as the scenario text that listCases compares. A name spelled differently
  // there matches no branch, and the row then passes without checking anything.
  for (const char* name :
       {"duplicate section", "section row", "add to nothing", "add to collapsed", "add to expanded",
        "section of rows", "index of rows", "nothing selected", "remove selected", "items copy",
        "after delete all", "refresh pictures", "expand all", "removed row returns", "spacer click",
        "alt click", "section click", "no container"})
    QTest::newRow(name) << QString(name);
}

void SideBarTest::listCases() {
  QFETCH(QString, scenario);
  SideBarFixture bar;
  kova_SideBarListBox& list = *bar.list;
  list.show();
  // Both lookups use another case than the one the sections were added with, so each scenario also
  // depends on names being matched without regard to case. The results are rows 0 and 4.
  const int sources = list.GetSectionRowForSectionName("source files");
  const int filters = list.GetSectionRowForSectionName("FILTERS");
  if (scenario == "duplicate section") {
    const int rows = list.RowCount();
    QVERIFY(!list.AddSection("FILTERS"));
    QCOMPARE(list.RowCount(), rows);
  } else if (scenario == "section row") {
    kova_SideBarListBox fresh;
    QVERIFY(fresh.AddSection("Source Files"));
    QCOMPARE(fresh.Cell(0, 0), QString("SOURCE FILES"));
    QCOMPARE(fresh.RowTag(0).toInt(), 1);
    // A new section starts collapsed, which is why the fixture expands all of them after adding
    // its items.
    QVERIFY(!fresh.Expanded(0));
    QCOMPARE(fresh.GetSectionRowForSectionName("sOuRcE fIlEs"), 0);
  } else if (scenario == "add to nothing") {
    QVERIFY(!list.AddItem(Item(), "Filters"));
    QVERIFY(!list.AddItem("x", "Never Added", QPixmap(), 0));
    // A failed add must not leave an empty entry behind for a section that was never created.
    QVERIFY(!list.pSectionItemsDict.hasKey("Never Added"));
  } else if (scenario == "add to collapsed") {
    list.SetSectionExpanded("Filters", false);
    const int rows = list.RowCount();
    // The item is stored although no row appears, hence the unchanged row count. Expanding builds
    // the rows from the stored items, and the new one follows "All": row 4 + 2 = 6.
    QVERIFY(list.AddItem("New", "Filters", QPixmap(), 0));
    QCOMPARE(list.RowCount(), rows);
    list.SetSectionExpanded("Filters", true);
    QCOMPARE(list.Cell(filters + 2, 0), QString("New"));
  } else if (scenario == "add to expanded") {
    list.SetListIndex(filters + 1);
    QVERIFY(list.AddItem("New", "Filters", QPixmap(), 0));
    QVERIFY(list.SectionIsExpanded("Filters"));
    QCOMPARE(list.Cell(filters + 2, 0), QString("New"));
    QCOMPARE(list.ListIndex(), -1);  // the rebuild took the selected row away
  } else if (scenario == "section of rows") {
    QCOMPARE(list.GetSectionForRow(sources), QString());
    QCOMPARE(list.GetSectionForRow(sources + 3), QString());  // spacer
    QCOMPARE(list.GetSectionForRow(-1), QString());
    QCOMPARE(list.GetSectionForRow(list.RowCount()), QString());
    QCOMPARE(list.GetSectionForRow(sources + 2), QString("SOURCE FILES"));
    list.InsertRow(0, "untagged");  // a row with no tag stops the walk
    QCOMPARE(list.GetSectionForRow(0), QString());
  } else if (scenario == "index of rows") {
    // The index counts from 0 within the section, so the row just below the section row is 0. The
    // section row itself is no item and gives -1.
    QCOMPARE(list.GetItemSectionIndexForRow(sources + 1), 0);
    QCOMPARE(list.GetItemSectionIndexForRow(sources + 2), 1);
    QCOMPARE(list.GetItemSectionIndexForRow(sources), -1);
    QCOMPARE(list.GetItemForRow(sources + 2)->Name(), QString("Project B"));
  } else if (scenario == "nothing selected") {
    // No row, a section row and a spacer all count as nothing selected. The three passes leave
    // exactly three reports, so the pane hears of these choices as well.
    for (int row : {-1, sources, sources + 3}) {
      list.SetListIndex(row);
      QVERIFY(!list.GetSelectedItem());
      QCOMPARE(list.GetSectionForSelectedItem(), QString());
    }
    QCOMPARE(bar.pane.heard, (QStringList{"/none", "/none", "/none"}));
  } else if (scenario == "remove selected") {
    list.SetListIndex(sources + 2);
    QCOMPARE(bar.pane.heard.last(), QString("SOURCE FILES/Project B"));
    // The argument limits the removal to one section. The selected item belongs to another, so
    // nothing happens here, while the empty name below accepts the item whatever its section.
    list.RemoveSelectedItem("Filters");
    QCOMPARE(list.GetItemNamesForSection("Source Files"), (QStringList{"Project A", "Project B"}));
    list.RemoveSelectedItem("");
    QCOMPARE(list.GetItemNamesForSection("Source Files"), QStringList{"Project A"});
    QCOMPARE(list.Cell(sources + 2, 0), QString());  // the spacer moved up
  } else if (scenario == "items copy") {
    auto items = list.GetItemsForSection("Filters");
    // Appending to the returned list must not reach the section's own items, so callers cannot add
    // items past AddItem.
    items.append(std::make_shared<kova_SideBarItem>("Extra", 0, QPixmap()));
    QCOMPARE(list.GetItemNamesForSection("Filters"), QStringList{"All"});
  } else if (scenario == "after delete all") {
    list.DeleteAllRows();
    // Deleting all rows also forgets the sections, so an item is refused until its section has
    // been added again.
    QVERIFY(!list.AddItem("x", "Filters", QPixmap(), 0));
    QVERIFY(list.AddSection("Filters"));
    QVERIFY(list.AddItem("x", "Filters", QPixmap(), 0));
  } else if (scenario == "refresh pictures") {
    QList<int> redrawn;
    connect(&list, &ListBox::rowRedrawRequested, this, [&](int row) { redrawn.append(row); });
    // Nothing has changed yet, so no row may ask for a redraw. After the blue picture turns
    // yellow, only the row of "All" does, which means the list has to compare each picture with
    // the one it had before.
    list.RefreshPictures();
    QVERIFY(redrawn.isEmpty());
    bar.changing->current = Picture(Qt::yellow);
    list.RefreshPictures();
    QCOMPARE(redrawn, QList<int>{filters + 1});
  } else if (scenario == "expand all") {
    list.CollapseAllSections();
    QCOMPARE(list.RowCount(), 5);
    list.ExpandAllSections();
    QCOMPARE(list.RowCount(), 9);
    QVERIFY(list.SectionIsExpanded("Documentation Sets"));
  } else if (scenario == "removed row returns") {
    // RemoveRow takes away only the visible row and leaves the item in its section. Collapsing and
    // expanding rebuilds the rows from the items, so Project A is back in its old place.
    list.RemoveRow(sources + 1);
    QCOMPARE(list.Cell(sources + 1, 0), QString("Project B"));
    list.SetSectionExpanded("Source Files", false);
    list.SetSectionExpanded("Source Files", true);
    QCOMPARE(list.Cell(sources + 1, 0), QString("Project A"));
  } else if (scenario == "spacer click" || scenario == "alt click" || scenario == "section click") {
    // Starting from a selected item lets the spacer case show that the click leaves the selection
    // alone, and the section case that it moves it.
    list.SetListIndex(sources + 1);
    const int row = scenario == "spacer click" ? sources + 3 : filters;
    const QPoint at(120, list.RowRect(row).center().y());
    const auto modifiers = scenario == "alt click" ? Qt::AltModifier : Qt::NoModifier;
    QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, at);
    if (scenario == "spacer click") {
      QCOMPARE(list.ListIndex(), sources + 1);
    } else if (scenario == "alt click") {
      QCOMPARE(list.RowCount(), 5);  // every section collapsed
      // The row rectangle is asked for again because the collapse has moved the rows. A second
      // click with Alt on a section expands them all, and neither click may leave a section row
      // selected.
      QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::AltModifier,
                        QPoint(120, list.RowRect(0).center().y()));
      QCOMPARE(list.RowCount(), 9);
      QVERIFY(!list.Selected(0) && !list.Selected(filters));
    } else {
      QCOMPARE(list.ListIndex(), filters);
      QCOMPARE(bar.pane.heard.last(), QString("/none"));
    }
  } else if (scenario == "no container") {
    QWidget plain;
    // With a plain widget as parent there is nobody to report to. The selection must still work,
    // and the former pane must hear nothing, so the list has to go by its current parent.
    list.setParent(&plain);
    const int heard = bar.pane.heard.size();
    list.SetListIndex(sources + 1);
    QCOMPARE(bar.pane.heard.size(), heard);
    // The plain widget would delete the list as its child at the end of this block, so the list
    // goes back to the pane first.
    list.setParent(&bar.pane);
  }
}

void SideBarTest::listPaint() {
  SideBarFixture bar;
  kova_SideBarListBox& list = *bar.list;
  bar.pane.show();
  const int item = bar.RowOf("Project A");
  list.SetListIndex(item);
  const QPoint border(0, list.RowRect(item).center().y());
  const QPoint inside(100, list.RowRect(item).top());
  const QPoint plain(100, list.RowRect(bar.RowOf("Project B")).top() + 1);
  // Rendering the viewport alone leaves out the frame, so the pixel positions match those of
  // RowRect.
  auto render = [&] {
    QImage image(list.viewport()->size(), QImage::Format_RGB32);
    list.viewport()->render(&image);
    return image;
  };
  list.SetWindowActiveForTesting(false);
  // The focused look needs both an active window and the focus. With the window inactive the
  // border stays 0xA2AECC although this flag is set; once it is active, the same flag gives
  // 0x5191D1.
  list.pHasFocus = true;
  QImage image = render();
  QCOMPARE(image.pixelColor(plain), Colour(0xEDEDED));
  QCOMPARE(image.pixelColor(border), Colour(0xA2AECC));
  list.SetWindowActiveForTesting(true);
  image = render();
  QCOMPARE(image.pixelColor(plain), Colour(0xD9DEEB));
  QCOMPARE(image.pixelColor(border), Colour(0x5191D1));
  QCOMPARE(image.pixelColor(inside), Colour(0x6BA3DE));
  list.pHasFocus = false;
  QCOMPARE(render().pixelColor(border), Colour(0xA2AECC));
  // A selected section row gets no box; a selected spacer does.
  list.SetListIndex(0);
  QCOMPARE(render().pixelColor(QPoint(0, list.RowRect(0).center().y())), Colour(0xD9DEEB));
  // The spacer directly follows the last item of the section, so its row is derived from Project
  // B: 2 + 1 = 3.
  const int spacer = bar.RowOf("Project B") + 1;
  list.SetListIndex(spacer);
  QCOMPARE(render().pixelColor(QPoint(0, list.RowRect(spacer).center().y())), Colour(0xA2AECC));
  // The font name is passed on; Qt falls back to another family at that size.
  QCOMPARE(list.pFontName, QString("Lucidia Grande"));
  QCOMPARE(list.pFontSize, 11);
}

void SideBarTest::gradientPixels_data() {
  QTest::addColumn<bool>("allBorders");
  QTest::addColumn<QList<int>>("blues");  // interior rows from the first
  QTest::addColumn<int>("firstRow");
  // Without top and bottom borders all five rows belong to the gradient, which makes four steps of
  // 255 / 4 = 63.75: 0, 63.75, 127.5, 191.25 and 255, rounded to whole numbers.
  QTest::newRow("left border only") << false << QList<int>{0, 64, 128, 191, 255} << 0;
  // The top and bottom borders take rows 0 and 4. Rows 1 to 3 remain, with two steps of 127.5, so
  // the middle row rounds to 128.
  QTest::newRow("all four borders") << true << QList<int>{0, 128, 255} << 1;
}

void SideBarTest::gradientPixels() {
  QFETCH(bool, allBorders);
  QFETCH(QList<int>, blues);
  QFETCH(int, firstRow);
  QImage image(10, 5, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter g(&image);
  g.setPen(Qt::green);
  DrawGradientBoxKOVA(g, 0, 0, 10, 5, true, allBorders, allBorders, allBorders, Colour(0xFF0000), Colour(0),
                      Colour(0), Colour(0x0000FF));
  // The drawing sets its own colours but must hand the painter back with the pen it came with,
  // because callers go on painting with it.
  QCOMPARE(g.pen().color(), QColor(Qt::green));
  g.end();
  // The left border runs the full height, corners included, whether or not the other borders are
  // drawn.
  for (int y = 0; y < 5; ++y) QCOMPARE(image.pixelColor(0, y), Colour(0xFF0000));
  for (int i = 0; i < blues.size(); ++i) {
    QCOMPARE(image.pixelColor(1, firstRow + i).blue(), blues[i]);
    // The last interior column is 8 when the right border takes column 9, otherwise 9. Checking
    // both ends shows that the gradient fills the whole width.
    QCOMPARE(image.pixelColor(allBorders ? 8 : 9, firstRow + i).blue(), blues[i]);
  }

  // The dual box splits 5 rows 3 and 2; one row goes to the upper part; a
  // drawn first line takes a row; no rows draw nothing.
  QImage dual(4, 7, QImage::Format_RGB32);
  dual.fill(Qt::white);
  QPainter d(&dual);
  // Row 0 is the top border and row 1 the first line, which leaves five rows. The upper three run
  // 0x10, 0x20, 0x30 and the lower two 0x80, 0xFF, so both parts reach their end colours exactly.
  DrawDualGradientBoxKOVA(d, 0, 0, 4, 7, false, true, false, false, Colour(0xFF0000), Colour(0x00FF00),
                          Colour(0x000010), Colour(0x000030), Colour(0x000080), Colour(0x0000FF));
  DrawDualGradientBoxKOVA(d, 0, 0, 0, 0, true, true, true, true, Colour(0), Colour(0), Colour(0), Colour(0),
                          Colour(0), Colour(0));
  d.end();
  const QList<QRgb> expected{0xFF0000, 0x00FF00, 0x000010, 0x000020, 0x000030, 0x000080, 0x0000FF};
  for (int y = 0; y < 7; ++y) QCOMPARE(dual.pixelColor(2, y), Colour(expected[y]));
  QImage one(3, 1, QImage::Format_RGB32);
  QPainter o(&one);
  DrawDualGradientBoxKOVA(o, 0, 0, 3, 1, false, false, false, false, Colour(0), Colour(0x000040),
                          Colour(0x000040), Colour(0x0000FF), Colour(0xFF0000), Colour(0xFF0000));
  o.end();
  QCOMPARE(one.pixelColor(1, 0), Colour(0x000040));
}

void SideBarTest::splitterSteps_data() {
  QTest::addColumn<int>("paneWidth");
  QTest::addColumn<QList<int>>("steps");
  QTest::addColumn<QList<int>>("widths");  // the pane after each step
  QTest::addColumn<QList<int>>("extras");
  // The right-hand minimum of 698 lets the pane grow to 1000 - 698 = 302. Of the step of 5 it
  // takes 2 and stores 3. The step of -2 only lowers that to 1, and of the -3 one unit clears the
  // rest while two move the pane back to 300.
  QTest::newRow("past the right-hand minimum and back")
      << 300 << QList<int>{5, -2, -3} << QList<int>{302, 302, 300} << QList<int>{3, 1, 0};
  // The mirror image: 105 - 8 = 97 stops at 100 and stores -3. The step of 2 leaves -1, and of the
  // 4 one unit clears that while three widen the pane to 103.
  QTest::newRow("past the pane's minimum and back")
      << 105 << QList<int>{-8, 2, 4} << QList<int>{100, 100, 103} << QList<int>{-3, -1, 0};
  QTest::newRow("already at the minimum") << 100 << QList<int>{-4} << QList<int>{100} << QList<int>{-4};
  // The stored 3 uses up part of the -300, leaving -297. 302 - 297 = 5 lies below the minimum, so
  // the pane stops at 100 and 5 - 100 = -95 is stored.
  QTest::newRow("fast back from the right-hand limit stops at the pane's minimum")
      << 300 << QList<int>{5, -300} << QList<int>{302, 100} << QList<int>{3, -95};
  // Three of the 100 clear the stored -3. 100 + 97 = 197 exceeds the limit of 1000 - 893 = 107, so
  // 90 is stored.
  QTest::newRow("fast back from the pane's minimum stops at the right-hand minimum")
      << 105 << QList<int>{-8, 100} << QList<int>{100, 107} << QList<int>{-3, 90};
}

void SideBarTest::splitterSteps() {
  QFETCH(int, paneWidth);
  QFETCH(QList<int>, steps);
  QFETCH(QList<int>, widths);
  QFETCH(QList<int>, extras);
  // The window is declared before the pane and the panel, so they are destroyed first and leave
  // it. In the other order it would delete objects that live on the stack.
  QWidget window;
  TestContainer pane;
  pane.setParent(&window);
  QWidget right(&window);
  pane.setGeometry(0, 0, paneWidth, 100);
  // The right-hand panel fills the window up to x = 1000.
  right.setGeometry(paneWidth, 0, 1000 - paneWidth, 100);
  pane.right = &right;
  pane.minWidth = 100;
  pane.minRight = paneWidth == 300 ? 698 : 893;
  pane.Open();
  for (int i = 0; i < steps.size(); ++i) {
    pane.ResizeHorizontal(steps[i]);
    QCOMPARE(pane.width(), widths[i]);
    QCOMPARE(pane.pExtraX, extras[i]);
    // The panel moves and shrinks by what the pane gained: it starts where the pane ends, and its
    // right edge stays at 1000.
    QCOMPARE(right.x(), pane.width());
    QCOMPARE(right.x() + right.width(), 1000);
    QVERIFY(pane.width() >= pane.minWidth && right.width() >= pane.minRight);
  }
  // The end of a drag drops the stored surplus, or the next drag would begin with a dead stretch.
  pane.FinishResizeHorizontal();
  QCOMPARE(pane.pExtraX, 0);
  pane.Close();
  // A closed pane ignores resizing, so its last width stays.
  pane.ResizeHorizontal(10);
  QCOMPARE(pane.width(), widths.last());
}

void SideBarTest::splitterZoneAndDrag() {
  QWidget window;
  window.resize(1000, 100);
  TestContainer pane;
  pane.setParent(&window);
  QWidget right(&window);
  pane.setGeometry(0, 0, 300, 100);
  right.setGeometry(300, 0, 700, 100);
  auto* list = new kova_SideBarListBox(&pane);
  list->setGeometry(0, 0, 296, 80);
  pane.right = &right;
  pane.minWidth = 100;
  pane.minRight = 600;
  pane.Open();
  QCOMPARE(pane.pListBoxRight, 296);
  // The zone begins just right of the list: x = 296 still shows the arrow, 297 the split cursor.
  SendMouse(&pane, QEvent::MouseMove, {296, 90}, Qt::NoButton);
  QCOMPARE(pane.cursor().shape(), Qt::ArrowCursor);
  // A drag from outside the zone never moves the splitter.
  SendMouse(&pane, QEvent::MouseButtonPress, {200, 90});
  SendMouse(&pane, QEvent::MouseMove, {298, 90});
  SendMouse(&pane, QEvent::MouseButtonRelease, {298, 90});
  QCOMPARE(pane.width(), 300);

  SendMouse(&pane, QEvent::MouseMove, {297, 90}, Qt::NoButton);
  QCOMPARE(pane.cursor().shape(), Qt::SplitHCursor);
  SendMouse(&pane, QEvent::MouseButtonPress, {297, 90});
  // The move from 297 to 307 widens the pane by 10, to 310. The next event at 307 adds nothing,
  // since only the change from the previous position counts.
  SendMouse(&pane, QEvent::MouseMove, {307, 90});
  SendMouse(&pane, QEvent::MouseMove, {307, 90});  // the same place again: nothing
  QCOMPARE(pane.width(), 310);
  QCOMPARE(right.x(), 310);
  QCOMPARE(pane.pListBoxRight, 296);  // the list does not follow on its own here
  SendMouse(&pane, QEvent::MouseButtonRelease, {307, 90});
  QVERIFY(pane.pDidDrag);

  // A gap under 3 pixels widens the zone to 15.
  list->setGeometry(0, 0, 309, 80);
  // Changing the list's geometry does not update the stored edge, so it is worked out again. The
  // gap is now 310 - 309 = 1, and the zone starts at 310 - 15 = 295, which puts 296 inside and 294
  // outside.
  pane.CalculateListBoxRight();
  SendMouse(&pane, QEvent::MouseMove, {296, 90}, Qt::NoButton);
  QCOMPARE(pane.cursor().shape(), Qt::SplitHCursor);
  SendMouse(&pane, QEvent::MouseMove, {294, 90}, Qt::NoButton);
  QCOMPARE(pane.cursor().shape(), Qt::ArrowCursor);
}

void SideBarTest::buttonSequences_data() {
  QTest::addColumn<QList<QPoint>>("drags");
  QTest::addColumn<QStringList>("events");
  QTest::addColumn<bool>("entered");
  // The click comes before the end of the drag, and a drag is reported only if the mouse moved
  // while held. Leaving the button cancels the click only if the pointer is still outside on
  // release.
  QTest::newRow("out and back in") << QList<QPoint>{{40, 10}, {10, 10}} << QStringList{"click", "drag ended"} << true;
  QTest::newRow("released outside") << QList<QPoint>{{40, 10}} << QStringList{"drag ended"} << true;
  QTest::newRow("no movement") << QList<QPoint>{} << QStringList{"click"} << true;
  QTest::newRow("on the far edges") << QList<QPoint>{{30, 25}} << QStringList{"click", "drag ended"} << true;
  // A window shown under a pointer that has not moved gets no enter.
  QTest::newRow("pressed before any enter") << QList<QPoint>{} << QStringList{"click"} << false;
  QTest::newRow("no enter, released outside") << QList<QPoint>{{40, 10}} << QStringList{"drag ended"} << false;
}

void SideBarTest::buttonSequences() {
  QFETCH(QList<QPoint>, drags);
  QFETCH(QStringList, events);
  QFETCH(bool, entered);
  kova_SideBarPlusButton button;
  button.resize(30, 25);
  button.Open();
  QStringList seen;
  connect(&button, &kova_SideBarButtonCore::clicked, this, [&] { seen.append("click"); });
  connect(&button, &kova_SideBarButtonCore::dragEnded, this, [&] { seen.append("drag ended"); });
  if (entered) {
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), button.mapToGlobal(QPointF(10, 10)));
    QCoreApplication::sendEvent(&button, &enter);
  }
  SendMouse(&button, QEvent::MouseButtonPress, {10, 10});
  // This point lies clear of the symbol and the borders, so its colour shows only the face and the
  // pressed overlay.
  const QColor pressed = At(&button, {3, 20});
  for (const QPoint& at : drags) {
    SendMouse(&button, QEvent::MouseMove, at);
    // The far edges count as inside, so x = 30 and y = 25 still belong to a button of 30 by 25
    // although its last pixel is at 29, 24.
    const bool inside = at.x() <= 30 && at.y() <= 25;
    QCOMPARE(button.pMouseIsInside, inside);
    // The dark overlay follows the pointer while the mouse is held.
    QCOMPARE(At(&button, {3, 20}) == pressed, inside);
  }
  SendMouse(&button, QEvent::MouseButtonRelease, drags.isEmpty() ? QPoint(10, 10) : drags.last(), Qt::NoButton);
  QCOMPARE(seen, events);
}

void SideBarTest::buttonPixels() {
  const QColor ink = Colour(0x484848);
  kova_SideBarPlusButton plus;
  plus.resize(30, 25);
  plus.pDrawLeftBorder = plus.pDrawTopBorder = plus.pDrawRightBorder = plus.pDrawBottomBorder = true;
  QImage image = plus.grab().toImage();
  for (int x = 11; x <= 17; ++x) QCOMPARE(image.pixelColor(x, 11), ink);
  for (int y = 8; y <= 14; ++y) QCOMPARE(image.pixelColor(14, y), ink);
  QCOMPARE(image.pixelColor(17, 12), ink);  // two thick, downwards
  QCOMPARE(image.pixelColor(15, 8), ink);   // and to the right
  QVERIFY(image.pixelColor(10, 11) != ink && image.pixelColor(14, 7) != ink);
  QCOMPARE(image.pixelColor(0, 12), Colour(0xB8B8B8));
  QCOMPARE(image.pixelColor(5, 20), Colour(0xEBEBEB));

  kova_SideBarResizerButton resizer;
  resizer.resize(17, 25);
  image = resizer.grab().toImage();
  for (int x : {4, 7, 10}) {
    for (int y = 8; y <= 18; ++y) QCOMPARE(image.pixelColor(x, y), Colour(0x757575));
    QVERIFY(image.pixelColor(x, 7) != Colour(0x757575) && image.pixelColor(x, 19) != Colour(0x757575));
  }

  kova_SideBarPushButton push;
  push.resize(30, 25);
  push.SetBackdrop(Picture(Qt::red));
  push.Open();
  image = push.grab().toImage();
  // A picture of 16 by 16 is centred: (30 - 16) / 2 = 7 and (25 - 16) / 2 = 4 rounded down, so it
  // covers 7 to 22 across and 4 to 19 down.
  QCOMPARE(image.pixelColor(7, 4), QColor(Qt::red));
  QCOMPARE(image.pixelColor(22, 19), QColor(Qt::red));
  QVERIFY(image.pixelColor(6, 4) != QColor(Qt::red) && image.pixelColor(23, 20) != QColor(Qt::red));
  kova_SideBarPushButton empty;
  empty.resize(30, 25);
  empty.Open();
  QCOMPARE(empty.grab().toImage().pixelColor(14, 20), Colour(0xEBEBEB));

  // Disabled: the face at 20 % over the window, the borders drawn twice.
  QWidget back;
  back.setAutoFillBackground(true);
  QPalette palette = back.palette();
  palette.setColor(QPalette::Window, Qt::white);
  back.setPalette(palette);
  back.resize(30, 25);
  auto* disabled = new kova_SideBarPlusButton(&back);
  disabled->resize(30, 25);
  disabled->pDrawLeftBorder = true;
  disabled->setEnabled(false);
  image = back.grab().toImage();
  auto over = [](double below, int colour) { return below * 0.8 + colour * 0.2; };
  // Twice 20 % of 184 over white gives 240.8 and then about 229.4. The tolerance of 2 allows for
  // rounding in each blend.
  QVERIFY(qAbs(image.pixelColor(0, 12).red() - over(over(255, 0xB8), 0xB8)) <= 2);
  // The faint symbol lies between the ink and the faint face.
  QVERIFY(image.pixelColor(14, 11).red() > 0x48 + 60 && image.pixelColor(14, 11).red() < image.pixelColor(5, 11).red());
}

void SideBarTest::resizerDrivesSplitter() {
  QWidget window;
  TestContainer pane;
  pane.setParent(&window);
  QWidget right(&window);
  pane.setGeometry(0, 0, 300, 100);
  right.setGeometry(300, 0, 700, 100);
  pane.right = &right;
  pane.minWidth = 100;
  pane.minRight = 600;
  pane.Open();
  auto* resizer = new kova_SideBarResizerButton(&pane);
  resizer->setGeometry(283, 75, 17, 25);
  resizer->Open();
  QCOMPARE(resizer->cursor().shape(), Qt::SplitHCursor);
  int clicks = 0;
  connect(resizer, &kova_SideBarButtonCore::clicked, this, [&] { ++clicks; });
  // The pane does not re-anchor the button; the test moves it as a layout would.
  SendMouse(resizer, QEvent::MouseButtonPress, {8, 10});
  SendMouse(resizer, QEvent::MouseMove, {0, 10});
  // The pointer moved from 8 to 0, so the pane goes from 300 to 292.
  QCOMPARE(pane.width(), 292);
  QCOMPARE(right.x(), 292);
  SendMouse(resizer, QEvent::MouseMove, {-300, 10});
  QCOMPARE(pane.width(), 100);
  // The next move is -300 from the last position: 292 - 300 = -8, which is 108 short of the
  // minimum of 100.
  QCOMPARE(pane.pExtraX, -108);
  SendMouse(resizer, QEvent::MouseButtonRelease, {-300, 10}, Qt::NoButton);
  QCOMPARE(pane.pExtraX, 0);
  // The mouse was released far outside the button, so the drag ends without a click.
  QCOMPARE(clicks, 0);
}

void SideBarTest::screenshots() {
  for (bool focused : {true, false}) {
    SideBarFixture bar;
    bar.list->SetWindowActiveForTesting(true);
    bar.list->pHasFocus = focused;
    bar.list->SetListIndex(bar.RowOf("Project B"));
    auto* plus = new kova_SideBarPlusButton(&bar.pane);
    auto* minus = new kova_SideBarMinusButton(&bar.pane);
    auto* spacer = new kova_SideBarSpacerButton(&bar.pane);
    auto* resizer = new kova_SideBarResizerButton(&bar.pane);
    bar.list->setGeometry(0, 0, 196, 235);
    plus->setGeometry(0, 235, 30, 25);
    // Neighbours overlap by one pixel, so the right border of one button and the left border of
    // the next fall on the same column instead of making a double line.
    minus->setGeometry(29, 235, 30, 25);
    spacer->setGeometry(58, 235, 125, 25);
    resizer->setGeometry(183, 235, 17, 25);
    for (kova_SideBarButtonCore* button : {static_cast<kova_SideBarButtonCore*>(plus), static_cast<kova_SideBarButtonCore*>(minus)})
      button->pDrawLeftBorder = button->pDrawTopBorder = button->pDrawRightBorder = button->pDrawBottomBorder = true;
    // The spacer has no right border and the resizer no left one, so the two look like a single
    // strip joined at x = 183.
    spacer->pDrawLeftBorder = spacer->pDrawTopBorder = spacer->pDrawBottomBorder = true;
    resizer->pDrawTopBorder = resizer->pDrawRightBorder = resizer->pDrawBottomBorder = true;
    for (kova_SideBarButtonCore* button : bar.pane.findChildren<kova_SideBarButtonCore*>()) button->Open();
    SaveScreenshot(bar.pane, focused ? "sidebar_selected_focused" : "sidebar_selected_unfocused");
  }
}

ZOB_REGISTER_TEST(SideBarTest)
#include "tst_SideBar.moc"
