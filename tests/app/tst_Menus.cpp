/*
 * Checks the designed menu bar and the dispatch behind it, from item names and shortcuts down to
 * the handler a triggered item reaches. Each test builds its own bar, while init supplies a new
 * window registry and an emptied application level. A triggered item tries its own action, then
 * the handlers of the front window in the registry, then those of the application. The application
 * bar, application host and quit action are set through static functions and so outlive a test
 * unless they are reset. The tests that press keys also need their window to be active first.
 */
#include "support/Screenshots.h"
#include "app/ApplicationAddMenuHandlers.h"
#include "app/MenuBar1.h"
#include "app/MenuDispatch.h"
#include "app/MenuHandlers.h"
#include "app/kova_HelpMenu.h"
#include "support/TestRegistry.h"
#include "toolkit/WindowRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>
#include <memory>

namespace {

// The application level of a test: handlers and an enabling hook.
struct TestApplication : MenuHandlerHost {
  // Left empty by tests that need no enabling at this level; the hook below then changes nothing.
  std::function<void()> enabling;
  void Event_EnableMenuItems() override {
    // Calling an empty std::function throws std::bad_function_call, so the check is needed for the
    // tests that set no hook.
    if (enabling) enabling();
  }
};

// A window with its own handler level, showing the shared bar.
class TestWindow : public QMainWindow, public MenuHandlerHost {
 public:
  // Attaching puts the shared bar's menus into this window's own menu bar, so two windows can show
  // the same items. The line edit is not decoration: the editing test casts centralWidget() back
  // to QLineEdit.
  explicit TestWindow(kova_MenuBar& bar) {
    bar.Attach(*menuBar());
    setCentralWidget(new QLineEdit);
    resize(400, 200);
  }
  std::function<void()> enabling;
  void Event_EnableMenuItems() override {
    if (enabling) enabling();
  }
};

// An item with an action of its own that answers `answer`.
class OwnActionItem : public kova_MenuItem {
 public:
  // The counter is held by reference, so it must live at least as long as the item can still be
  // triggered.
  OwnActionItem(bool answer, int& calls) : kova_MenuItem(QStringLiteral("Own")), answer(answer), calls(calls) {}
  // True ends the dispatch here; false passes the item on to the window and application handlers.
  // The call is counted either way, so a test can tell "asked and declined" from "never asked".
  bool Event_Action() override {
    ++calls;
    return answer;
  }

 private:
  bool answer;
  int& calls;
};

// The name is read from menuAction(), the action that stands for the menu in a bar, not from the
// QMenu itself.
QStringList TopLevelNames(const kova_MenuBar& bar) {
  QStringList names;
  for (QMenu* menu : bar.Menus()) names.append(menu->menuAction()->objectName());
  return names;
}

// Separators are actions too and are listed under their own names, which is why the expected lists
// contain entries such as UntitledSeparator1.
QStringList ItemNames(const QMenu& menu) {
  QStringList names;
  for (QAction* action : menu.actions()) names.append(action->objectName());
  return names;
}

}  // namespace

// Qt Test runs init before and cleanup after each test function, and again for each data row, so
// no row sees handlers or windows from the row before.
class MenuTests : public QObject {
  Q_OBJECT

 private:
  // Held by pointer so that init can make a new registry and cleanup can end it at a fixed point,
  // after the static hosts are cleared.
  std::unique_ptr<WindowRegistry> registry;
  TestApplication application;

 private slots:
  void init() {
    registry = std::make_unique<WindowRegistry>();
    // The member lives as long as the test object, so assigning a fresh one is what drops the last
    // test's enabling hook, whose captures refer to locals that are gone.
    application = TestApplication();
    MenuDispatch::SetApplicationHost(&application);
  }
  void cleanup() {
    MenuDispatch::SetApplicationHost(nullptr);
    // A failed QCOMPARE or QVERIFY returns from the test at once and skips any reset further down
    // its body. Clearing the bar here covers that case, since the bar was a local of the test.
    kova_MenuBar::SetApplication(nullptr);
    registry.reset();
  }

