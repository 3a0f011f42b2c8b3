/*
 * Exercises the window that splits one source's elements between a documentation set and the rest,
 * driving it through its real controls. An Editor seeds a database, loads the two complementary
 * element sets and hands both to the window in Setup; act then turns short text actions into
 * opened rows, filter choices and button clicks. Results are read back as text: describe prints
 * the sets themselves, while TreeRows shows what a list displays under its filter. The moves
 * change the very sets the Editor holds, so a test can compare them after its actions without
 * asking the window.
 */
#include "DialogTestSupport.h"
#include "elementsetlist/HandBuiltSource.h"
#include "support/Screenshots.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"
#include "support/sqlite/StatementFailure.h"

#include "app/AppResources.h"
#include "dialogs/win_EditDocSetSource.h"
#include "elements/rbClass.h"
#include "elementsetlist/zobElementSetListBox.h"
#include "platform/BundleResources.h"
#include "selection/zobElementSet.h"
#include "selection/zobFilter.h"
#include "toolkit/CreateWindow.h"
#include "toolkit/PopupMenu.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <sqlite3.h>

using namespace ElementSetRowTags;

using HandBuiltSource::TreeRows;
using HandBuiltSource::RowWithText;

namespace {

// The hand-built source with documentation set 1 taking Alpha, Widget with
// Foo(Integer,String) and Size, and IRun with Run; three filters:
// "Everything in classes", "Nothing" (no components) and "Public methods"
// (only the public methods of classes, not the classes themselves).
void SeedEditorDatabase(SQLiteDatabase& db) {
  // The source has to be there first, because the rows below refer to its elements and members by
  // id, such as element 1 for Widget and members 11 and 14 for its Foo(Integer,String) and Size.
  HandBuiltSource::Seed(db);
  HandBuiltSource::Execute(db, {
      "INSERT INTO docSets(id, name) VALUES (1, 'Manual')",
      "INSERT INTO docSetSources(docSetID, sourceID) VALUES (1, 1)",
      "INSERT INTO docSetElements(docSetID, sourceID, elementID, type) VALUES (1, 1, 2, 1), (1, 1, 1, 1), (1, 1, 5, 2)",
      "INSERT INTO docSetSubElements(docSetID, sourceID, elementID, subElementID, type) VALUES"
      " (1, 1, 1, 11, 4), (1, 1, 1, 14, 6), (1, 1, 5, 51, 4)",
      "INSERT INTO filters(id, name) VALUES (1, 'Public methods'), (2, 'everything in classes'), (3, 'Nothing')",
      "INSERT INTO filterSettings(filterID, name, value) VALUES (1, 'zobFC_ClassMethPub', 0),"
      " (2, 'zobFC_Class', 0), (2, 'zobFC_ClassMethPub', 0), (2, 'zobFC_ClassMethPriv', 0),"
      " (2, 'zobFC_ClassPropPub', 0), (2, 'zobFC_ClassConstPub', 0)",
  });
}

// The members are destroyed in reverse order, so the window goes first, while the sets it shows
// and the database are still alive. Keep the window as the last member.
struct Editor {
  TestDatabase db;
  std::shared_ptr<zobElementSet> unselected;
  std::shared_ptr<zobElementSet> selected;
  std::unique_ptr<win_EditDocSetSource> window = CreateWindow<win_EditDocSetSource>();

