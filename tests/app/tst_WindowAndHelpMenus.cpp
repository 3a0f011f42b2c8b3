#include "support/Screenshots.h"
#include "app/MenuDispatch.h"
#include "app/kova_HelpMenu.h"
#include "app/kova_MenuBar.h"
#include "app/kova_WindowMenu.h"
#include "support/RecordingDesktopActions.h"
#include "support/TestRegistry.h"
#include "toolkit/WindowRegistry.h"

#include <QDialog>
#include <QMainWindow>
#include <QtTest>
#include <memory>

namespace {

// A window the Window menu lists.
class ListedWindow : public QMainWindow, public kova_WindowMenuWindow {};

// One text per action: "+" in front marks a checked entry and " (off)" behind it a disabled one,
// so "+Alpha" is checked and enabled.
QStringList Entries(const QMenu& menu) {
  QStringList entries;
  for (QAction* action : menu.actions()) {
    QString entry = action->isChecked() ? "+" + action->text() : action->text();
    if (!action->isEnabled()) entry += " (off)";
    entries.append(entry);
  }
  return entries;
}

}  // namespace

class WindowAndHelpMenuTests : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<WindowRegistry> registry;
  RecordingDesktopActions desktop;

 private slots:
  void init() {
    registry = std::make_unique<WindowRegistry>();
    // The recorder outlives the single test, so assigning a new one sets its beep count back to 0.
    desktop = RecordingDesktopActions();
    DesktopActions::setCurrent(&desktop);
  }
  void cleanup() {
    // Takes back the pointer to this object's member, so that later tests do not act on it.
    DesktopActions::setCurrent(nullptr);
    registry.reset();
  }

  // Windows front first: "L:" a listed window, "O:" one that takes no part.
  void windowMenuListsTheOpenWindows_data() {
    QTest::addColumn<QStringList>("windows");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("none open") << QStringList() << QStringList({"<none> (off)"});
    QTest::newRow("only a dialog") << QStringList({"O:Dialog"}) << QStringList({"<none> (off)"});
    QTest::newRow("blank titles are left out") << QStringList({"L:", "L:   "}) << QStringList({"<none> (off)"});
    QTest::newRow("blanks around a title stay") << QStringList({"L:  Report "}) << QStringList({"+  Report "});
    QTest::newRow("two, the front one marked") << QStringList({"L:Alpha", "L:Beta"}) << QStringList({"+Alpha", "Beta"});
    QTest::newRow("another window in front") << QStringList({"O:Dialog", "L:Alpha"}) << QStringList({"Alpha"});
    // Qt reads a single ampersand in a menu text as the mark of a shortcut letter, so a literal
    // one has to be doubled.
    QTest::newRow("an ampersand is shown") << QStringList({"L:A&B"}) << QStringList({"+A&&B"});
    QTest::newRow("a dash is a title") << QStringList({"L:-"}) << QStringList({"+-"});
  }
  void windowMenuListsTheOpenWindows() {
    QFETCH(QStringList, windows);
    QFETCH(QStringList, entries);
    std::vector<std::unique_ptr<QWidget>> open;
    // The window added last is in front, so the list is added from its end: for Alpha, Beta, first
    // Beta and then Alpha, which gets the mark.
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
      std::unique_ptr<QWidget> window;
      if (it->startsWith("L:"))
        window = std::make_unique<ListedWindow>();
      else
        window = std::make_unique<QDialog>();
      // Drops the two-character prefix; a bare "L:" leaves an empty title.
      window->setWindowTitle(it->mid(2));
      registry->Add(window.get());
      open.push_back(std::move(window));
    }
    kova_WindowMenu menu;
    menu.Rebuild();
    QCOMPARE(Entries(menu), entries);
    menu.Rebuild();  // nothing kept from the pass before
    QCOMPARE(Entries(menu), entries);
    QVERIFY(menu.menuAction()->isEnabled());
    QCOMPARE(menu.title(), QStringLiteral("Window"));
  }

  void choosingAnEntryBringsItsWindowForward() {
    ListedWindow hidden, front;
    hidden.setWindowTitle("Hidden");
    front.setWindowTitle("Front");
    registry->Add(&hidden);
    registry->Add(&front);
    front.show();
    kova_WindowMenu menu;
    menu.Rebuild();
    QCOMPARE(Entries(menu), QStringList({"+Front", "Hidden"}));
    // Index 0 is the front window. The action is kept and used twice, with no rebuild between.
    QAction* hiddenEntry = menu.actions().at(1);

    // Under a modal dialog: a beep, and the windows stay as they are.
    QDialog modal;
    modal.setModal(true);
    modal.show();
    // Puts the dialog at the front of the registry as well, as an open modal dialog would be.
    registry->Add(&modal);
    QVERIFY(!MenuDispatch::Dispatch(*hiddenEntry));
    QCOMPARE(desktop.beeps, 1);
    QVERIFY(!hidden.isVisible());
    modal.hide();
    // Restores the order from before the dialog, so the next choice really has to move the hidden
    // window forward.
    registry->BringToFront(&front);

    hiddenEntry->trigger();
    QVERIFY(hidden.isVisible());
    QCOMPARE(registry->FrontWindow(), &hidden);
    // Still the one beep from the refused attempt; the successful choice adds none.
    QCOMPARE(desktop.beeps, 1);
  }

  void theEntryOfAWindowThatIsGoneDoesNothing() {
    auto window = std::make_unique<ListedWindow>();
    window->setWindowTitle("Gone");
    registry->Add(window.get());
    kova_WindowMenu menu;
    menu.Rebuild();
    QAction* entry = menu.actions().at(0);
    // The menu is not rebuilt here, so its entry outlives the window it stands for.
    window.reset();
    QVERIFY(!MenuDispatch::Dispatch(*entry));
    // Unlike a choice refused under a modal dialog, this one is silent.
    QCOMPARE(desktop.beeps, 0);
    menu.Rebuild();
    QCOMPARE(Entries(menu), QStringList({"<none> (off)"}));
  }

  void helpMenuItemsFollowTheUpdateAddress_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("captions");
    const QStringList plain = {"Zobrin Help...", "About Zobrin..."};
    QTest::newRow("no address") << QString() << plain;
    QTest::newRow("unencrypted") << "http://zobrin.example/version" << plain;
    QTest::newRow("scheme only in part") << "https:/zobrin.example" << plain;
    // Blanks around the address and the case of its scheme do not matter.
    QTest::newRow("blanks and upper case")
        << "  HTTPS://zobrin.example/version  " << QStringList({"Zobrin Help...", "About Zobrin...", "Check For Updates..."});
  }
  void helpMenuItemsFollowTheUpdateAddress() {
    QFETCH(QString, address);
    QFETCH(QStringList, captions);
    kova_MenuBar bar;
    bar.Append(kova_MenuBar::NewMenu("FileMenu", "&File"));
    QStringList added;
    kova_HelpMenu* menu = BuildHelpMenu(&bar, "Zobrin", address, [&added](kova_HelpMenu& help) {
      added.append(help.title());
    });
    QVERIFY(menu);
    QCOMPARE(added, QStringList({"Help"}));
    // The File menu appended earlier makes this a real check that Help goes to the end.
    QCOMPARE(bar.Menus().last(), menu);
    QStringList shown, names;
    for (QAction* action : menu->actions()) {
      shown.append(action->text());
      names.append(action->objectName());
      QVERIFY(action->shortcut().isEmpty());
      // Without NoRole, Qt on macOS may move an item to the application menu because of its text.
      QCOMPARE(action->menuRole(), QAction::NoRole);
    }
    QCOMPARE(shown, captions);
    // Cut to the number of captions: two names without the update item, three with it.
    QCOMPARE(names, (QStringList({"HelpHelp", "AppleAbout", "AppleCheckForUpdates"}).mid(0, captions.size())));
    QVERIFY(!BuildHelpMenu(nullptr, "Zobrin", address));
  }
};

ZOB_REGISTER_TEST(WindowAndHelpMenuTests)
#include "tst_WindowAndHelpMenus.moc"
