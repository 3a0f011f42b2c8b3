/*
 * Builds the source panel, the missing-file panel and the moved-file panel directly, drives them
 * through their accessors and setters, and compares the resulting texts, geometry, visibility and
 * signals. Beeps and opened folders go to one recording object, which is installed before a test
 * function and taken out after it, so the desktop itself is not touched. Most checks use a bare
 * panel. The screenshot and resizing checks put panels into a holder instead, because size and
 * replacement depend on it.
 */
#include "elementsetlist/HandBuiltSource.h"
#include "mainwindow/DetailsDummyContainer.h"
#include "mainwindow/FilterPanel.h"
#include "panels/DetailsResolveMissingSourceContainer.h"
#include "panels/DetailsResolveMovedSourceContainer.h"
#include "panels/DetailsSourceContainer.h"
#include "panels/SourceDocSetPanelFactory.h"
#include "elementsetlist/zobElementSetListBox.h"
#include "support/RecordingDesktopActions.h"
#include "support/Screenshots.h"
#include "selection/zobElementSet.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"
#include "toolkit/kova_PathBar.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

// The source panel and the two resolve panels on their own: their controls,
// what the main window writes into them, Reveal and the buttons' events.
class SourcePanelsTest : public QObject {
  Q_OBJECT

  RecordingDesktopActions pDesktop;

 private slots:
  // Qt Test runs this before every test function and again before every data row. Assigning a
  // fresh recorder clears the counts in place, so a row expecting one beep does not also see the
  // beep of the row before.
  void init() {
    pDesktop = RecordingDesktopActions();
    DesktopActions::setCurrent(&pDesktop);
  }
  // The installed pointer leads to a member of this test object, so it must be withdrawn before
  // the object is destroyed.
  void cleanup() { DesktopActions::setCurrent(nullptr); }

  void sourcePanelAsCreated() {
    DetailsSourceContainer panel;
    QCOMPARE(panel.size(), QSize(680, 461));
    QCOMPARE(panel.TabPanel1()->tabText(0), QStringLiteral("Contents"));
    QCOMPARE(panel.TabPanel1()->tabText(1), QStringLiteral("Info"));
    QCOMPARE(panel.TabPanel1()->currentIndex(), 0);
    QCOMPARE(panel.l_Loading()->text(), QStringLiteral("Loading..."));
    QCOMPARE(panel.b_Rescan()->text(), QStringLiteral("Rescan Source Contents"));
    QCOMPARE(panel.b_RemoveContents()->text(), QStringLiteral("Remove Contents"));
    // A dash marks a fact that has not been set yet. It differs from an empty text, which a setter
    // may store later.
    for (QLabel* label : {panel.l_SourceModified(), panel.l_SourceSize(), panel.l_LastImportModified(),
                          panel.l_LastImportSize(), panel.l_LastImportImported()})
      QCOMPARE(label->text(), QStringLiteral("-"));
    // Controls stand in the panel's own coordinates, whichever tab holds them.
    QCOMPARE(panel.lb_Contents()->parentWidget(), &panel);
    // The list ends at x = 20 + 640 = 660, and so does the path bar (126 + 534), which leaves 20
    // of the 680 wide panel. The path bar and Reveal share the bottom edge 439. The list reaches
    // down to 386 and so overlaps the path bar, which starts at 297; that works only because the
    // two are shown on different tabs.
    QCOMPARE(panel.lb_Contents()->geometry(), QRect(20, 49, 640, 337));
    QCOMPARE(panel.PathBar1()->geometry(), QRect(126, 297, 534, 142));
    QCOMPARE(panel.b_Reveal()->geometry(), QRect(28, 419, 80, 20));
    QVERIFY(panel.PathBar1()->focusPolicy() == Qt::NoFocus);
  }

  // The list is a child of the panel and not of a tab page, so Qt does not hide it along with the
  // page. Its visibility has to be switched when the current tab changes, and this test covers
  // that in both directions.
  void tabsShowTheirControlsAndContentsTakesFocus() {
    DetailsSourceContainer panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QVERIFY(panel.lb_Contents()->isVisible());
    QVERIFY(panel.l_Loading()->isVisible());
    QVERIFY(!panel.b_Reveal()->isVisible());
    panel.TabPanel1()->setCurrentIndex(1);
    QVERIFY(panel.b_Reveal()->isVisible());
    QVERIFY(panel.PathBar1()->isVisible());
    QVERIFY(!panel.lb_Contents()->isVisible());
    QVERIFY(!panel.lb_Contents()->hasFocus());
    panel.TabPanel1()->setCurrentIndex(0);
    QVERIFY(panel.lb_Contents()->isVisible());
    // Keyboard focus depends on window activation, which arrives through the event loop, so this
    // check polls instead of looking once.
    QTRY_VERIFY(panel.lb_Contents()->hasFocus());
    // Once the fill ended, "Loading..." stays hidden through tab changes.
    panel.SetLoadingVisible(false);
    // Leaving the tab and returning is the point here: coming back shows the Contents controls
    // again, and that step must not bring the hidden label back with them.
    panel.TabPanel1()->setCurrentIndex(1);
    panel.TabPanel1()->setCurrentIndex(0);
    QVERIFY(!panel.l_Loading()->isVisible());
  }