  // Loads the sets but leaves the window alone. The gap before Setup lets a test change the filter
  // tables or attach a statement failure that hits only what Setup reads.
  Editor() {
    SeedEditorDatabase(db.db());
    unselected = zobElementSet::Load(&db.db(), 1, 1, zobElementSet::NotInDocSet, false);
    selected = zobElementSet::Load(&db.db(), 1, 1, zobElementSet::InDocSet, false);
  }
  void Setup() { window->Setup(&db.db(), unselected, selected); }
  // "U" is the Unselected side, and any other text gives the Selected side. Popup follows the same
  // rule.
  zobElementSetListBox& List(const QString& side) { return side == "U" ? *window->lb_Unselected : *window->lb_Selected; }
  toolkit::PopupMenu& Popup(const QString& side) {
    return side == "U" ? *window->pop_UnselectedFilter : *window->pop_SelectedFilter;
  }
};

// One line per element of the kinds shown: kind, full name and its member
// signatures; a module or window only counts its members; " *" marks an
// element held only for its members.
QStringList describe(const zobElementSet& set) {
  // Reads the set in its own order, kind by kind, so an expected list checks the position of
  // elements and members as well as their presence.
  QStringList lines;
  for (qint64 kind : {1, 2, 3, 4}) {
    for (const ElementRef& element : set.GetElements(kind)) {
      QString line = rbElementCore::GetElementTypeName(kind, false) + ' ' + element->GetFullName();
      // Kinds 3 and 4 give lines such as "Module Util.Tools (14)", which keeps the expected lists
      // short while still showing that members moved: 14 becomes 12 when two leave.
      if (kind >= 3) {
        line += QString(" (%1)").arg(element->CountSubElements());
      } else {
        QStringList members;
        // A member with an empty signature still takes its place, so it shows up as nothing
        // between two commas, as in "Callback, , Beep()".
        for (const rbSubElementRef& member : element->GetAllSubElements()) members.append(member->GetSignature());
        if (!members.isEmpty()) line += ": " + members.join(", ");
      }
      if (element->pOnlyMatchedBySubelement) line += " *";
      lines.append(line);
    }
  }
  return lines;
}


// The row texts in popup order, with the blank row as an empty string, so an index into this list
// is also the popup's row number.
QStringList popupRows(const toolkit::PopupMenu& popup) {
  QStringList rows;
  for (int row = 0; row < popup.RowCount(); ++row) rows.append(popup.RowText(row));
  return rows;
}

// Runs actions on the editor: "open:U:Classes" opens the first row of that
// text in lb_Unselected (S: lb_Selected), "select:S:Run" selects one,
// "filter:U:Nothing" chooses a filter by its row text (an empty name the
// blank row), and "-->", "<--", "All -->", "<-- All" press the move buttons.
void act(Editor& editor, const QStringList& actions) {
  // The actions run in order on one window, and each sees the rows the one before it left. The
  // third part is everything after the second colon, so "filter:U:" gives an empty text, and a
  // button caption without a colon lands whole in verb.
  for (const QString& action : actions) {
    const QString verb = action.section(':', 0, 0);
    const QString side = action.section(':', 1, 1);
    const QString text = action.section(':', 2);
    if (verb == "open" || verb == "select") {
      // The row is looked up again for each action, since opening a row shifts those below it and
      // a move rebuilds the lists. As the first match counts, "open:U:Methods" means the topmost
      // Methods row showing, so a test opens only the parents it needs.
      const int row = RowWithText(editor.List(side), text);
      // A failed check here returns from act only. The test is marked as failed, but its remaining
      // lines still run.
      QVERIFY2(row >= 0, qPrintable(action));
      if (verb == "open") editor.List(side).SetExpanded(row, true);
      else editor.List(side).SetSelected(row, true);
    } else if (verb == "filter") {
      // The match is exact and minds case, so the name has to be written as it is stored, for
      // instance "everything in classes" with a small e.
      const int row = popupRows(editor.Popup(side)).indexOf(text);
      QVERIFY2(row >= 0, qPrintable(action));
      editor.Popup(side).SetSelectedIndex(row);
    } else {
      // A misspelled action falls through to the null pointer and fails the check below with its
      // own text, instead of being skipped without notice.
      QPushButton* button = action == "-->"       ? editor.window->b_MoveToSelected
                            : action == "<--"     ? editor.window->b_MoveToUnselected
                            : action == "All -->" ? editor.window->b_MoveAllToSelected
                            : action == "<-- All" ? editor.window->b_MoveAllToUnselected
                                                  : nullptr;
      QVERIFY2(button, qPrintable(action));
      QTest::mouseClick(button, Qt::LeftButton);
    }
  }
}

}  // namespace

class SourceEditorTest : public QObject {
  Q_OBJECT

 private slots:
  // The resources folder is a process-wide setting, so cleanupTestCase puts it back for whatever
  // runs afterwards.
  void initTestCase() { BundleResources::setResourcesFolderForTesting(ZOBRIN_FIXTURES_DIR "/../../resources/bundle"); }
  void cleanupTestCase() { BundleResources::resetResourcesFolder(); }
  // QtTest calls this after each test function and each data row, even one that stopped at a
  // failed check, so scripting cannot leak into the next.
  void cleanup() { ModalRunner::EndScripting(); }

  void window();
  void setupShowsBothSetsAndTheFilters();
  void filtersThatCannotBeRead();
  void filterChoices();
  void bothSidesIconIgnoresTheOtherFilter();
  void moves_data();
  void moves();
  void emptiedElementComesBackClosed();
  void movesBeforeSetup();
  void saveAndCancel_data();
  void saveAndCancel();
};