  void designedBarHasItsMenusInOrder() {
    MenuBar1 bar;
    QCOMPARE(TopLevelNames(bar),
             QStringList({"FileMenu", "EditMenu", "DatabaseMenu", "DiagnosticsMenu", "UtilitiesMenu", "TestMenu"}));
    // The lower-case name is deliberate: Child must find the menu whatever the case.
    QCOMPARE(ItemNames(*bar.Child("filemenu")),
             QStringList({"FileCreateNewDatabase", "FileLocateDatabase", "FileShowDatabaseLocation",
                          "UntitledSeparator1", "FileReloadTemplates", "FileOpenCustomTemplatesFolder",
                          "FileShowTemplateProblems", "FileCloneBuiltInTemplate", "UntitledSeparator2",
                          "FileClose", "FileQuit"}));
    QCOMPARE(ItemNames(*bar.Child("EditMenu")),
             QStringList({"EditUndo", "UntitledMenu1", "EditCut", "EditCopy", "EditPaste", "EditClear",
                          "UntitledMenu0", "EditSelectAll", "UntitledSeparator", "EditPreferences"}));
    QCOMPARE(ItemNames(*bar.Child("DatabaseMenu")),
             QStringList({"DatabaseAddItem", "DatabaseRemoveItem", "UntitledSeparator3", "DatabaseRescanSource",
                          "UntitledSeparator4", "DatabaseBuild", "DatabaseBuildAndPreview"}));
    // Every row is in the tree once, with its caption, shortcut and settings.
    for (const MenuBar1Row& row : MenuBar1::Table()) {
      // Looking up the upper-cased name checks that FindItem ignores case as well.
      QAction* action = bar.FindItem(QString::fromLatin1(row.name).toUpper());
      // Stops the test before a null action is used and reports which row has no item.
      QVERIFY2(action, row.name);
      // A caption of "-" marks a separator, whose action must then have empty text and not the
      // dash.
      const bool separator = QLatin1String(row.caption) == QLatin1String("-");
      QCOMPARE(action->isSeparator(), separator);
      QCOMPARE(action->text(), separator ? QString() : QString::fromLatin1(row.caption));
      // With any other role Qt may move an item into the application menu on macOS, which would
      // break the designed order.
      QCOMPARE(action->menuRole(), QAction::NoRole);
      // Actions that are not a kova_MenuItem have no such settings, so they get only the general
      // checks above.
      if (auto* item = qobject_cast<kova_MenuItem*>(action)) {
        QCOMPARE(item->AutoEnable(), row.autoEnable);
        QCOMPARE(item->Index(), row.index);
        QCOMPARE(item->GetKind(), row.kind);
      }
    }
  }