  void labelsAndPathKeepWhatTheyAreGiven() {
    DetailsSourceContainer panel;
    // The five values differ from one another, so a setter that wrote into the wrong label would
    // be noticed.
    panel.SetSourceModified(QStringLiteral("2026-12-17 09:01:02"));
    panel.SetSourceSize(QStringLiteral("1234"));
    panel.SetLastImportImported(QString());
    panel.SetLastImportModified(QStringLiteral("2026-12-16 08:00:00"));
    panel.SetLastImportSize(QStringLiteral("1200"));
    QCOMPARE(panel.l_SourceModified()->text(), QStringLiteral("2026-12-17 09:01:02"));
    QCOMPARE(panel.l_SourceSize()->text(), QStringLiteral("1234"));
    // An empty value replaces the initial dash with an empty text; it does not bring the dash
    // back.
    QCOMPARE(panel.l_LastImportImported()->text(), QString());
    QCOMPARE(panel.l_LastImportModified()->text(), QStringLiteral("2026-12-16 08:00:00"));
    QCOMPARE(panel.l_LastImportSize()->text(), QStringLiteral("1200"));
    // The bar draws the trimmed path; the panel keeps the blanks for Reveal.
    QVERIFY(panel.SetPath(QStringLiteral("  /a/b.xojo_project ")));
    QCOMPARE(panel.Path(), QStringLiteral("  /a/b.xojo_project "));
    // Splitting "/a/b.xojo_project" at its slashes gives an empty first component for the root,
    // then "a", then the file name.
    QCOMPARE(panel.PathBar1()->PathComponents(), QStringList({"", "a", "b.xojo_project"}));
  }

  void reveal_data() {
    QTest::addColumn<QString>("kind");  // what the path names
    QTest::addColumn<bool>("beeps");
    QTest::addColumn<QString>("shown");  // relative to the temporary folder
    QTest::newRow("empty path") << "empty" << true << "";
    QTest::newRow("folder itself") << "folder" << false << "Project";
    QTest::newRow("file: its folder") << "file" << false << "Project";
    QTest::newRow("deleted file") << "deleted" << true << "";
    // With a blank in front, the path no longer names the existing file, so Reveal beeps. If the
    // panel trimmed the path first, this row would behave like the plain file row.
    QTest::newRow("blanks kept") << "padded" << true << "";
  }
  void reveal() {
    QFETCH(QString, kind);
    QFETCH(bool, beeps);
    QFETCH(QString, shown);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Project")));
    const QString folder = dir.filePath(QStringLiteral("Project"));
    const QString file = folder + QStringLiteral("/App.xojo_project");
    QFile touch(file);
    QVERIFY(touch.open(QIODevice::WriteOnly));
    touch.close();
    // Stays empty for the "empty" row, which matches none of the kinds below.
    QString path;
    if (kind == QLatin1String("folder")) path = folder;
    if (kind == QLatin1String("file")) path = file;
    if (kind == QLatin1String("deleted")) {
      path = file;
      // Only the file goes; its folder remains. The expected beep therefore shows that Reveal does
      // not fall back to the parent folder of a file that is gone.
      QVERIFY(QFile::remove(file));
    }
    if (kind == QLatin1String("padded")) path = QStringLiteral(" ") + file;

    DetailsSourceContainer panel;
    panel.SetPath(path);
    panel.b_Reveal()->click();
    QCOMPARE(pDesktop.beeps, beeps ? 1 : 0);
    // An empty "shown" means that no folder may be opened at all. It is handled apart because
    // joining it to the temporary folder would name that folder itself.
    QCOMPARE(pDesktop.shownFolders,
             shown.isEmpty() ? QStringList() : QStringList{QDir(dir.filePath(shown)).absolutePath()});
  }