// Checks the window as built, before Setup has given it any data, and only then fills it for the
// screenshot.
void SourceEditorTest::window() {
  Editor editor;
  win_EditDocSetSource& window = *editor.window;
  QCOMPARE(window.windowTitle(), QString("Edit Documentation Set Source"));
  QCOMPARE(window.size(), QSize(1004, 748));
  // Equal minimum and maximum sizes are what make the window impossible to resize.
  QCOMPARE(window.minimumSize(), window.maximumSize());
  QVERIFY(!window.HasCloseBox());
  QVERIFY(!window.isVisible());
  QCOMPARE(window.GroupBox1->title(), QString("Parts"));
  const QList<std::pair<QLabel*, QString>> labels{
      {window.Label7, "Display Name:"}, {window.Label6, "Output folder name:"}, {window.Label2, "Unselected"},
      {window.Label1, "Selected"},      {window.Label4, "Filter:"},             {window.Label5, "Filter:"},
      {window.Label8, "= Has both unselected and selected parts"},
      {window.Label9, "= Only subelements match the filter"}};
  for (const auto& [label, text] : labels) QCOMPARE(label->text(), text);
  QCOMPARE(window.tf_DisplayName->text(), QString());
  QCOMPARE(window.tf_FolderName->text(), QString());
  // Compared with a fresh QLineEdit, so the check says that the field sets no limit of its own,
  // without naming Qt's default.
  QCOMPARE(window.tf_FolderName->maxLength(), QLineEdit().maxLength());
  // mapTo gives the position within the window, whatever container the list sits in, whereas
  // geometry() would be relative to its direct parent.
  QCOMPARE(window.lb_Selected->mapTo(&window, QPoint(0, 0)), QPoint(562, 108));
  QCOMPARE(window.lb_Unselected->size(), QSize(400, 553));
  QCOMPARE(window.b_MoveAllToUnselected->mapTo(&window, QPoint(0, 0)), QPoint(462, 448));
  for (zobElementSetListBox* list : {window.lb_Unselected, window.lb_Selected}) {
    QCOMPARE(list->ColumnCount(), 3);
    QCOMPARE(list->GetSelectionType(), ListBox::SelectionMultiple);
    QVERIFY(!list->HasHeading());
  }
  const QList<std::pair<QPushButton*, QString>> buttons{
      {window.b_MoveToSelected, "-->"},      {window.b_MoveToUnselected, "<--"}, {window.b_MoveAllToSelected, "All -->"},
      {window.b_MoveAllToUnselected, "<-- All"}, {window.b_Save, "Save"},       {window.b_Cancel, "Cancel"}};
  for (const auto& [button, caption] : buttons) {
    QCOMPARE(button->text(), caption);
    QVERIFY(!button->isDefault());
    // With neither a default nor a cancel button, Return and Escape have nothing to press; the
    // last row of saveAndCancel_data checks the effect.
    QVERIFY(!kova_VazorOvaruWindow::IsCancelButton(*button));
  }
  // Compares the pictures pixel by pixel, as two pixmap objects may differ while showing the same
  // icon.
  QCOMPARE(window.c_BothSides->pixmap().toImage(), AppResources::icon_contrast_high_rotated().toImage());
  QCOMPARE(window.c_BothSides->focusPolicy(), Qt::NoFocus);
  QCOMPARE(window.c_SubelementsOnly->geometry(), QRect(20, 720, 16, 16));
  QCOMPARE(popupRows(*window.pop_SelectedFilter), QStringList{});

  // The expected tab chain, checked pair by pair: each control must lead to the next in the array.
  // Where the last one leads is not checked.
  QWidget* order[] = {window.tf_DisplayName,      window.tf_FolderName,       window.pop_SelectedFilter,
                      window.lb_Unselected,       window.lb_Selected,         window.pop_UnselectedFilter,
                      window.b_MoveToUnselected,  window.b_MoveToSelected,    window.b_MoveAllToUnselected,
                      window.b_MoveAllToSelected, window.b_Save,              window.b_Cancel};
  for (size_t i = 1; i < std::size(order); ++i) QCOMPARE(NextTabStop(order[i - 1]), order[i]);

  editor.Setup();
  window.tf_DisplayName->setText("Hand");
  window.tf_FolderName->setText("hand_docs");
  act(editor, {"open:U:Classes", "open:U:Widget", "open:S:Classes", "filter:U:Public methods", "open:S:Interfaces"});
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QVERIFY(SaveScreenshot(window, "win_EditDocSetSource"));
}

