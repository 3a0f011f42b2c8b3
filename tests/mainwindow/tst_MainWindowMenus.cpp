#include "mainwindow/OperationsFixture.h"
#include "support/TestRegistry.h"

#include "panels/DetailsDocSetContainer.h"
#include "panels/DetailsSourceContainer.h"
#include "toolkit/kova_SideBarButtons.h"

#include <QAbstractButton>
#include <QDialog>
#include <QHelpEvent>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolTip>

namespace {

const QStringList kDatabaseItems{"DatabaseAddItem", "DatabaseRemoveItem", "DatabaseRescanSource", "DatabaseBuild",
                                 "DatabaseBuildAndPreview"};

// The Database menu's items that are on after the enabling pass with the
// window in front.
QStringList EnabledItems(OperationsFixture& f, win_Main& window) {
  f.registry.BringToFront(&window);
  MenuDispatch::PrepareMenus(f.bar);
  QStringList on;
  for (const QString& name : kDatabaseItems)
    if (f.bar.FindItem(name)->isEnabled()) on << name;
  return on;
}

// Brings the window in front in the situation a row names: what is
// selected and which panel shows.
void Arrange(win_Main& window, const QString& situation) {
  if (situation.startsWith("source")) SelectAndBuild(window, win_Main::kSourceFiles, 1);
  else if (situation == "missing source") SelectAndBuild(window, win_Main::kSourceFiles, 2);
  else if (situation == "moved source") SelectAndBuild(window, win_Main::kSourceFiles, 3);
  else if (situation == "filter") SelectAndBuild(window, win_Main::kFilters, 1);
  else if (situation.startsWith("set without sources")) SelectAndBuild(window, win_Main::kDocumentationSets, 1);
  else if (situation == "set with sources") SelectAndBuild(window, win_Main::kDocumentationSets, 2);
  else if (situation == "side bar buttons off") {
    window.cc_SideBar()->b_PlusButton()->setEnabled(false);
    window.cc_SideBar()->b_MinusButton()->setEnabled(false);
  }
  if (situation == "source on its Info tab")
    qobject_cast<DetailsSourceContainer*>(Shown(window))->TabPanel1()->setCurrentIndex(1);
  if (situation == "source with its rescan button off")
    qobject_cast<DetailsSourceContainer*>(Shown(window))->b_Rescan()->setEnabled(false);
  if (situation == "set without sources, build button off")
    qobject_cast<DetailsDocSetContainer*>(Shown(window))->b_Build->setEnabled(false);
}

// One source of each kind (1 in place, 2 missing, 3 moved), one filter,
// a set without sources (1) and one that takes the first source (2).
void StoreOneOfEach(OperationsFixture& f) {
  const QString project = f.MakeFile("Here.xojo_project");
  f.InsertSource(project, project);
  const QString gone = f.MakeFile("Gone.xojo_project");
  f.InsertSource(gone, gone);
  QVERIFY(QFile::remove(gone));
  f.InsertSource(f.MakeFile("Moved.xojo_project"), f.folder.filePath("Before/Moved.xojo_project"));
  f.Exec("INSERT INTO filters (name) VALUES ('Only')");
  f.Exec("INSERT INTO docSets (id, name, needsExport) VALUES (1, 'Empty', 0), (2, 'Full', 0)");
  f.Exec("INSERT INTO docSetSources (docSetID, sourceID) VALUES (2, 1)");
}

// What one command did, as a user would notice it: the dialogs it opened,
// the beeps and the questions and messages shown.
struct Effect {
  QStringList dialogs;
  int beeps = 0;
  int questions = 0;
  QStringList messages;
  bool operator==(const Effect&) const = default;
};

// Runs the command with every dialog it opens noted and cancelled.
Effect Observe(OperationsFixture& f, const std::function<void()>& command) {
  Effect effect;
  for (int i = 0; i < 3; ++i)
    ModalRunner::AddScript([&effect](QDialog& shown) {
      effect.dialogs << shown.windowTitle();
      shown.hide();
    });
  const int beeps = f.desktop.beeps;
  const qsizetype boxes = f.boxes.boxes.size();
  const qsizetype shown = f.boxes.shown.size();
  command();
  ModalRunner::EndScripting();
  effect.beeps = f.desktop.beeps - beeps;
  effect.questions = int(f.boxes.boxes.size() - boxes);
  effect.messages = f.boxes.shown.mid(shown);
  return effect;
}

void Click(QWidget& button) { QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, 10)); }