  void resolvePanelsShowTheirFacts() {
    DetailsResolveMissingSourceContainer missing;
    QCOMPARE(missing.size(), QSize(684, 489));
    QCOMPARE(missing.Label2()->text(), QStringLiteral("This source file cannot be found.\n"
                                                      "You must resolve this by locating the file or removing "
                                                      "it.\n(Removing it may affect existing documentation sets.)"));
    // QFont reports -1 here when a size was given in points, so this also pins that the size is
    // set in pixels.
    QCOMPARE(missing.Label2()->font().pixelSize(), 18);
    missing.SetName(QStringLiteral("App.xojo_project"));
    missing.SetModified(QStringLiteral("2026-12-16 08:00:00"));
    missing.SetSize(QStringLiteral("77"));
    missing.SetPath(QStringLiteral("/gone/App.xojo_project"));
    QCOMPARE(missing.l_Name()->text(), QStringLiteral("App.xojo_project"));
    QCOMPARE(missing.l_Modified()->text(), QStringLiteral("2026-12-16 08:00:00"));
    QCOMPARE(missing.l_Size()->text(), QStringLiteral("77"));
    QCOMPARE(missing.PathBar1()->PathComponents().last(), QStringLiteral("App.xojo_project"));
    QCOMPARE(missing.b_Remove()->text(), QStringLiteral("Remove"));
    QCOMPARE(missing.b_Locate()->text(), QStringLiteral("Locate"));

    DetailsResolveMovedSourceContainer moved;
    QCOMPARE(moved.size(), QSize(684, 489));
    QCOMPARE(moved.Label2()->text(), QStringLiteral("This source file has moved.\n"
                                                    "Please verify that the new location is correct.\n"));
    moved.SetOldPath(QStringLiteral("/old/App.xojo_project"));
    moved.SetNewPath(QStringLiteral("/new/App.xojo_project"));
    QCOMPARE(moved.PathBarOld()->PathComponents(), QStringList({"", "old", "App.xojo_project"}));
    QCOMPARE(moved.PathBarNew()->PathComponents(), QStringList({"", "new", "App.xojo_project"}));
    QCOMPARE(moved.b_ChooseDifferentFile()->text(), QStringLiteral("Choose a Different File"));
    QCOMPARE(moved.b_UseNewLocation()->text(), QStringLiteral("Use File at its New Location"));
    QCOMPARE(pDesktop.beeps, 0);  // the path bar takes every path
  }

  // The spies' counts add up over the clicks and are never reset. Checking the other button's
  // count after a click shows that the signals are not crossed.
  void resolveButtonsRaiseOneEventEach() {
    DetailsResolveMissingSourceContainer missing;
    QSignalSpy locate(&missing, &MissingSourcePanel::LocateButtonPressed);
    QSignalSpy removeMissing(&missing, &MissingSourcePanel::RemoveButtonPressed);
    missing.b_Locate()->click();
    QCOMPARE(locate.count(), 1);
    QCOMPARE(removeMissing.count(), 0);
    missing.b_Remove()->click();
    QCOMPARE(removeMissing.count(), 1);
    QCOMPARE(locate.count(), 1);

    DetailsResolveMovedSourceContainer moved;
    QSignalSpy choose(&moved, &MovedSourcePanel::ChooseDifferentFileButtonPressed);
    QSignalSpy useNew(&moved, &MovedSourcePanel::UseAtNewLocationButtonPressed);
    QSignalSpy removeMoved(&moved, &MovedSourcePanel::RemoveButtonPressed);
    moved.b_ChooseDifferentFile()->click();
    moved.b_UseNewLocation()->click();
    // The second click must count too: the button stays enabled after the first, and a signal is
    // raised per click, not once per panel.
    moved.b_UseNewLocation()->click();
    moved.b_Remove()->click();
    QCOMPARE(choose.count(), 1);
    QCOMPARE(useNew.count(), 2);
    QCOMPARE(removeMoved.count(), 1);
  }

  void factoryMakesItsKindsAndPassesTheFilterPanelOn() {
    SourceDocSetPanelFactory alone;
    // The cast checks the concrete class behind the returned pointer. The panel lives only until
    // the end of this statement, as nothing keeps the pointer.
    QVERIFY(dynamic_cast<DetailsSourceContainer*>(alone.NewSourcePanel().get()));
    QVERIFY(dynamic_cast<DetailsResolveMissingSourceContainer*>(alone.NewMissingSourcePanel().get()));
    QVERIFY(dynamic_cast<DetailsResolveMovedSourceContainer*>(alone.NewMovedSourcePanel().get()));
    // A factory built without arguments has no filter panel to give, so callers must be ready for
    // an empty result.
    QVERIFY(!alone.NewFilterPanel());
  }