void SourceEditorTest::setupShowsBothSetsAndTheFilters() {
  Editor editor;
  // Has to exist before Setup runs, so that a message shown while loading is caught by the check
  // at the end.
  RecordedMessages messages;
  editor.Setup();
  // The same object, not an equal one: with no filter chosen, a list works directly on the set it
  // was given.
  QCOMPARE(editor.window->lb_Unselected->Source(), editor.unselected);
  QCOMPARE(editor.window->lb_Selected->Source(), editor.selected);
  // In these rows "+" marks a closed row, "-" an open one and a blank one that cannot be opened,
  // after two spaces of indent per level. The set holds just classes and interfaces, so there are
  // no group rows for modules or windows.
  QCOMPARE(TreeRows(*editor.window->lb_Selected), (QStringList{"+Classes", "+Interfaces"}));
  QCOMPARE(TreeRows(*editor.window->lb_Unselected), (QStringList{"+Classes", "+Interfaces", "+Modules", "+Windows"}));
  // Ordered by name without regard to case: "everything" comes before "Nothing", which a plain
  // byte comparison would reverse, and ids 2, 3, 1 show that the stored order does not matter.
  const QStringList names{"", "everything in classes", "Nothing", "Public methods"};
  QCOMPARE(popupRows(*editor.window->pop_UnselectedFilter), names);
  QCOMPARE(popupRows(*editor.window->pop_SelectedFilter), names);
  // One object per filter, the same in both popups.
  for (int row = 1; row < names.size(); ++row) {
    const FilterRef filter = editor.window->pop_UnselectedFilter->RowTag(row).value<FilterRef>();
    QVERIFY(filter);
    QCOMPARE(filter->GetName(), names[row]);
    QCOMPARE(editor.window->pop_SelectedFilter->RowTag(row).value<FilterRef>(), filter);
  }
  // The blank row has no filter attached, which is why the loop above starts at row 1.
  QVERIFY(!editor.window->pop_UnselectedFilter->RowTag(0).isValid());
  QVERIFY(!editor.window->HadChanges());
  QCOMPARE(messages.shown(), QStringList{});
}

void SourceEditorTest::filtersThatCannotBeRead() {
  // No stored filter, and no table to hold them: the blank rows alone.
  for (const char* statement : {"DELETE FROM filters", "DROP TABLE filters"}) {
    Editor editor;
    RecordedMessages messages;
    // Runs after the Editor has loaded its sets and before Setup reads the filters, so only the
    // filters are affected.
    HandBuiltSource::Execute(editor.db.db(), {statement});
    editor.Setup();
    QCOMPARE(popupRows(*editor.window->pop_UnselectedFilter), QStringList{""});
    QCOMPARE(popupRows(*editor.window->pop_SelectedFilter), QStringList{""});
    // Even the dropped table is passed over without a message, unlike the failing settings query
    // below.
    QCOMPARE(messages.shown(), QStringList{});
    QCOMPARE(TreeRows(*editor.window->lb_Selected), (QStringList{"+Classes", "+Interfaces"}));
  }
  {
    // The second filter's settings fail: it and those after it are missing.
    // How many matching compiles one filter's settings query makes.
    int perFilter = 0;
    {
      Editor counting;
      // The limit is far beyond what Setup reaches, so this one only counts. Dividing by the three
      // seeded filters gives the matches per filter, and the test need not know how the query is
      // built.
      StatementFailure never = StatementFailure::readFrom("filterSettings", 1000000);
      never.attach(counting.db.db());
      counting.Setup();
      perFilter = never.matches() / 3;
    }
    // With zero, the failure below would be set for the very first match and hit the first filter
    // instead of the second.
    QVERIFY(perFilter > 0);
    Editor editor;
    RecordedMessages messages;
    // If one filter takes 2 matches, the third match fails, which is the first one of the second
    // filter. The filters are read in name order, so "everything in classes" is complete by then
    // and "Nothing" is the one that breaks.
    StatementFailure failure = StatementFailure::readFrom("filterSettings", perFilter + 1);
    failure.attach(editor.db.db());
    editor.Setup();
    // One message for the whole load, although two filters are missing from the popups.
    QCOMPARE(messages.shown(), QStringList{"There was an error loading the filter information."});
    QCOMPARE(popupRows(*editor.window->pop_UnselectedFilter), (QStringList{"", "everything in classes"}));
    QCOMPARE(popupRows(*editor.window->pop_SelectedFilter), (QStringList{"", "everything in classes"}));
    QCOMPARE(TreeRows(*editor.window->lb_Unselected), (QStringList{"+Classes", "+Interfaces", "+Modules", "+Windows"}));
  }
}

