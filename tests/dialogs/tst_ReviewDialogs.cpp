/*
 * Checks the windows that present the results of a rescan: the change review with its nested item
 * list and details, and the lists of errors, problems and warnings. Most review tests take their
 * records from rescanChanges(), which stores one fixture version and compares another with it;
 * some build records in code to reach edge cases. List contents are compared as text through
 * RowsOf(). Clicks mostly happen in scripts queued before a modal run, and each window that opens
 * takes the next script, so scripts must be queued in the order in which the windows will open.
 */
#include "DialogTestSupport.h"
#include "support/TestRegistry.h"

#include "changes/ChangesTestSupport.h"
#include "database/RescanFixture.h"
#include "dialogs/DuplicatesListBox.h"
#include "dialogs/win_Changes.h"
#include "dialogs/win_Errors.h"
#include "dialogs/win_ItemChangeDetails.h"
#include "dialogs/win_ItemChangeList.h"
#include "dialogs/win_ProjectProcessingProblems.h"
#include "dialogs/win_SimpleWarningList.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "support/RecordingDesktopActions.h"
#include "support/TestDatabase.h"
#include "toolkit/CreateWindow.h"
#include "toolkit/ListBox.h"
#include "support/KeysInModals.h"
#include "support/Screenshots.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace RescanFixture;

namespace {

// The edit in rescanChanges() is applied to this fixture file; it is the source of the "Refresh()"
// row expected under MainWindow.
const QString kWindowFile = QStringLiteral("MainWindow.xojo_window");

// The change list of a rescan of version 2 over a stored version 1, with a
// comment added to a method of the window (a change of its members only)
// and, when asked, a second Assist() in Helper, which is left out as a
// duplicate.
std::shared_ptr<zob_DB_SourceChanges> rescanChanges(bool withDuplicate) {
  // This database ends with the function, while the change list it builds is returned and used by
  // windows long afterwards.
  TestDatabase db;
  const qint64 source = addSource(db.db());
  // Version 1 has to be stored under the source first, because the change list is the difference
  // between what is stored there and the project passed in.
  store(db.db(), source, *read("v1"));
  // An edit names a file, the text to find and its replacement, so the text to find must match the
  // fixture to the last tab and blank.
  Edits edits{{kWindowFile, "Private Sub Refresh()\n\t\t  \n", "Private Sub Refresh()\n\t\t  '] Refreshes.\n"}};
  if (withDuplicate)
    edits.append({"Helper.xojo_code", "\t#tag Property, Flags = &h0\n",
                  "\t#tag Method, Flags = &h0\n\t\tSub Assist()\n\t\tEnd Sub\n\t#tag EndMethod\n"
                  "\t#tag Property, Flags = &h0\n"});
  // The project that read() returns lives until the end of this full expression, so the raw
  // pointer is valid for the whole call and must not be kept past it.
  return db->BuildChangeList(source, read("v2", edits).get());
}

// Compares the third column exactly and returns the first match, or -1 if there is none. Members
// of a collapsed element have no row and are not found. Expanding or collapsing a row shifts those
// below it, so a row number obtained earlier may then be out of date.
int rowNamed(const ListBox& list, const QString& name) {
  for (int row = 0; row < list.RowCount(); ++row)
    if (list.Cell(row, 2) == name) return row;
  return -1;
}

// Selects the row first and then double-clicks its centre, in viewport coordinates as the event
// needs. If this opens a modal window, the call returns only after that window has closed, so
// statements after it see the outer window again.
void doubleClickRow(ListBox& list, int row) {
  list.SetListIndex(row);
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.RowRect(row).center());
}

// The font and pen the text hook leaves for a row, and the colour the
// background hook paints it.
struct CellLook {
  bool bold;
  QColor text;
  QColor background;
};
// Calls the two paint hooks directly on a small white image, without showing the window. A
// background that the hook leaves unpainted therefore reads as white.
CellLook lookOf(win_Changes& window, int row) {
  QImage image(50, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter g(&image);
  g.setClipRect(0, 0, 50, 20);
  window.lb_Changes_CellBackgroundPaint(g, row, 0);
  // Set between the two hooks so that a pen left by the background hook is not taken for the text
  // hook's choice. Black in the result means the text hook left the pen alone.
  g.setPen(QColor(Qt::black));
  window.lb_Changes_CellTextPaint(g, row, 0);
  // Font and pen are read before end(), because an ended painter no longer holds them.
  const CellLook look{g.font().bold(), g.pen().color(), image.pixelColor(10, 10)};
  g.end();
  return look;
}

}  // namespace