  // What a user sees of each panel, filled as the main window fills it.
  void screenshots() {
    // Declared before the holder and therefore destroyed after it, so the database outlives the
    // holder showing what was loaded from it.
    TestDatabase database;
    QVERIFY(database->SQLExecute("INSERT INTO sources (id, name) VALUES (1, 'App.xojo_project')"));
    QVERIFY(database->SQLExecute("INSERT INTO elements (id, sourceID, name, type) VALUES (1, 1, 'Widget', 1), "
                                 "(2, 1, 'Util', 3), (3, 1, 'MainWindow', 4)"));
    QVERIFY(database->SQLExecute("INSERT INTO subelements (id, sourceID, elementID, type, name, scope) VALUES "
                                 "(1, 1, 1, 4, 'Draw', 'Public'), (2, 1, 1, 6, 'Size', 'Public')"));
    DetailsDummyContainer holder;
    holder.resize(700, 480);
    auto* panel = new DetailsSourceContainer;
    holder.ReplaceContents(panel, true, true);
    panel->ShowContents(zobElementSet::Load(&database.db(), 1, 0, zobElementSet::AllOfSource, false));
    panel->SetPath(QStringLiteral("/home/user/Projects/App/App.xojo_project"));
    panel->SetSourceModified(QStringLiteral("2026-12-17 09:01:02"));
    panel->SetSourceSize(QStringLiteral("1234"));
    panel->SetLastImportImported(QStringLiteral("2026-12-16 08:30:00"));
    panel->SetLastImportModified(QStringLiteral("2026-12-16 08:00:00"));
    panel->SetLastImportSize(QStringLiteral("1200"));
    panel->SetLoadingVisible(false);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    QVERIFY(panel->lb_Contents()->RowCount() > 0);
    // Opened down to a member group, as a user looks into it.
    for (const QString& text : {QStringLiteral("Classes"), QStringLiteral("Widget"), QStringLiteral("Modules")}) {
      // Expanding a row inserts others below it, so the row number is looked up afresh for each
      // text. The order matters as well: "Widget" lies under "Classes", which has to be open
      // first.
      const int row = HandBuiltSource::RowWithText(*panel->lb_Contents(), text);
      QVERIFY(row >= 0);
      panel->lb_Contents()->SetExpanded(row, true);
    }
    // The row right after "Widget" is its first child, a member group. With "Widget" at row 1, row
    // 2 would be opened.
    panel->lb_Contents()->SetExpanded(HandBuiltSource::RowWithText(*panel->lb_Contents(), QStringLiteral("Widget")) + 1,
                                      true);
    QVERIFY(SaveScreenshot(holder, QStringLiteral("panels_source_contents")));
    panel->TabPanel1()->setCurrentIndex(1);
    QVERIFY(SaveScreenshot(holder, QStringLiteral("panels_source_info")));

    auto* missing = new DetailsResolveMissingSourceContainer;
    // The new panel takes the place of the source panel, whose pointer is not used past this
    // point.
    holder.ReplaceContents(missing, true, true);
    missing->SetName(QStringLiteral("App.xojo_project"));
    missing->SetPath(QStringLiteral("/home/user/Projects/App/App.xojo_project"));
    missing->SetModified(QStringLiteral("2026-12-16 08:00:00"));
    missing->SetSize(QStringLiteral("1200"));
    QVERIFY(SaveScreenshot(holder, QStringLiteral("panels_resolve_missing")));
    auto* moved = new DetailsResolveMovedSourceContainer;
    holder.ReplaceContents(moved, true, true);
    moved->SetOldPath(QStringLiteral("/home/user/Projects/App/App.xojo_project"));
    moved->SetNewPath(QStringLiteral("/home/user/Archive/App/App.xojo_project"));
    QVERIFY(SaveScreenshot(holder, QStringLiteral("panels_resolve_moved")));
  }

  void panelsInTheHolderTakeItsSize() {
    DetailsDummyContainer holder;
    holder.resize(900, 700);
    // Shown before it has a panel, so the panel must get its size when it is inserted and cannot
    // rely on a first show to do it.
    holder.show();
    auto* panel = new DetailsSourceContainer;
    holder.ReplaceContents(panel, true, true);
    // The panel is created at 680 x 461, so filling the holder adds 900 - 680 = 220 in width and
    // 700 - 461 = 239 in height. The sums below use these two differences.
    QCOMPARE(panel->size(), QSize(900, 700));
    // Anchored to all four sides: the list and the path bar grow with it.
    QCOMPARE(panel->lb_Contents()->geometry(), QRect(20, 49, 640 + 220, 337 + 239));
    // This button keeps its size and follows the right and bottom edges: 673 + 207 = 880, again 20
    // short of the panel's width.
    QCOMPARE(panel->b_Rescan()->geometry(), QRect(453 + 220, 410 + 239, 207, 20));
    // Held to the left and bottom edges, so only its y changes.
    QCOMPARE(panel->b_RemoveContents()->geometry(), QRect(20, 410 + 239, 158, 20));
  }
};

// The class is declared in a source file, so the moc output with its meta-object code has to be
// included here, after the declaration.
ZOB_REGISTER_TEST(SourcePanelsTest)
#include "tst_SourcePanels.moc"