void SourceEditorTest::filterChoices() {
  Editor editor;
  editor.Setup();
  zobElementSetListBox& left = *editor.window->lb_Unselected;
  zobElementSetListBox& right = *editor.window->lb_Selected;
  act(editor, {"open:U:Classes", "open:U:Widget", "open:U:Methods", "open:S:Classes"});
  // Kept to show that a filter on the left leaves the right list's rows and open state alone.
  const QStringList rightRows = TreeRows(right);

  // Only public methods of classes: Widget stays for them alone.
  act(editor, {"filter:U:Public methods"});
  // Under a filter the list shows a separate, reduced set; editor.unselected keeps its full
  // content.
  QVERIFY(left.Source() != editor.unselected);
  // The star is there because the filter takes public methods but not classes. Hidden() is private
  // and drops out, as do the members of other kinds.
  QCOMPARE(describe(*left.Source()), QStringList{"Class Widget: Foo(), Baz() *"});
  // Classes, Widget and Methods were opened before the filter was chosen, and they stay open
  // although the list now shows another set.
  QCOMPARE(TreeRows(left), (QStringList{"-Classes", "  -Widget", "    -Methods", "       Foo", "       Baz"}));
  QCOMPARE(TreeRows(right), rightRows);
  QCOMPARE(right.Source(), editor.selected);

  act(editor, {"filter:U:Nothing"});
  // An empty set leaves no rows at all, not even the group rows.
  QCOMPARE(TreeRows(left), QStringList{});
  act(editor, {"filter:U:"});
  QCOMPARE(left.Source(), editor.unselected);
  // The open rows are remembered even through the empty list: Classes and Widget are open again.
  QCOMPARE(TreeRows(left).mid(0, 3), (QStringList{"-Classes", "   Noted", "  -Widget"}));
  QVERIFY(!editor.window->HadChanges());
}

void SourceEditorTest::bothSidesIconIgnoresTheOtherFilter() {
  Editor editor;
  editor.Setup();
  // Both Classes rows are opened first, then the left list is emptied by its filter, so the icon
  // on the right cannot depend on what the left one shows.
  act(editor, {"open:U:Classes", "open:S:Classes", "filter:U:Nothing"});
  zobElementSetListBox& right = *editor.window->lb_Selected;
  editor.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
  // Drawn from the viewport, so that the coordinates of RowRect fit the image. One fixed format
  // keeps the colours comparable with the palette's.
  const QImage image = right.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QColor base = right.palette().color(QPalette::Base);
  // Counts the pixels that differ from the background in the first 22 pixels of column 1, which
  // begins where column 0 ends. The row must not be selected, as its highlight would count too.
  auto marksInColumn1 = [&](const QString& name) {
    const QRect rect = right.RowRect(RowWithText(right, name));
    int marks = 0;
    for (int y = rect.top() + 1; y <= rect.bottom(); ++y)
      for (int x = right.ColumnWidth(0); x < right.ColumnWidth(0) + 22; ++x)
        if (image.pixelColor(x, y) != base) ++marks;
    return marks;
  };
  // Widget has parts on both sides, hidden on the left; Alpha is right only.
  QVERIFY(marksInColumn1("Widget") > 20);
  // Zero rather than a small number: without an icon the cell is plain background, which also
  // shows that the count picks up nothing else.
  QCOMPARE(marksInColumn1("Alpha"), 0);
}