// The buttons that show only a picture: a Qt button with an icon and no
// text, and every picture button of the side bar's strip.
QList<QWidget*> PictureButtons(QWidget& window) {
  QList<QWidget*> buttons;
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
    if (!button->icon().isNull() && button->text().isEmpty()) buttons << button;
  for (kova_SideBarPushButton* button : window.findChildren<kova_SideBarPushButton*>()) buttons << button;
  return buttons;
}

bool SaveMenusShot(QWidget& widget, const QString& name, CallerLine caller = CallerLine::Here()) {
  return SaveScreenshot(widget, QStringLiteral("menus/") + name, caller);
}

}  // namespace

class MainWindowMenusTest : public QObject {
  Q_OBJECT

 private slots:
  // Each Database item is on exactly while its button is: the side bar's
  // plus and minus always, the panel's rescan and build buttons while
  // their panel shows and they are on. "Close" stays on throughout.
  void itemsAreOnAsTheirButtonsAre_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QStringList>("enabled");
    const QStringList sideBar{"DatabaseAddItem", "DatabaseRemoveItem"};
    const QStringList builds = sideBar + QStringList{"DatabaseBuild", "DatabaseBuildAndPreview"};
    QTest::newRow("nothing selected") << "nothing" << sideBar;
    QTest::newRow("side bar buttons off") << "side bar buttons off" << QStringList();
    QTest::newRow("a source") << "source" << sideBar + QStringList{"DatabaseRescanSource"};
    QTest::newRow("a source on its Info tab") << "source on its Info tab" << sideBar + QStringList{"DatabaseRescanSource"};
    QTest::newRow("rescan button off") << "source with its rescan button off" << sideBar;
    QTest::newRow("a missing source") << "missing source" << sideBar;
    QTest::newRow("a moved source") << "moved source" << sideBar;
    QTest::newRow("a filter") << "filter" << sideBar;
    QTest::newRow("a set without sources") << "set without sources" << builds;
    QTest::newRow("a set with sources") << "set with sources" << builds;
    QTest::newRow("build button off") << "set without sources, build button off"
                                      << sideBar + QStringList{"DatabaseBuildAndPreview"};
  }
  void itemsAreOnAsTheirButtonsAre() {
    QFETCH(QString, situation);
    QFETCH(QStringList, enabled);
    OperationsFixture f;
    StoreOneOfEach(f);
    auto window = f.OpenWindow();
    Arrange(*window, situation);
    QCOMPARE(EnabledItems(f, *window), enabled);
    QVERIFY(f.bar.FindItem("FileClose")->isEnabled());
  }

  // Without a main window in front nothing reaches its buttons: the items
  // stay off.
  void itemsAreOffWithoutAMainWindowInFront() {
    OperationsFixture f;
    QMainWindow other;
    other.show();
    f.registry.BringToFront(&other);
    MenuDispatch::PrepareMenus(f.bar);
    for (const QString& name : kDatabaseItems) QVERIFY2(!f.bar.FindItem(name)->isEnabled(), qPrintable(name));
  }

  // Choosing the plus or minus item, or typing its shortcut, does what a
  // click on the button does in the same situation.
  void sideBarItemsGoTheButtonsWay_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("situation");
    QTest::newRow("add") << "DatabaseAddItem" << QKeySequence("Ctrl+Shift+N") << "plus" << "nothing";
    QTest::newRow("remove with nothing selected") << "DatabaseRemoveItem" << QKeySequence("Ctrl+Shift+Del")
                                                  << "minus" << "nothing";
    QTest::newRow("remove a filter") << "DatabaseRemoveItem" << QKeySequence("Ctrl+Shift+Del") << "minus"
                                     << "filter";
  }
  void sideBarItemsGoTheButtonsWay() {
    QFETCH(QString, item);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, button);
    QFETCH(QString, situation);
    OperationsFixture f;
    StoreOneOfEach(f);
    f.boxes.answers = {"No", "No", "No"};
    auto window = f.OpenWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    Arrange(*window, situation);
    LeftContainer* strip = window->cc_SideBar();
    QWidget* pressed = button == "plus" ? static_cast<QWidget*>(strip->b_PlusButton()) : strip->b_MinusButton();

    const Effect byButton = Observe(f, [&] { Click(*pressed); });
    QVERIFY(byButton != Effect());
    const Effect byItem = Observe(f, [&] { f.Choose(item); });
    QCOMPARE(byItem.dialogs, byButton.dialogs);
    QCOMPARE(byItem.beeps, byButton.beeps);
    QCOMPARE(byItem.questions, byButton.questions);
    QCOMPARE(byItem.messages, byButton.messages);
    // The button's dialog took the activation away.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    const Effect byKeys = Observe(f, [&] { QTest::keySequence(window.get(), keys); });
    QCOMPARE(byKeys.dialogs, byButton.dialogs);
    QCOMPARE(byKeys.beeps, byButton.beeps);
    QCOMPARE(byKeys.questions, byButton.questions);
    QCOMPARE(byKeys.messages, byButton.messages);
    QCOMPARE(f.Count("filters"), qint64(1));  // every question was answered No
  }

  // Every button that shows only a picture says in a tool tip what it does,
  // with each kind of panel shown beside the side bar.
  void pictureButtonsHaveToolTips_data() {
    QTest::addColumn<QString>("situation");
    for (const char* situation : {"nothing", "source", "missing source", "moved source", "filter", "set with sources"})
      QTest::newRow(situation) << QString::fromLatin1(situation);
  }
  void pictureButtonsHaveToolTips() {
    QFETCH(QString, situation);
    OperationsFixture f;
    StoreOneOfEach(f);
    auto window = f.OpenWindow();
    Arrange(*window, situation);
    const QList<QWidget*> buttons = PictureButtons(*window);
    QVERIFY(buttons.size() >= 4);  // the strip's plus, minus, refresh and info
    QSet<QString> tips;
    for (QWidget* button : buttons) {
      QVERIFY2(!button->toolTip().trimmed().isEmpty(), qPrintable(button->objectName()));
      tips.insert(button->toolTip());
    }
    QCOMPARE(tips.size(), buttons.size());
  }

  // A tool tip really shows over a strip button, and the Database and File
  // menus as a user opens them with a source selected.
  void screenshots() {
    OperationsFixture f;
    StoreOneOfEach(f);
    auto window = f.OpenWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    Arrange(*window, "source");
    f.registry.BringToFront(window.get());
    QVERIFY(SaveMenusShot(*window, "main_window_with_its_menu_bar"));

    QWidget* plus = window->cc_SideBar()->b_PlusButton();
    const QPoint at(10, 10);
    QHelpEvent help(QEvent::ToolTip, at, plus->mapToGlobal(at));
    QCoreApplication::sendEvent(plus, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), plus->toolTip());
    QWidget* tip = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->inherits("QTipLabel") && widget->isVisible()) tip = widget;
    QVERIFY(tip);
    QVERIFY(SaveMenusShot(*tip, "tooltip_plus_button"));
    QToolTip::hideText();

    for (const char* name : {"DatabaseMenu", "FileMenu"}) {
      QMenu* menu = f.bar.Child(QString::fromLatin1(name));
      menu->popup(window->mapToGlobal(QPoint(0, 0)));
      QVERIFY(QTest::qWaitForWindowExposed(menu));
      QVERIFY(SaveMenusShot(*menu, QString::fromLatin1(name).toLower()));
      menu->hide();
    }
    // The menu opened with the source's panel shown: its rescan is on.
    QVERIFY(f.bar.FindItem("DatabaseRescanSource")->isEnabled());
    QVERIFY(!f.bar.FindItem("DatabaseBuild")->isEnabled());
  }
};

ZOB_REGISTER_TEST(MainWindowMenusTest)
#include "tst_MainWindowMenus.moc"