// The class keeps no data members: each test makes its own windows and records, so the order of
// the tests does not matter to them.
class ReviewDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs after each data row as well, even when a check failed. doubleClickRoutes() can leave a
  // script queued on purpose, and scripting is ended here before the next test starts.
  void cleanup() {
    ModalRunner::EndScripting();
    DesktopActions::setCurrent(nullptr);
  }

  // The state straight after creation, before Setup() has supplied any changes: an empty list and
  // no answer from the user.
  void changesWindow() {
    auto window = CreateWindow<win_Changes>();
    QCOMPARE(window->windowTitle(), QString("Changes"));
    QCOMPARE(window->size(), QSize(818, 543));
    QCOMPARE(window->minimumSize(), QSize(64, 64));
    QVERIFY(window->HasCloseBox());
    QCOMPARE(window->b_Update->text(), QString("Update"));
    QVERIFY(window->b_Update->isDefault());
    QVERIFY(kova_VazorOvaruWindow::IsCancelButton(*window->b_Cancel));
    QCOMPARE(window->l_Duplicates->text(),
             QString("The following items cannot be processed because they have duplicates."));
    QCOMPARE(window->lb_Changes->ColumnWidthsText(), QString("100,200,*"));
    QVERIFY(window->lb_Changes->Hierarchical());
    QVERIFY(!window->lb_Changes->HasHeading());
    QCOMPARE(window->lb_Changes->RowCount(), 0);
    QVERIFY(!window->WasOK());
  }

  void changesRowsAndSections_data() {
    QTest::addColumn<bool>("withDuplicate");
    QTest::addColumn<int>("treeHeight");
    // The two heights differ by 176, the room that the tree takes over when the duplicates list
    // and its label are not needed.
    QTest::newRow("with a duplicate") << true << 288;
    QTest::newRow("without duplicates") << false << 464;
  }
  void changesRowsAndSections() {
    QFETCH(bool, withDuplicate);
    const auto changes = rescanChanges(withDuplicate);
    auto window = CreateWindow<win_Changes>();
    window->Setup(changes);
    QTEST(window->lb_Changes->height(), "treeHeight");
    // The window is not on screen yet, and isVisible() is false for any child of a hidden window,
    // so the tests ask Shows() instead.
    QCOMPARE(Shows(window->lb_Duplicates), withDuplicate);
    QCOMPARE(Shows(window->l_Duplicates), withDuplicate);
    QCOMPARE(window->lb_Duplicates->isEnabled(), withDuplicate);
    QCOMPARE(RowsOf(*window->lb_Duplicates),
             withDuplicate ? QStringList{"Method | Utils.Helper.Assist()"} : QStringList());
    // Pages first, then the elements by full name; removed ones never fold.
    QCOMPARE(RowsOf(*window->lb_Changes), QStringList({
                                              "Modified | zob_Info Note | Overview",
                                              "Added | zob_Info Note | History",
                                              "Removed | zob_Info Note | Credits",
                                              "+ Added | Class | Canvas",
                                              "Removed | Interface | Drawable",
                                              "+ Modified | Window | MainWindow",
                                              "+ Modified | Class | Shape",
                                              "+ Modified | Module | Utils",
                                              "+ Modified | Class | Utils.Helper",
                                          }));
    ModalRunner::AddScript([&](QDialog& shown) {
      window->lb_Changes->SetExpanded(rowNamed(*window->lb_Changes, "Shape"), true);
      SaveScreenshot(shown, withDuplicate ? "win_Changes_duplicates" : "win_Changes");
      // Grows with the window from the height Setup gave it.
      shown.resize(918, 643);
      // The window grew from 818 x 543 by 100 each way, and the tree takes all of the added
      // height: 288 becomes 388, and 464 becomes 564. The duplicates list and the button only move
      // down, keeping their heights.
      QCOMPARE(window->lb_Changes->height(), (withDuplicate ? 288 : 464) + 100);
      QCOMPARE(window->lb_Duplicates->geometry(), QRect(20, 442, 878, 136));
      QCOMPARE(window->b_Update->geometry(), QRect(818, 603, 80, 20));
      shown.hide();
    });
    ModalRunner::Run(*window);
  }

  // Members of one signature that the compiler tells apart are reviewed as
  // two, each row saying what sets it apart; the duplicates list holds only
  // the external method declared once per target.
  void twinsAreReviewedApart() {
    // Nothing has been stored under this source, so the whole project is reported as added.
    TestDatabase db;
    const qint64 source = addSource(db.db());
    const auto project = Project::OfFixture("CompleteReference")->read();
    auto window = CreateWindow<win_Changes>();
    window->Setup(db->BuildChangeList(source, project.get()));
    QCOMPARE(RowsOf(*window->lb_Duplicates), QStringList{"ExternalMethod | Painter.getpid()"});
    ListBox& list = *window->lb_Changes;
    // Painter is expanded before TestRunner is looked up, because the new member rows push later
    // elements down. Looking up both first could expand the wrong row.
    const int painter = rowNamed(list, "Painter");
    list.SetExpanded(painter, true);
    list.SetExpanded(rowNamed(list, "TestRunner"), true);
    const QStringList rows = RowsOf(list);
    // filter() keeps matching rows in their order, so this fixes the sequence and the number of
    // the overloads as well as their text.
    QCOMPARE(rows.filter("Operator_Lookup"), (QStringList{
                                          "  Added | Method | Operator_Lookup(String) as Variant",
                                          "  Added | Method | Operator_Lookup(String)",
                                          "  Added | Method | Operator_Lookup(String,Variant)",
                                      }));
    QVERIFY2(rows.contains("  Added | Method | SetColors(Color())"), qPrintable(rows.join('\n')));
    QVERIFY2(rows.contains("  Added | Method | SetColors(ParamArray Color())"), qPrintable(rows.join('\n')));
    // The external method is expected in both lists: as an added member here and as the one entry
    // among the duplicates.
    QVERIFY2(rows.contains("  Added | ExternalMethod | getpid()"), qPrintable(rows.join('\n')));
    ModalRunner::AddScript([&](QDialog& shown) {
      SaveScreenshot(shown, "win_Changes_twins");
      shown.hide();
    });
    ModalRunner::Run(*window);
  }

  // Guards against members being added again on each expansion. Two rounds of opening and closing
  // must give back the exact starting rows.
  void membersListOnceAfterCollapsingTwice() {
    const auto changes = rescanChanges(false);
    auto window = CreateWindow<win_Changes>();
    window->Setup(changes);
    ListBox& list = *window->lb_Changes;
    const int utils = rowNamed(list, "Utils");
    const QStringList collapsed = RowsOf(list);
    for (int pass = 0; pass < 2; ++pass) {
      list.SetExpanded(utils, true);
      list.SetExpanded(utils, false);
    }
    QCOMPARE(RowsOf(list), collapsed);
    list.SetExpanded(utils, true);
    // Utils is row 7 of 9 while collapsed; expanded, the list has 10 rows and the single changed
    // member stands at row 8. A second copy of the member would make it 11.
    QCOMPARE(list.RowCount(), collapsed.size() + 1);
    QCOMPARE(RowsOf(list)[utils + 1], QString("  Modified | Constant | kVersion"));
    const int window_ = rowNamed(list, "MainWindow");
    list.SetExpanded(window_, true);
    QCOMPARE(RowsOf(list)[window_ + 1], QString("  Modified | Method | Refresh()"));
  }

  // Edges the rescan fixture does not reach, on records made in code.
  void elementRowKinds() {
    // The first argument of elementChange() is the kind of change: 1 is shown as "Removed" and 2
    // as "Modified".
    auto changes = std::make_shared<zob_DB_SourceChanges>();
    const ElementChangeRef removed = elementChange(1, "Gone");
    removed->AddSubElementChange(memberChange(1, element("Gone"), "Width"));
    const ElementChangeRef unchanged = elementChange(2, "Same");
    const ElementChangeRef modifiedAlone = elementChange(2, "Alone");
    modifiedAlone->AddModification(std::make_shared<zob_DB_ModificationInfo>("name", "alone", "Alone"));
    changes->AddChange(removed);
    changes->AddChange(unchanged);
    changes->AddChange(modifiedAlone);
    auto window = CreateWindow<win_Changes>();
    window->Setup(changes);
    // Three records give two rows. "Same" has neither a modification nor a changed member and is
    // left out, "Gone" gets no "+" although it holds a member, and the rows are sorted by name,
    // not by the order of adding.
    QCOMPARE(RowsOf(*window->lb_Changes), QStringList({"Modified | Class | Alone", "Removed | Class | Gone"}));
    // A null list must keep the rows already there rather than empty the window.
    window->Setup(nullptr);  // only redraws
    QCOMPARE(window->lb_Changes->RowCount(), 2);
  }

  void rowLooks() {
    const auto changes = rescanChanges(false);
    auto window = CreateWindow<win_Changes>();
    window->Setup(changes);
    // Three kinds of row: a page, a window changed in its members alone, and an element expected
    // in bold. With the fixture's order these are rows 0, 5 and 6.
    const int page = 0, members = rowNamed(*window->lb_Changes, "MainWindow"),
              elementLevel = rowNamed(*window->lb_Changes, "Shape");
    // One of the two element rows is odd and the other even, so their text styles are tried on
    // both kinds of stripe.
    QCOMPARE(members % 2, 1);
    QCOMPARE(elementLevel % 2, 0);
    const CellLook pageLook = lookOf(*window, page);
    QVERIFY(!pageLook.bold);
    QCOMPARE(pageLook.text, QColor(Qt::black));
    QCOMPARE(pageLook.background, QColor(0xF4F6FA));  // the first row is tinted
    const CellLook second = lookOf(*window, 1);
    QCOMPARE(second.background, QColor(Qt::white));

    CellLook look = lookOf(*window, members);
    QVERIFY(!look.bold);
    QCOMPARE(look.text, QColor(0x555555));
    // Selection must switch off the grey: lookOf() starts from black, and black coming back means
    // the hook did not touch the pen.
    window->lb_Changes->SetListIndex(members);
    look = lookOf(*window, members);
    QCOMPARE(look.text, QColor(Qt::black));  // the list's selected colour stays

    look = lookOf(*window, elementLevel);
    QVERIFY(look.bold);
    window->lb_Changes->SetListIndex(elementLevel);
    QVERIFY(lookOf(*window, elementLevel).bold);

    const int shape = elementLevel;
    window->lb_Changes->SetExpanded(shape, true);
    // The first member sits directly below its expanded element. Bold belongs to the element's own
    // row and must not carry over to it.
    QVERIFY(!lookOf(*window, shape + 1).bold);  // member rows keep the plain style
    QCOMPARE(lookOf(*window, shape + 1).text, QColor(Qt::black));
  }

  void doubleClickRoutes_data() {
    QTest::addColumn<QString>("row");  // the name shown; "Shape/Area" a member row of Shape
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("windows");  // title, then what the window showed
    // What a double click opens depends on the kind of change. Added or removed elements and
    // members get a message, since there are no two values to compare; modified ones open the item
    // list. Pages go straight to the details, even an added one.
    QTest::newRow("added element") << "Canvas" << QStringList{"The item was added."} << QStringList();
    QTest::newRow("removed element") << "Drawable" << QStringList{"The item was removed."} << QStringList();
    QTest::newRow("added member") << "Canvas/Background" << QStringList{"The item was added."} << QStringList();
    // The title carries the element's own name, "Helper", without its module, whereas a member's
    // title below is prefixed with its element, "Shape.Area".
    QTest::newRow("modified element, its own name")
        << "Utils.Helper" << QStringList() << QStringList{"Helper Changes", "namespace | Util | Utils"};
    QTest::newRow("modified member") << "Shape/Area" << QStringList()
                                     << QStringList{"Shape.Area Changes", "value | 1.5 | 2.5"};
    QTest::newRow("modified page") << "Overview" << QStringList()
                                   << QStringList{"Overview Changes", "details"};
    QTest::newRow("added page") << "History" << QStringList() << QStringList{"History Changes", "details"};
  }
  void doubleClickRoutes() {
    QFETCH(QString, row);
    QFETCH(QStringList, windows);
    // Created before the run so that messages raised during it are recorded rather than waiting
    // for a user.
    RecordedMessages messages;
    const auto changes = rescanChanges(false);
    auto window = CreateWindow<win_Changes>();
    window->Setup(changes);
    ListBox& list = *window->lb_Changes;
    QStringList seen;
    ModalRunner::AddScript([&](QDialog&) {
      // section() cuts at the slash: "Shape/Area" gives "Shape", and a name without a slash comes
      // back whole.
      int target = rowNamed(list, row.section('/', 0, 0));
      if (row.contains('/')) {
        list.SetExpanded(target, true);
        // Reset so that a missing member fails the check below instead of double-clicking its
        // element. The search accepts a longer cell text that begins with the member's name, at
        // depth 1. No other element is expanded, so rows of that depth belong to this one.
        target = -1;
        for (int r = 0; r < list.RowCount(); ++r)
          if (list.RowDepth(r) == 1 && list.Cell(r, 2).startsWith(row.section('/', 1))) target = r;
      }
      QVERIFY(target >= 0);
      doubleClickRow(list, target);
      QVERIFY(window->isVisible());  // the review stays open
      window->hide();
    });
    // The detail windows nest: review, item list, details.
    ModalRunner::AddScript([&](QDialog& shown) {
      // One script serves both kinds of window, because a route opens either the details or the
      // item list and goes no deeper. Each branch closes the window it was given.
      seen.append(shown.windowTitle());
      if (auto* details = qobject_cast<win_ItemChangeDetails*>(&shown)) {
        seen.append("details");
        InfoChangeRef page;
        // Page changes are numbered from 1 up to and including the count.
        for (qint64 i = 1; i <= changes->CountInfoChanges(); ++i)
          if (changes->GetInfoChange(i)->InfoName() == row) page = changes->GetInfoChange(i);
        QVERIFY(page);
        QCOMPARE(details->ta_Original->toPlainText(), page->InfoOldContents());
        QCOMPARE(details->ta_Changed->toPlainText(), page->InfoNewContents());
        QVERIFY(!details->ta_Changed->toPlainText().isEmpty());
        // An added page has no earlier contents, so the original side must be empty.
        if (row == "History") QCOMPARE(details->ta_Original->toPlainText(), QString());
        QTest::mouseClick(details->PushButton1, Qt::LeftButton);
        return;
      }
      auto* itemList = qobject_cast<win_ItemChangeList*>(&shown);
      QVERIFY(itemList);
      const QStringList rows = RowsOf(*itemList->lb_Changes);
      seen.append(rows.value(0));
      QTest::mouseClick(itemList->b_Done, Qt::LeftButton);
    });
    ModalRunner::Run(*window);
    // The second script is still queued when a message took the place of a window, and that is how
    // the absence of a window is detected.
    if (windows.isEmpty()) QCOMPARE(ModalRunner::PendingScripts(), 1);  // nothing else opened
    QCOMPARE(seen, windows);
    QTEST(messages.shown(), "messages");
  }

  // The items not documented follow the pages, each with what it is and
  // why; their details show the same words, not the stored text.
  void notDocumentedItemRows() {
    TestDatabase db;
    const qint64 source = addSource(db.db());
    const QString info = "Module=zob_Info;zob_Info.xojo_code;&h0000000000001007;&h0000000000000000;false";
    const QString ghost = "Class=Ghost;Ghost.xojo_code;&h0000000000001008;&h0000000000000000;false";
    const QString sales = "Report=Sales;Sales.xojo_report;&h0000000000001009;&h0000000000000000;false";
    // Edits replace text, so a manifest line is added by replacing an existing line with itself
    // plus the new one. The report goes into the stored version and the class into the version
    // compared with it, which makes the first a removal and the second an addition.
    store(db.db(), source, *read("v1", {{"Rescan.xojo_project", info, info + '\n' + sales}}));
    const auto changes =
        db->BuildChangeList(source, read("v1", {{"Rescan.xojo_project", info, info + '\n' + ghost}}).get());
    auto window = CreateWindow<win_Changes>();
    window->Setup(changes);
    // The reason in brackets differs: no file exists for Ghost, while Sales is of a kind that is
    // not read.
    QCOMPARE(RowsOf(*window->lb_Changes), QStringList({"Added | Not documented item | Ghost (Class, file missing)",
                                                       "Removed | Not documented item | Sales (Report, item kind not read)"}));
    QStringList details;
    ModalRunner::AddScript([&](QDialog& shown) {
      SaveScreenshot(shown, "win_Changes_not_documented");
      // Row 1 is the removed report, so its words must appear on the original side and the changed
      // side must be empty.
      doubleClickRow(*window->lb_Changes, 1);
      shown.hide();
    });
    ModalRunner::AddScript([&](QDialog& shown) {
      auto* detail = qobject_cast<win_ItemChangeDetails*>(&shown);
      QVERIFY(detail);
      details << shown.windowTitle() << detail->ta_Original->toPlainText() << detail->ta_Changed->toPlainText();
      QTest::mouseClick(detail->PushButton1, Qt::LeftButton);
    });
    ModalRunner::Run(*window);
    QCOMPARE(details, QStringList({"Sales Changes", "Report, item kind not read", ""}));
  }

  void detailWindowsNestThreeDeep() {
    // The three scripts are queued in opening order: review, item list, details. Each outer script
    // is paused inside its double click while the inner window runs, so the windows close in the
    // reverse order.
    const auto changes = rescanChanges(false);
    auto window = CreateWindow<win_Changes>();
    window->Setup(changes);
    QStringList opened;
    ModalRunner::AddScript([&](QDialog& review) {
      opened.append(review.windowTitle());
      const int shape = rowNamed(*window->lb_Changes, "Shape");
      window->lb_Changes->SetExpanded(shape, true);
      doubleClickRow(*window->lb_Changes, shape + 1);  // Area, modified
      QVERIFY(review.isVisible());
      // Reached once both inner windows have closed. Update then ends the review and is what makes
      // WasOK() true.
      QTest::mouseClick(window->b_Update, Qt::LeftButton);
    });
    ModalRunner::AddScript([&](QDialog& list) {
      opened.append(list.windowTitle());
      // The cast has no check of its own and relies on this script being the second to run.
      doubleClickRow(*static_cast<win_ItemChangeList&>(list).lb_Changes, 0);
      QVERIFY(list.isVisible());
      QTest::mouseClick(static_cast<win_ItemChangeList&>(list).b_Done, Qt::LeftButton);
    });
    ModalRunner::AddScript([&](QDialog& details) {
      auto& shown = static_cast<win_ItemChangeDetails&>(details);
      // Opened from the item list, the details window keeps its general title; a page opened from
      // the review puts its name there, as doubleClickRoutes() expects.
      opened.append(shown.windowTitle() + ": " + shown.ta_Original->toPlainText() + " / " +
                    shown.ta_Changed->toPlainText());
      QTest::mouseClick(shown.PushButton1, Qt::LeftButton);
    });
    ModalRunner::Run(*window);
    QCOMPARE(opened, QStringList({"Changes", "Shape.Area Changes", "Change Details: 1.5 / 2.5"}));
    QVERIFY(window->WasOK());
  }

  void itemChangeListToDetails() {
    auto change = std::make_shared<zob_DB_Change>(2);
    // Values with line breaks, to see that both the list cells and the details text keep them. The
    // rows are expected in the order in which the modifications were added.
    change->AddModification(std::make_shared<zob_DB_ModificationInfo>("comments", "old\nlines", "new\nlines"));
    change->AddModification(std::make_shared<zob_DB_ModificationInfo>("value", "1", "2"));
    change->AddModification(std::make_shared<zob_DB_ModificationInfo>("name", "a", "A"));
    auto list = CreateWindow<win_ItemChangeList>();
    QCOMPARE(list->windowTitle(), QString("Item Changes"));
    QCOMPARE(list->size(), QSize(600, 400));
    QCOMPARE(list->minimumSize(), QSize(64, 64));
    QCOMPARE(list->maximumSize(), QSize(32000, 32000));
    QVERIFY(list->HasCloseBox());
    QCOMPARE(list->lb_Changes->Heading(0), QString("Item"));
    QCOMPARE(list->lb_Changes->Heading(1), QString("Original"));
    QCOMPARE(list->lb_Changes->Heading(2), QString("New"));
    QString detailsTitle, original, changed;
    ModalRunner::AddScript([&](QDialog& shown) {
      SaveScreenshot(shown, "win_ItemChangeList");
      // Below the rows, with none selected: nothing opens.
      QTest::mouseDClick(list->lb_Changes->viewport(), Qt::LeftButton, {},
                         QPoint(5, list->lb_Changes->viewport()->height() - 2));
      // This is the double click meant to use the one details script queued below. A window opened
      // by the click beneath the rows would have used it up already.
      doubleClickRow(*list->lb_Changes, 0);
    });
    ModalRunner::AddScript([&](QDialog& shown) {
      auto& details = static_cast<win_ItemChangeDetails&>(shown);
      detailsTitle = details.windowTitle();
      original = details.ta_Original->toPlainText();
      changed = details.ta_Changed->toPlainText();
      SaveScreenshot(shown, "win_ItemChangeDetails");
      // The inner script closes both windows, first the details and then the list behind them,
      // whose double click has not returned yet.
      QTest::mouseClick(details.PushButton1, Qt::LeftButton);
      QTest::mouseClick(list->b_Done, Qt::LeftButton);
    });
    // Sets the title, fills the list and blocks until the list is closed, so what the scripts
    // stored can be compared right after it.
    list->SetupAndShowModal("Shape.Draw() Changes", change);
    QCOMPARE(list->windowTitle(), QString("Shape.Draw() Changes"));
    QCOMPARE(RowsOf(*list->lb_Changes),
             QStringList({"comments | old\nlines | new\nlines", "value | 1 | 2", "name | a | A"}));
    QCOMPARE(detailsTitle, QString("Change Details"));
    QCOMPARE(original, QString("old\nlines"));
    QCOMPARE(changed, QString("new\nlines"));

    auto unshown = CreateWindow<win_ItemChangeList>();
    // With no change to show, the call returns without opening a window and without setting the
    // title. No script is queued for it, and the zero below also shows that the two earlier
    // scripts were used.
    unshown->SetupAndShowModal("Never", nullptr);
    QCOMPARE(unshown->windowTitle(), QString("Item Changes"));
    QCOMPARE(ModalRunner::PendingScripts(), 0);
  }

  void detailsShareTheWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("half");
    QTest::addColumn<int>("changedLeft");
    // The three rows follow from one rule: half is (width - 60) / 2 rounded down, and the
    // right-hand text starts at half + 38. Width 701 gives 641 / 2 = 320 and 358, the same as
    // width 700, so the odd pixel goes to the right margin.
    QTest::newRow("minimum") << 500 << 220 << 258;
    QTest::newRow("odd width") << 701 << 320 << 358;
    QTest::newRow("designed") << 700 << 320 << 358;
  }
  void detailsShareTheWidth() {
    QFETCH(int, width);
    auto details = CreateWindow<win_ItemChangeDetails>();
    QCOMPARE(details->windowTitle(), QString("Change Details"));
    QCOMPARE(details->minimumSize(), QSize(500, 300));
    QCOMPARE(details->maximumSize(), QSize(32000, 32000));
    QVERIFY(!details->HasCloseBox());
    QCOMPARE(details->PushButton1->text(), QString("Done"));
    // Shown first because Qt delivers the resize event of a hidden widget only when it is shown,
    // and the layout would not follow before then.
    details->show();
    details->resize(width, 500);
    QTEST(details->ta_Original->width(), "half");
    QTEST(details->ta_Changed->width(), "half");
    QTEST(details->ta_Changed->x(), "changedLeft");
    QCOMPARE(details->ta_Original->geometry().top(), 14);
    // 14 pixels stay free above the text and 52 below it for the button, which leaves 434 of the
    // 500.
    QCOMPARE(details->ta_Original->height(), 500 - 14 - 52);
    QCOMPARE(details->ta_Changed->height(), 500 - 14 - 52);
    QCOMPARE(details->PushButton1->geometry(), QRect(width - 100, 500 - 40, 80, 20));
  }

  void errorsGrowTheirColumns_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QStringList>("rows");
    // The column count comes from the widest line, and shorter lines are filled with empty cells,
    // including those added before the widest one was met.
    QTest::newRow("one tab among single words") << QStringList{"one", "two\twords", "three"} << 2
                                                << QStringList{"one | ", "two | words", "three | "};
    QTest::newRow("the count never shrinks") << QStringList{"a\tb\tc", "d"} << 3 << QStringList{"a | b | c", "d |  | "};
    // Lines of nothing but blanks get no row, but an empty field between two tabs stays as an
    // empty cell: "x", nothing, "y" makes three columns.
    QTest::newRow("blank lines skipped, ends trimmed")
        << QStringList{"   ", "  padded  ", "", "x\t\ty"} << 3 << QStringList{"padded |  | ", "x |  | y"};
  }
  void errorsGrowTheirColumns() {
    QFETCH(QStringList, lines);
    auto window = CreateWindow<win_Errors>();
    ModalRunner::AddScript([&](QDialog& shown) {
      // The other rows would save under the same name, so one row alone takes the picture.
      // Wrapping the tag in QByteArray compares the characters rather than two pointers.
      if (QTest::currentDataTag() == QByteArray("one tab among single words")) SaveScreenshot(shown, "win_Errors");
      QVERIFY(PressKeyInModal(shown, QString(), Qt::Key_Return).closed);  // Done
    });
    window->SetupAndShowModal("ERROR", "Errors loading changes (1).", lines);
    QCOMPARE(window->windowTitle(), QString("ERROR"));
    QCOMPARE(window->l_Info->text(), QString("Errors loading changes (1)."));
    QTEST(window->lb_ErrorList->ColumnCount(), "columns");
    QTEST(RowsOf(*window->lb_ErrorList), "rows");
    QCOMPARE(window->result(), int(QDialog::Accepted));
    // The columns share the width evenly, give or take a pixel where it does not divide: 100
    // pixels over three columns gives 33, 33 and 34.
    const int columnWidth = window->lb_ErrorList->ColumnWidth(0);
    for (int column = 1; column < window->lb_ErrorList->ColumnCount(); ++column)
      QVERIFY(qAbs(window->lb_ErrorList->ColumnWidth(column) - columnWidth) <= 1);
  }

  void errorsWindow() {
    auto window = CreateWindow<win_Errors>();
    QCOMPARE(window->windowTitle(), QString("Errors"));
    QCOMPARE(window->size(), QSize(774, 542));
    QCOMPARE(window->minimumSize(), QSize(774, 542));
    QVERIFY(window->HasCloseBox());
    QCOMPARE(window->lb_ErrorList->RowHeight(), 50);
    QVERIFY(window->b_Done->isDefault());
    window->show();
    // The starting size is also the minimum, so a smaller request must leave the window as it was.
    window->resize(500, 400);
    QCOMPARE(window->size(), QSize(774, 542));
    window->resize(874, 642);
    // Grown by 100 each way, the list keeps 20 pixels free at both sides (874 - 40 = 834), and the
    // button moves with the bottom right corner.
    QCOMPARE(window->lb_ErrorList->geometry(), QRect(20, 69, 834, 530));
    QCOMPARE(window->b_Done->geometry(), QRect(774, 611, 80, 20));
  }

  void processingProblems_data() {
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("wasContinue");
    QTest::newRow("Continue") << "continue" << true;
    QTest::newRow("Cancel") << "cancel" << false;
    QTest::newRow("Escape") << "escape" << false;
    QTest::newRow("close request") << "close" << false;
  }
  void processingProblems() {
    QFETCH(QString, end);
    auto window = CreateWindow<win_ProjectProcessingProblems>();
    QCOMPARE(window->windowTitle(), QString("Processing Problems"));
    QCOMPARE(window->size(), QSize(836, 544));
    QVERIFY(!window->HasCloseBox());
    QVERIFY(!window->b_Continue->isDefault());
    QVERIFY(window->ta_Problems->isReadOnly());
    // Starts as true, so a script that did not run, or an ending that left the window open, fails
    // the check after the run.
    bool stillShown = true;
    ModalRunner::AddScript([&](QDialog& shown) {
      if (end == "continue") {
        SaveScreenshot(shown, "win_ProjectProcessingProblems");
        // Grown, the text area passes beneath the buttons, which stay on top.
        shown.resize(1036, 744);
        // The window grew by 200 each way. The text area now reaches from 102 down to 676, while
        // the buttons stay at 504 and so lie within it.
        QCOMPARE(window->ta_Problems->geometry(), QRect(20, 102, 996, 574));
        QCOMPARE(window->b_Continue->geometry(), QRect(720, 504, 96, 20));
        // childAt() returns the topmost child at a point. If the text area were stacked above the
        // buttons it would be returned here, and the buttons could not be clicked.
        QCOMPARE(shown.childAt(window->b_Continue->geometry().center()), window->b_Continue);
        QCOMPARE(shown.childAt(window->b_Cancel->geometry().center()), window->b_Cancel);
        // Neither button is the default, wherever the focus is.
        for (const QString& focus : {QString(), QStringLiteral("Cancel"), QStringLiteral("Continue")})
          QCOMPARE(PressKeyInModal(shown, focus, Qt::Key_Return).pressed, QString());
        QVERIFY(shown.isVisible());
        QTest::mouseClick(window->b_Continue, Qt::LeftButton);
      }
      if (end == "cancel") QTest::mouseClick(window->b_Cancel, Qt::LeftButton);
      // Escape is pressed with the focus on Continue, to show that it goes to Cancel whatever has
      // the focus.
      if (end == "escape") QCOMPARE(PressKeyInModal(shown, "Continue", Qt::Key_Escape).pressed, QString("Cancel"));
      if (end == "close") SendCloseRequest(shown);
      stillShown = shown.isVisible();
    });
    window->SetupAndShowModal("line 1\nline 2");
    QVERIFY(!stillShown);
    QTEST(window->WasContinue(), "wasContinue");
    QCOMPARE(window->ta_Problems->toPlainText(), QString("line 1\nline 2"));
    QCOMPARE(window->windowTitle(), QString("Processing Problems"));
  }

  void simpleWarningList() {
    auto window = CreateWindow<win_SimpleWarningList>();
    QVERIFY(window->isVisible());  // on screen before it is filled
    QCOMPARE(window->windowTitle(), QString("Untitled"));
    QCOMPARE(window->size(), QSize(600, 400));
    QVERIFY(window->HasCloseBox());
    QVERIFY(window->b_OK->isDefault());
    ModalRunner::AddScript([&](QDialog& shown) {
      SaveScreenshot(shown, "win_SimpleWarningList");
      shown.resize(800, 600);
      // Grown from 600 x 400, the list now covers the place of the OK button, which does not move;
      // the button must remain on top to take the click.
      QCOMPARE(window->lb_Items->geometry(), QRect(20, 70, 760, 476));
      QCOMPARE(window->b_OK->geometry(), QRect(500, 360, 80, 20));
      QCOMPARE(shown.childAt(window->b_OK->geometry().center()), window->b_OK);
      QTest::mouseClick(window->b_OK, Qt::LeftButton);
    });
    window->SetupAndShowModal("Skipped External Items", "The following external items were skipped (not supported)",
                              {"Legacy.xojo_xml_code", "", " padded "});
    QCOMPARE(window->windowTitle(), QString("Skipped External Items"));
    QCOMPARE(window->l_Warning->text(), QString("The following external items were skipped (not supported)"));
    // Unlike the error list, this one keeps an empty item as a row of its own and does not trim
    // blanks.
    QCOMPARE(RowsOf(*window->lb_Items), QStringList({"Legacy.xojo_xml_code", "", " padded "}));
    QCOMPARE(window->result(), int(QDialog::Accepted));
  }

  // The list keeps its arrow keys, and Return from it presses OK.
  void simpleWarningListTakesReturnFromItsList() {
    auto window = CreateWindow<win_SimpleWarningList>();
    // Both starting values are ones that fail the checks below, so the test cannot pass without
    // its script having run.
    int selectedBeforeReturn = -1;
    bool shownAfterReturn = true;
    ModalRunner::AddScript([&](QDialog& shown) {
      window->lb_Items->setFocus(Qt::TabFocusReason);
      QCOMPARE(shown.focusWidget(), window->lb_Items);
      // Nothing is selected at first, so the first Down selects row 0 and the second row 1. An
      // index of 1 shows that the list handled both keys itself.
      QTest::keyClick(window->lb_Items, Qt::Key_Down);
      QTest::keyClick(window->lb_Items, Qt::Key_Down);
      selectedBeforeReturn = window->lb_Items->ListIndex();
      // Sent to the list, not to the window, because the point is that the list passes Return on
      // to the default button.
      QTest::keyClick(window->lb_Items, Qt::Key_Return);
      shownAfterReturn = shown.isVisible();
      // Ends the run even if Return did nothing, so that the failure is reported by the checks
      // below instead of leaving the test waiting.
      if (shownAfterReturn) shown.hide();
    });
    window->SetupAndShowModal("Skipped External Items", "The following external items were skipped (not supported)",
                              {"One.xojo_xml_code", "Two.xojo_xml_code", "Three.xojo_xml_code"});
    QCOMPARE(selectedBeforeReturn, 1);
    QVERIFY(!shownAfterReturn);
    QCOMPARE(window->result(), int(QDialog::Accepted));
  }
};

ZOB_REGISTER_TEST(ReviewDialogsTest)
#include "tst_ReviewDialogs.moc"