void SourceEditorTest::moves_data() {
  // Each row holds the actions, then both sets as describe prints them, then the expected
  // HadChanges. The sets are the unfiltered ones, even where the actions choose a filter.
  QTest::addColumn<QStringList>("actions");
  QTest::addColumn<QStringList>("unselected");
  QTest::addColumn<QStringList>("selected");
  QTest::addColumn<bool>("hadChanges");
  const QString widgetLeft = "Class Widget: Foo(), Baz(), Hidden(), Changed, kMax, Callback, , Beep(), Make()";
  // The left-out Widget after the taken members came back: each at the end
  // of its kind's list.
  const QString widgetWithAll =
      "Class Widget: Foo(), Baz(), Hidden(), Foo(Integer,String), Changed, kMax, Callback, , Size, Beep(), Make()";
  // The taken Widget after all the left-out members joined it.
  const QString widgetMerged =
      "Class Widget: Foo(Integer,String), Foo(), Baz(), Hidden(), Changed, kMax, Callback, Size, , Beep(), Make()";
  const QStringList left{"Class Noted", widgetLeft, "Interface IRun: Stop()", "Interface IShape: Area",
                         "Module Util.Tools (14)", "Window MainWindow (14)"};
  const QStringList right{"Class Alpha", "Class Widget: Foo(Integer,String), Size", "Interface IRun: Run()"};

  // Move buttons without a selection do nothing and do not count as a change.
  QTest::newRow("nothing selected") << QStringList{"-->", "<--"} << left << right << false;
  // Widget and IRun are already on the left, so their members join them in place, while Alpha is
  // new there and goes after the last class. The second press finds an empty list and changes
  // nothing.
  QTest::newRow("all from an emptied list")
      << QStringList{"<-- All", "<-- All"}
      << QStringList{"Class Noted", widgetWithAll, "Class Alpha", "Interface IRun: Stop(), Run()",
                     "Interface IShape: Area", "Module Util.Tools (14)", "Window MainWindow (14)"}
      << QStringList{} << true;
  // The selected element outweighs its selected member: all of Widget moves, not just Baz, and Baz
  // arrives once.
  QTest::newRow("element with some of its member rows")
      << QStringList{"open:U:Classes", "open:U:Widget", "open:U:Methods", "select:U:Widget", "select:U:Baz", "-->"}
      << QStringList{"Class Noted", "Interface IRun: Stop()", "Interface IShape: Area", "Module Util.Tools (14)",
                     "Window MainWindow (14)"}
      << QStringList{"Class Alpha",
                     widgetMerged,
                     "Interface IRun: Run()"}
      << true;
  // The group stands for all its rows, so Foo(), Baz() and Hidden() move once each although Hidden
  // was selected too. Widget stays on the left with its other kinds of member.
  QTest::newRow("member group with some of its rows")
      << QStringList{"open:U:Classes", "open:U:Widget", "open:U:Methods", "select:U:Methods", "select:U:Hidden", "-->"}
      << QStringList{"Class Noted", "Class Widget: Changed, kMax, Callback, , Beep(), Make()",
                     "Interface IRun: Stop()", "Interface IShape: Area", "Module Util.Tools (14)",
                     "Window MainWindow (14)"}
      << QStringList{"Class Alpha", "Class Widget: Foo(Integer,String), Foo(), Baz(), Hidden(), Size",
                     "Interface IRun: Run()"}
      << true;
  // Stop was the only member of IRun on the left, so IRun leaves that list with it instead of
  // staying behind empty.
  QTest::newRow("last members of a partly taken element")
      << QStringList{"open:U:Interfaces", "open:U:IRun", "open:U:Methods", "select:U:Stop", "-->"}
      << QStringList{"Class Noted", widgetLeft, "Interface IShape: Area", "Module Util.Tools (14)",
                     "Window MainWindow (14)"}
      << QStringList{"Class Alpha", "Class Widget: Foo(Integer,String), Size", "Interface IRun: Run(), Stop()"}
      << true;
  // The right side has no Util.Tools yet and gains one for the two members, so 14 splits into 12
  // and 2.
  QTest::newRow("some members of a wholly left-out element")
      << QStringList{"open:U:Modules", "open:U:Util.Tools", "open:U:Methods", "open:U:Properties", "select:U:m4",
                     "select:U:m6", "-->"}
      << QStringList{"Class Noted", widgetLeft, "Interface IRun: Stop()", "Interface IShape: Area",
                     "Module Util.Tools (12)", "Window MainWindow (14)"}
      << QStringList{"Class Alpha", "Class Widget: Foo(Integer,String), Size", "Interface IRun: Run()",
                     "Module Util.Tools (2)"}
      << true;
  // The other way round, emptied elements stay: Widget and IRun remain selected without members.
  // After the first move Widget has no Methods row any more, so the second "open:S:Methods"
  // reaches the one of IRun.
  QTest::newRow("every member out of the selected list")
      << QStringList{"open:S:Classes", "open:S:Widget", "open:S:Methods", "open:S:Properties", "select:S:Methods",
                     "select:S:Size", "<--", "open:S:Interfaces", "open:S:IRun", "open:S:Methods", "select:S:Run", "<--"}
      << QStringList{"Class Noted", widgetWithAll, "Interface IRun: Stop(), Run()",
                     "Interface IShape: Area", "Module Util.Tools (14)", "Window MainWindow (14)"}
      << QStringList{"Class Alpha", "Class Widget", "Interface IRun"} << true;
  QTest::newRow("element on both sides keeps the selected object")
      << QStringList{"open:U:Classes", "select:U:Widget", "-->"}
      << QStringList{"Class Noted", "Interface IRun: Stop()", "Interface IShape: Area", "Module Util.Tools (14)",
                     "Window MainWindow (14)"}
      << QStringList{"Class Alpha",
                     widgetMerged,
                     "Interface IRun: Run()"}
      << true;
  // Widget moves with just the members showing, Foo() and Baz(), and leaves the left set entirely,
  // so Hidden(), Changed and the others end up in neither set. Elements the filter hides
  // altogether, such as Noted, stay on the left.
  QTest::newRow("all under a filter drops the hidden members")
      << QStringList{"filter:U:Public methods", "All -->"}
      << QStringList{"Class Noted", "Interface IRun: Stop()", "Interface IShape: Area", "Module Util.Tools (14)",
                     "Window MainWindow (14)"}
      << QStringList{"Class Alpha", "Class Widget: Foo(Integer,String), Foo(), Baz(), Size", "Interface IRun: Run()"}
      << true;
  // Unlike moving the element itself, moving its group takes only those rows, and the hidden
  // members stay with Widget on the left.
  QTest::newRow("a member group under a filter")
      << QStringList{"filter:U:Public methods", "open:U:Classes", "open:U:Widget", "select:U:Methods", "-->"}
      << QStringList{"Class Noted", "Class Widget: Hidden(), Changed, kMax, Callback, , Beep(), Make()",
                     "Interface IRun: Stop()", "Interface IShape: Area", "Module Util.Tools (14)",
                     "Window MainWindow (14)"}
      << QStringList{"Class Alpha", "Class Widget: Foo(Integer,String), Foo(), Baz(), Size", "Interface IRun: Run()"}
      << true;
  // HadChanges goes by the outcome, not by whether anything was moved: both sets end as they
  // began, so it is false.
  QTest::newRow("a member away and back to its place")
      << QStringList{"open:S:Interfaces", "open:S:IRun", "open:S:Methods", "select:S:Run", "<--",
                     "open:U:Interfaces", "open:U:IRun", "open:U:Methods", "select:U:Run", "-->"}
      << left << right << false;
  // The order counts as well: Alpha returns behind Widget instead of before it, so the same
  // elements still make a change.
  QTest::newRow("away and back ends last")
      << QStringList{"open:S:Classes", "select:S:Alpha", "<--", "open:U:Classes", "select:U:Alpha", "-->"} << left
      << QStringList{"Class Widget: Foo(Integer,String), Size", "Class Alpha", "Interface IRun: Run()"} << true;
  // Moving the one element has the same result as "All -->" under this filter. The filter choices
  // after the move change what is shown, not the sets.
  QTest::newRow("a whole filtered element to the other side")
      << QStringList{"filter:U:Public methods", "open:U:Classes", "select:U:Widget", "-->", "filter:U:",
                     "filter:S:everything in classes"}
      << QStringList{"Class Noted", "Interface IRun: Stop()", "Interface IShape: Area", "Module Util.Tools (14)",
                     "Window MainWindow (14)"}
      << QStringList{"Class Alpha", "Class Widget: Foo(Integer,String), Foo(), Baz(), Size", "Interface IRun: Run()"}
      << true;
}