  void shortcutsUseCtrlForCmd_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("close") << "FileClose" << QKeySequence(Qt::CTRL | Qt::Key_W);
    QTest::newRow("quit") << "FileQuit" << QKeySequence(Qt::CTRL | Qt::Key_Q);
    QTest::newRow("undo") << "EditUndo" << QKeySequence(Qt::CTRL | Qt::Key_Z);
    QTest::newRow("cut") << "EditCut" << QKeySequence(Qt::CTRL | Qt::Key_X);
    QTest::newRow("copy") << "EditCopy" << QKeySequence(Qt::CTRL | Qt::Key_C);
    QTest::newRow("paste") << "EditPaste" << QKeySequence(Qt::CTRL | Qt::Key_V);
    QTest::newRow("select all") << "EditSelectAll" << QKeySequence(Qt::CTRL | Qt::Key_A);
    QTest::newRow("delete has none") << "EditClear" << QKeySequence();
    QTest::newRow("add item") << "DatabaseAddItem" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N);
    QTest::newRow("remove item") << "DatabaseRemoveItem" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete);
    QTest::newRow("rescan") << "DatabaseRescanSource" << QKeySequence(Qt::CTRL | Qt::Key_R);
    QTest::newRow("build") << "DatabaseBuild" << QKeySequence(Qt::CTRL | Qt::Key_B);
    QTest::newRow("build and preview") << "DatabaseBuildAndPreview" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B);
    QTest::newRow("separator has none") << "UntitledSeparator2" << QKeySequence();
  }
  void shortcutsUseCtrlForCmd() {
    QFETCH(QString, name);
    QFETCH(QKeySequence, keys);
    MenuBar1 bar;
    QCOMPARE(bar.FindItem(name)->shortcut(), keys);
  }

  // The bar is changed after the window has attached to it, so the window's menu bar must follow
  // later closing and appending. The free accessor functions are checked along with it: they look
  // in the bar given to SetApplication and answer null for whatever is closed.
  void closedMenusLeaveTheBarAndTheirAccessorsGiveNothing() {
    MenuBar1 bar;
    kova_MenuBar::SetApplication(&bar);
    TestWindow window(bar);
    QVERIFY(DiagnosticsMenu());
    QVERIFY(DiagnosticsIncludeZOBStructureCommentsInOutput());
    for (const char* name : {"DiagnosticsMenu", "UtilitiesMenu", "TestMenu"}) bar.Close(bar.Child(name));
    bar.Append(kova_MenuBar::NewMenu("WindowMenuForTest", "Window"));
    QCOMPARE(TopLevelNames(bar), QStringList({"FileMenu", "EditMenu", "DatabaseMenu", "WindowMenuForTest"}));
    // Six designed menus less the three closed plus the one appended leaves four.
    QCOMPARE(window.menuBar()->actions().size(), 4);
    QCOMPARE(window.menuBar()->actions().last()->text(), QStringLiteral("Window"));
    QVERIFY(!DiagnosticsMenu());
    QVERIFY(!DiagnosticsIncludeZOBStructureCommentsInOutput());
    QVERIFY(!bar.FindItem("TestTestWalk"));
    // The File menu was not closed, so its items are still found; only taking the application bar
    // away makes this accessor answer null.
    QVERIFY(FileShowDatabaseLocation());
    kova_MenuBar::SetApplication(nullptr);
    QVERIFY(!FileShowDatabaseLocation());
  }

  // An index of -1 marks a handler that takes no index. The 16 names in the loop and the two
  // indexed rows make up the 18 handlers counted in the test.
  void everyApplicationNameReachesItsHandler_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    for (const char* name :
         {"DiagnosticsIncludeZOBStructureCommentsInOutput", "DiagnosticsVerifyDatabaseFileMatchesCurrentStructure",
          "FileCloneBuiltInTemplate", "FileCreateNewDatabase", "FileLocateDatabase", "FileReloadTemplates",
          "FileShowDatabaseLocation", "FileShowTemplateProblems", "HelpHelp", "TestTestWalk",
          "UtilitiesTemplateAssembler", "UtilitiesTypeExtractor", "AppleAbout", "AppleCheckForUpdates", "FileNew",
          "FileOpen"})
      QTest::newRow(name) << QString::fromLatin1(name) << -1;
    QTest::newRow("EditPreferences") << "EditPreferences" << 0;
    QTest::newRow("FileOpenCustomTemplatesFolder") << "FileOpenCustomTemplatesFolder" << 0;
  }
  void everyApplicationNameReachesItsHandler() {
    QFETCH(QString, name);
    QFETCH(int, index);
    QStringList calls;
    const auto record = [&calls](const char* handler) {
      return [&calls, handler] { calls.append(QString::fromLatin1(handler)); return true; };
    };
    // The index is added to the recorded name, so EditPreferences called with index 0 is noted as
    // "EditPreferences0". This shows that the item's index reached the handler, not just that the
    // handler ran.
    const auto recordIndex = [&calls](const char* handler) {
      return [&calls, handler](int i) { calls.append(QString::fromLatin1(handler) + QString::number(i)); return true; };
    };
    ApplicationMenuActions actions;
    actions.DiagnosticsIncludeZOBStructureCommentsInOutput_Action = record("DiagnosticsIncludeZOBStructureCommentsInOutput");
    actions.DiagnosticsVerifyDatabaseFileMatchesCurrentStructure_Action =
        record("DiagnosticsVerifyDatabaseFileMatchesCurrentStructure");
    actions.EditPreferences_Action = recordIndex("EditPreferences");
    actions.FileCloneBuiltInTemplate_Action = record("FileCloneBuiltInTemplate");
    actions.FileCreateNewDatabase_Action = record("FileCreateNewDatabase");
    actions.FileLocateDatabase_Action = record("FileLocateDatabase");
    actions.FileOpenCustomTemplatesFolder_Action = recordIndex("FileOpenCustomTemplatesFolder");
    actions.FileReloadTemplates_Action = record("FileReloadTemplates");
    actions.FileShowDatabaseLocation_Action = record("FileShowDatabaseLocation");
    actions.FileShowTemplateProblems_Action = record("FileShowTemplateProblems");
    actions.HelpHelp_Action = record("HelpHelp");
    actions.TestTestWalk_Action = record("TestTestWalk");
    actions.UtilitiesTemplateAssembler_Action = record("UtilitiesTemplateAssembler");
    actions.UtilitiesTypeExtractor_Action = record("UtilitiesTypeExtractor");
    actions.AppleAbout_Action = record("AppleAbout");
    actions.AppleCheckForUpdates_Action = record("AppleCheckForUpdates");
    actions.FileNew_Action = record("FileNew");
    actions.FileOpen_Action = record("FileOpen");
    ApplicationAddMenuHandlers(application.Handlers(), actions);
    // A handler added without a row in the data function changes this count, so the two have to be
    // extended together.
    QCOMPARE(application.Handlers().Names().size(), 18);

    // The designed bar and the Help menu made at run time; the bar has no
    // item for the last three, so the test adds them.
    MenuBar1 bar;
    BuildHelpMenu(&bar, "Zobrin", QString());
    for (const char* missing : {"AppleCheckForUpdates", "FileNew", "FileOpen"}) {
      // The menu is the parent and deletes the item; addAction alone would not take ownership.
      auto* item = new kova_MenuItem(QString::fromLatin1(missing), bar.Child("FileMenu"));
      item->SetName(QString::fromLatin1(missing));
      bar.Child("FileMenu")->addAction(item);
    }
    QAction* item = bar.FindItem(name);
    QVERIFY(item);
    item->trigger();
    // Comparing the whole list also catches a second handler being called by the same trigger.
    QCOMPARE(calls, QStringList({index < 0 ? name : name + QString::number(index)}));
  }

  void dispatchTriesOwnActionThenFrontWindowThenApplication() {
    MenuBar1 bar;
    TestWindow front(bar), behind(bar);
    // The window added last is the front one, so the order of these two calls decides whose
    // handler is tried.
    registry->Add(&behind);
    registry->Add(&front);
    QStringList calls;
    const auto handler = [&calls](const char* who, bool answer) {
      return [&calls, who, answer] { calls.append(QString::fromLatin1(who)); return answer; };
    };
    QMenu* menu = bar.Child("FileMenu");
    int ownCalls = 0;
    auto* handled = new OwnActionItem(true, ownCalls);
    handled->SetName("Shared");
    menu->addAction(handled);
    // The handlers are added as "shared" and "SHARED" for an item named "Shared", so a match here
    // depends on ignoring case.
    front.Handlers().Add("shared", handler("front", true));
    application.Handlers().Add("SHARED", handler("application", true));
    handled->trigger();
    QCOMPARE(ownCalls, 1);
    QVERIFY(calls.isEmpty());

    auto* passing = new OwnActionItem(false, ownCalls);
    passing->SetName("Shared");
    menu->addAction(passing);
    passing->trigger();
    QCOMPARE(ownCalls, 2);
    QCOMPARE(calls, QStringList({"front"}));

    // A window answer of False, or no window handler, falls to the application.
    calls.clear();
    // Adding under a name already present replaces the handler: were the first still there, it
    // would answer true and the application would not be reached.
    front.Handlers().Add("Shared", handler("front", false));
    QVERIFY(MenuDispatch::Dispatch(*passing));
    QCOMPARE(calls, QStringList({"front", "application"}));
    calls.clear();
    // Only the front window is asked. The other window still has its handler, yet it is not called
    // once it is behind.
    registry->BringToFront(&behind);
    QVERIFY(MenuDispatch::Dispatch(*passing));
    QCOMPARE(calls, QStringList({"application"}));
    application.Handlers().Remove("Shared");
    // With no handler left at either level and an own action that declines, nobody has taken the
    // item and Dispatch says so.
    QVERIFY(!MenuDispatch::Dispatch(*passing));
  }

  void enablingPassDecidesWhetherAShortcutFires() {
    MenuBar1 bar;
    kova_MenuBar::SetApplication(&bar);
    TestWindow window(bar);
    registry->Add(&window);
    int closes = 0;
    window.Handlers().Add("FileClose", [&closes] { ++closes; return true; });
    bool closeAllowed = false;
    window.enabling = [&] { bar.FindItem("FileClose")->setEnabled(closeAllowed); };
    // Left enabled from an earlier pass: the pass before the lookup decides.
    bar.FindItem("FileClose")->setEnabled(true);
    window.show();
    window.activateWindow();
    // Qt matches a shortcut against the active window, so a key press sent earlier could be lost
    // and the zero below would prove nothing.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
    QCOMPARE(closes, 0);
    closeAllowed = true;
    QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
    QCOMPARE(closes, 1);
    // Items with automatic enabling off stay off unless a level turns them on.
    MenuDispatch::PrepareMenus(bar);
    QVERIFY(!bar.FindItem("FileShowDatabaseLocation")->isEnabled());
    QVERIFY(bar.FindItem("FileCreateNewDatabase")->isEnabled());
    application.enabling = [&] { bar.FindItem("FileShowDatabaseLocation")->setEnabled(true); };
    // Emitting the signal runs the enabling pass as opening the menu would, without a popup that
    // would have to be closed again.
    emit bar.Child("FileMenu")->aboutToShow();
    QVERIFY(bar.FindItem("FileShowDatabaseLocation")->isEnabled());
  }

  void editingActsOnTheFocusedTextWidget() {
    MenuBar1 bar;
    kova_MenuBar::SetApplication(&bar);
    TestWindow window(bar);
    registry->Add(&window);
    auto* field = static_cast<QLineEdit*>(window.centralWidget());
    field->setText("alpha beta");
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    // Emptied first so that "alpha", characters 0 to 4 of the field, can only have come from the
    // copy.
    QApplication::clipboard()->clear();
    field->setSelection(0, 5);
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("alpha"));

    bar.FindItem("EditSelectAll")->trigger();
    QCOMPARE(field->selectedText(), QStringLiteral("alpha beta"));
    bar.FindItem("EditCopy")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("alpha beta"));
    // Everything is still selected from EditSelectAll, so clearing empties the field and the paste
    // restores the text from the clipboard.
    bar.FindItem("EditClear")->trigger();
    QCOMPARE(field->text(), QString());
    bar.FindItem("EditPaste")->trigger();
    QCOMPARE(field->text(), QStringLiteral("alpha beta"));
  }

  void quitItemRunsTheQuitAction() {
    MenuBar1 bar;
    int quits = 0;
    MenuDispatch::SetQuitAction([&quits] { ++quits; });
    // The handler declines, so the dispatch goes on to the quit action and still answers true.
    application.Handlers().Add("FileQuit", [] { return false; });
    QVERIFY(MenuDispatch::Dispatch(*bar.FindItem("FileQuit")));
    QCOMPARE(quits, 1);
    // The action refers to a local counter and is kept statically, so it must not outlast this
    // test.
    MenuDispatch::SetQuitAction(nullptr);
  }
};

ZOB_REGISTER_TEST(MenuTests)
#include "tst_Menus.moc"