void SourceEditorTest::moves() {
  QFETCH(QStringList, actions);
  Editor editor;
  editor.Setup();
  // Taken before the actions, so that the check below can tell the original Widget object from a
  // replacement.
  const ElementRef selectedWidget = editor.selected->GetClass("Widget");
  act(editor, actions);
  QTEST(describe(*editor.unselected), "unselected");
  QTEST(describe(*editor.selected), "selected");
  QTEST(editor.window->HadChanges(), "hadChanges");
  // The moves work on the set passed to Setup, and the window hands back that same object.
  QCOMPARE(editor.window->GetIncludedSource(), editor.selected);
  // Widget may be gone from the selected set, as after "<-- All", and then there is no object to
  // compare.
  if (const ElementRef widget = editor.selected->GetClass("Widget")) QCOMPARE(widget, selectedWidget);
  // Both lists rebuilt, nothing selected in either.
  QCOMPARE(editor.window->lb_Unselected->SelectedCount(), 0);
  QCOMPARE(editor.window->lb_Selected->SelectedCount(), 0);
}

// IRun is open when it loses its only member, then goes left and returns with members; the earlier
// open state must not come back with it.
void SourceEditorTest::emptiedElementComesBackClosed() {
  Editor editor;
  editor.Setup();
  zobElementSetListBox& right = *editor.window->lb_Selected;
  act(editor, {"open:S:Interfaces", "open:S:IRun", "open:S:Methods", "select:S:Run", "<--"});
  // IRun has neither "+" nor "-" here, because without members there is nothing to open.
  QCOMPARE(TreeRows(right), (QStringList{"+Classes", "-Interfaces", "   IRun"}));
  act(editor, {"select:S:IRun", "<--", "open:U:Interfaces", "select:U:IRun", "-->"});
  // Stop() was on the left all along and Run() joined after it, so IRun returns with both in that
  // order. Interfaces follow classes in describe, which makes it the last line.
  QCOMPARE(describe(*editor.selected).last(), QString("Interface IRun: Stop(), Run()"));
  QCOMPARE(TreeRows(right), (QStringList{"+Classes", "-Interfaces", "  +IRun"}));
}

void SourceEditorTest::movesBeforeSetup() {
  // No sets yet: the guard reports the missing object, nothing crashes.
  RecordingMessageBoxes boxes;
  // Takes the place of real message boxes, which would wait for a user and block the test.
  MessageBoxes::setCurrent(&boxes);
  auto window = CreateWindow<win_EditDocSetSource>();
  QTest::mouseClick(window->b_MoveAllToSelected, Qt::LeftButton);
  QTest::mouseClick(window->b_MoveToUnselected, Qt::LeftButton);
  QCoreApplication::processEvents();
  // The current recorder is a local variable, so it is taken out before the first check: a failing
  // QCOMPARE returns at once and would leave the pointer to a dead object.
  MessageBoxes::setCurrent(nullptr);
  // One report for each of the two clicks.
  QCOMPARE(boxes.boxes.size(), 2);
  QCOMPARE(window->lb_Selected->RowCount(), 0);
  QVERIFY(!window->HadChanges());
}

void SourceEditorTest::saveAndCancel_data() {
  QTest::addColumn<QStringList>("actions");
  QTest::addColumn<bool>("ended");
  QTest::addColumn<bool>("wasSave");
  QTest::addColumn<bool>("hadChanges");
  QTest::newRow("Save, no change") << QStringList{"save"} << true << true << false;
  // Cancel does not clear HadChanges, so a caller needs WasSave to tell whether the changes are
  // wanted.
  QTest::newRow("Cancel after a move") << QStringList{"move", "cancel"} << true << false << true;
  // None of the three ends the window, which leaves Save and Cancel as the ways out.
  QTest::newRow("Return, Escape and a close request") << QStringList{"return", "escape", "close"} << false << false
                                                      << false;
}

void SourceEditorTest::saveAndCancel() {
  QFETCH(QStringList, actions);
  Editor editor;
  editor.Setup();
  // A blank name and a folder with ".." show that the window passes the texts on as typed; the
  // last two checks expect them untrimmed and not rejected.
  editor.window->tf_DisplayName->setText("  ");
  editor.window->tf_FolderName->setText("out/../x");
  // The callback handles the clicks and the move. It ignores "return", "escape" and "close", which
  // are left to RunScripted.
  const bool ended = RunScripted(*editor.window, actions, [&](const QString& action) {
    if (action == "save") QTest::mouseClick(editor.window->b_Save, Qt::LeftButton);
    if (action == "cancel") QTest::mouseClick(editor.window->b_Cancel, Qt::LeftButton);
    if (action == "move") act(editor, {"All -->"});
  });
  QTEST(ended, "ended");
  QTEST(editor.window->WasSave(), "wasSave");
  QTEST(editor.window->HadChanges(), "hadChanges");
  // Holds after Cancel too: the window still gives out the set it was handed.
  QCOMPARE(editor.window->GetIncludedSource(), editor.selected);
  QCOMPARE(editor.window->tf_DisplayName->text(), QString("  "));
  QCOMPARE(editor.window->tf_FolderName->text(), QString("out/../x"));
}

ZOB_REGISTER_TEST(SourceEditorTest)
#include "tst_SourceEditor.moc"
