/*
 * Drives a main window over a fixture database and checks how a side bar selection becomes a
 * details panel, how activation and scrolling treat that panel, and what the side bar's buttons
 * open. A selection only shows the loading label at first; the panel is built once the event loop
 * runs, so tests call RunEventLoop() before looking at the result. What happened is read from two
 * records: the window's own `calls`, and the shared StandIns::Journal(), which tests clear to
 * isolate a step. Rows must be in the database before f.Open() for the side bar to list them
 * without a refresh.
 */
#include "mainwindow/MainWindowFixture.h"
#include "MainWindowPeer.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"

#include "app/AppResources.h"
#include "mainwindow/win_SideBarKey.h"
#include "mainwindow/zobDocSetItem.h"
#include "mainwindow/zobSourceItem.h"
#include "toolkit/kova_SideBarButtons.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QUrl>
#include <QWheelEvent>

namespace {

// Sends one wheel turn of `notches` (positive: towards the user, down the
// page) to the widget; answers whether the event was taken.
bool Wheel(QWidget& widget, int notches) {
  // The turn is negated because Qt gives a negative angle delta for scrolling down, with 120 units
  // to a notch: `notches` of 3 sends -360. The event is delivered synchronously, so callers can
  // read the scroll bar straight after.
  const QPointF at(10, 10);
  QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&widget, &event);
  return event.isAccepted();
}

// A click of the pointer that entered the strip button first, as a person's.
void Click(QWidget* button) {
  const QPointF at(10, 10);
  QEnterEvent enter(at, at, button->mapToGlobal(at));
  QCoreApplication::sendEvent(button, &enter);
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at.toPoint());
}

// Hidden windows are left out, so a key window that was closed but not yet deleted doesn't count
// as open. Tests that must know it was destroyed need a QPointer as well.
QList<win_SideBarKey*> KeyWindows() {
  QList<win_SideBarKey*> found;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* key = qobject_cast<win_SideBarKey*>(widget); key && !key->isHidden()) found << key;
  return found;
}

// A project file on disk with its `sources` row, scanned unless not.
void AddSourceFile(MainWindowFixture& f, const QString& path, bool scanned = true) {
  // A QVERIFY that fails in here returns from this helper only; the calling test is marked as
  // failed but runs on.
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("Type=Desktop\n");
  // Closed before QFileInfo looks at it, so the 13 bytes are on disk and the stored size and date
  // match the file.
  file.close();
  const QFileInfo info(path);
  // Only lastUpdated is spliced into the text, as a fixed date or NULL; the other five columns are
  // bound in order. The date is stored to the second, so the fraction of the file's time is lost.
  QVERIFY(f.database->ExecuteWith(
      QStringLiteral("INSERT INTO sources (name, saveinfo, path, modification, size, lastUpdated) "
                     "VALUES (?, ?, ?, ?, ?, ") +
          (scanned ? QStringLiteral("'2026-01-02 03:04:05')") : QStringLiteral("NULL)")),
      {info.fileName(), SavedLocation::ForPath(path).ToBase64(), path,
       info.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), info.size()}));
}

}  // namespace

// The details host in the window, activation, the side bar's buttons and the
// status key.
class MainWindowHostTest : public QObject {
  Q_OBJECT

 private slots:
  // The selection switches to the loading label at once but leaves the build to the event loop. A
  // second selection before that replaces the first, so "filter 1" never appears in `calls`. The
  // pending item is dropped after the build.
  void twoSelectionsBeforeTheTimerBuildOnce() {
    MainWindowFixture f;
    f.Exec("INSERT INTO filters (id, name) VALUES (1, 'One'), (2, 'Two')");
    auto window = f.Open();
    window->SideBarList()->SelectFilterByDBID(1);
    QCOMPARE(window->l_Loading()->text(), QString("Loading..."));
    QVERIFY(window->l_Loading()->isVisibleTo(window.get()));
    QVERIFY(!window->cc_Content()->isVisibleTo(window.get()));
    window->SideBarList()->SelectFilterByDBID(2);
    RunEventLoop();
    QCOMPARE(window->calls, QStringList{"filter 2"});
    QVERIFY(!window->l_Loading()->isVisibleTo(window.get()));
    QVERIFY(window->cc_Content()->isVisibleTo(window.get()));
    QVERIFY(!MainWindowPeer::DetailsItem(*window));
  }

  // The journal's order is the point: a panel is opened before it is set up, and the outgoing
  // panel saves before its successor opens.
  void panelsOpenOnceBeforeSetupAndSaveWhenReplaced() {
    MainWindowFixture f;
    f.Exec("INSERT INTO filters (id, name) VALUES (1, 'One')");
    f.Exec("INSERT INTO docSets (id, name, needsExport) VALUES (4, 'Docs', 0)");
    auto window = f.Open();
    zobSideBarListBox& list = *window->SideBarList();
    list.SelectDocSetByDBID(4);
    RunEventLoop();
    QCOMPARE(StandIns::Journal(), QStringList({"DocSet.Open()", "DocSet.Setup(4,options)"}));

    StandIns::Journal().clear();
    list.SelectFilterByDBID(1);
    RunEventLoop();
    QCOMPARE(StandIns::Journal(), QStringList({"DocSet.SaveBasicInfo(4)", "Filter.Open()",
                                               "Filter.SetupFromFilterObject(1)"}));

    // An emptied selection clears the area, saving the filter first.
    StandIns::Journal().clear();
    // No event loop runs between this and the checks: emptying the selection must save and remove
    // the panel synchronously, unlike a selection that builds a new one.
    list.SetListIndex(-1);
    QCOMPARE(StandIns::Journal(), QStringList{"Filter.SaveToDB(1)"});
    QVERIFY(!window->Holder()->GetContents());
    QCOMPARE(f.database->SQLSelect("SELECT id FROM filterSettings")->RowCount(), 235);
  }

  // The filter panel keeps its size, taller than the details area of a
  // window at its smallest.
  void aTallPanelScrollsByTheWheel() {
    MainWindowFixture f;
    f.Exec("INSERT INTO filters (id, name) VALUES (1, 'One'), (2, 'Two')");
    auto window = f.Open();
    window->resize(998, 670);
    QCoreApplication::processEvents();
    window->SideBarList()->SelectFilterByDBID(1);
    RunEventLoop();
    DetailsDummyContainer& holder = *window->Holder();
    QScrollBar& bar = *window->cc_Content()->ScrollBar1();
    const int panelHeight = holder.GetContents()->height();
    // The range is the part of the panel that doesn't fit: a panel 100 pixels taller than the
    // holder would give a maximum of 100.
    QCOMPARE(bar.maximum(), panelHeight - holder.height());
    // The steps below expect the bar to stand at exactly 20, which a shorter range would cut off.
    QVERIFY(bar.maximum() > 20);
    QCOMPARE(bar.singleStep(), 20);
    QCOMPARE(bar.pageStep(), 700);

    // Each notch moves 5 pixels, not the bar's singleStep of 20: one notch gives 5, three more
    // give 20. The event is left unaccepted although the panel moved, and the panel's y is the
    // negated bar value.
    QVERIFY(!Wheel(holder, 1));
    QCOMPARE(bar.value(), 5);
    QCOMPARE(holder.GetContents()->y(), -5);
    Wheel(holder, 3);
    QCOMPARE(bar.value(), 20);
    // Far beyond either end on purpose: 10000 notches would be 50000 pixels, so the value must
    // stop at the maximum, and the turn back must stop at 0.
    Wheel(holder, 10000);
    QCOMPARE(bar.value(), bar.maximum());
    Wheel(holder, -20000);
    QCOMPARE(bar.value(), 0);

    // A bigger window: a smaller maximum.
    const int before = bar.maximum();
    // Two pixels more are enough to show that the range is worked out again on a resize.
    // `panelHeight` is still valid because the panel itself keeps its height.
    window->resize(998, 672);
    QCoreApplication::processEvents();
    QCOMPARE(bar.maximum(), panelHeight - holder.height());
    QVERIFY(bar.maximum() < before);

    // The next panel starts at its top.
    Wheel(holder, 4);
    // The bar has to be away from 0 first, or the reset by the next panel would prove nothing.
    QCOMPARE(bar.value(), 20);
    window->SideBarList()->SelectFilterByDBID(2);
    RunEventLoop();
    QCOMPARE(bar.value(), 0);
    QCOMPARE(holder.GetContents()->y(), 0);
  }

  void unknownSectionsAndFailingSetupsLeaveTheAreaUsable() {
    MainWindowFixture f;
    f.Exec("INSERT INTO sources (id, name) VALUES (1, 'Tools')");
    auto window = f.Open();
    auto item = window->SideBarList()->GetItemWithID(win_Main::kSourceFiles, 1);
    // Called directly, since no side bar row could lead to a section of this name. The item is
    // real, so it is the section alone that matches nothing; the loading label must still go away.
    MainWindowPeer::SetupDetailsContainer(*window, QStringLiteral("Elsewhere"), item);
    RunEventLoop();
    QVERIFY(window->calls.isEmpty());
    QVERIFY(!window->Holder()->GetContents());
    QVERIFY(!window->l_Loading()->isVisibleTo(window.get()));

    // The set-up is entered, hence the entry in `calls`, and then fails. The section and item must
    // be emptied so that the window doesn't believe the source is shown, and the user gets one
    // message box.
    window->raiseInSetup = true;
    window->SideBarList()->SelectSourceByDBID(1);
    RunEventLoop();
    QCOMPARE(window->calls, QStringList{"source 1"});
    QVERIFY(!window->l_Loading()->isVisibleTo(window.get()));
    QVERIFY(window->cc_Content()->isVisibleTo(window.get()));
    QVERIFY(MainWindowPeer::DetailsSection(*window).isEmpty());
    QVERIFY(!MainWindowPeer::DetailsItem(*window));
    QCOMPARE(f.boxes.boxes.size(), 1);
    QCOMPARE(f.boxes.boxes[0].explanation, QString("set-up failed"));
  }

  void activationRebuildsOnlyOnAChangedStatus() {
    MainWindowFixture f;
    QTemporaryDir folder;
    const QString path = folder.filePath("Tools.xojo_project");
    AddSourceFile(f, path);
    auto window = f.Open();
    window->SideBarList()->SelectSourceByDBID(1);
    RunEventLoop();
    QCOMPARE(window->calls, QStringList{"source 1"});

    // The file still matches its row, so the status is the same and the panel isn't built again.
    window->AppWasActivated();
    RunEventLoop();
    QCOMPARE(window->calls, QStringList{"source 1"});

    // While a worker holds the connection, nothing runs on it.
    QVERIFY(QFile::remove(path));
    qint64 statements = 0;
    // The hook counts statements run on the window's connection; answering 0 lets them go on.
    window->GetDB()->SetStatementHookForTesting([&statements](qint64, const QString&) {
      ++statements;
      return 0;
    });
    // The file is already gone here, so an activation would find a new status if it looked. The
    // count staying at 0 shows that the check was skipped, and the next activation after the
    // release catches up.
    MainWindowPeer::SetWorkerHoldsConnection(*window, true);
    window->AppWasActivated();
    QCOMPARE(statements, qint64(0));
    MainWindowPeer::SetWorkerHoldsConnection(*window, false);

    window->AppWasActivated();
    RunEventLoop();
    QVERIFY(statements > 0);
    QCOMPARE(window->calls, QStringList({"source 1", "source 1"}));
    // The hook refers to the local counter, which is destroyed before `window` because it was
    // declared later. Removing the hook keeps any statement run while the window closes from
    // writing to a dead variable.
    window->GetDB()->SetStatementHookForTesting(nullptr);
  }

  void templateChangesReachOnlyADocSetPanel() {
    MainWindowFixture f;
    f.Exec("INSERT INTO filters (id, name) VALUES (1, 'One')");
    f.Exec("INSERT INTO docSets (id, name, needsExport) VALUES (2, 'Docs', 0)");
    auto window = f.Open();
    window->TemplatesChanged();  // nothing shown
    window->SideBarList()->SelectFilterByDBID(1);
    RunEventLoop();
    window->TemplatesChanged();
    window->SideBarList()->SelectDocSetByDBID(2);
    RunEventLoop();
    // Drops the entries made by building and replacing the panels, so that only the template call
    // is left to compare.
    StandIns::Journal().clear();
    window->TemplatesChanged();
    QCOMPARE(StandIns::Journal(), QStringList{"DocSet.TemplatesChanged(2)"});
  }

  void stripButtonsRaiseTheirEvents() {
    MainWindowFixture f;
    auto window = f.Open();
    LeftContainer& bar = *window->cc_SideBar();
    const QStringList rowsBefore = RowTexts(*window->SideBarList());
    // The spacer, the resizer and a dropped file must have no effect: no call, no key window and
    // the same rows.
    Click(bar.b_Spacer());
    Click(bar.b_Resizer());
    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile(f.database.file().path())});
    bar.SideBarListBox_DropObject(&dropped);
    QVERIFY(window->calls.isEmpty());
    QVERIFY(KeyWindows().isEmpty());
    QCOMPARE(RowTexts(*window->SideBarList()), rowsBefore);

    Click(bar.b_PlusButton());
    Click(bar.b_MinusButton());
    QCOMPARE(window->calls, QStringList({"add", "remove"}));

    // Refresh refills from the database.
    f.Exec("INSERT INTO filters (name) VALUES ('New')");
    Click(bar.b_RefreshButton());
    QVERIFY(RowOf(*window->SideBarList(), "New") >= 0);

    // Two info clicks: one key window.
    Click(bar.b_InfoButton());
    Click(bar.b_InfoButton());
    const QList<win_SideBarKey*> keys = KeyWindows();
    QCOMPARE(keys.size(), 1);
    win_SideBarKey& key = *keys[0];
    QCOMPARE(key.windowTitle(), QString("Status Key"));
    QCOMPARE(key.size(), QSize(382, 401));
    QCOMPARE(key.minimumSize(), key.maximumSize());
    QVERIFY(key.windowFlags() & Qt::Tool);
    QVERIFY(!(key.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // Centred over the main window, give or take its frame.
    QVERIFY((key.frameGeometry().center() - window->frameGeometry().center()).manhattanLength() <= 4);
    QCOMPARE(key.GroupBox1->title(), QString("Sources"));
    QCOMPARE(key.GroupBox2->title(), QString("Documentation Sets"));
    // `rows`, `texts` and `pictures` are matched by index. The numbers in the names don't follow
    // the display order: index 3 is Canvas7 with Label7, "= Other file error" and source status 3.
    // A new status needs an entry at the same place in all three.
    const QList<std::pair<QLabel*, QLabel*>> rows = {
        {key.Canvas1, key.Label1}, {key.Canvas2, key.Label2}, {key.Canvas3, key.Label3}, {key.Canvas7, key.Label7},
        {key.Canvas4, key.Label4}, {key.Canvas5, key.Label5}, {key.Canvas6, key.Label6}};
    const QStringList texts = {"= Contents changed since last update",
                               "= File has moved from last known location",
                               "= File cannot be found",
                               "= Other file error",
                               "= Has new unreviewed items",
                               "= Has changes requiring rebuild / export",
                               "= Both of the above"};
    const QList<QPixmap> pictures = {zobSourceItem::GetSourceStatusPicture(2), zobSourceItem::GetSourceStatusPicture(5),
                                     zobSourceItem::GetSourceStatusPicture(4), zobSourceItem::GetSourceStatusPicture(3),
                                     zobDocSetItem::GetDocSetStatusPicture(2), zobDocSetItem::GetDocSetStatusPicture(3),
                                     zobDocSetItem::GetDocSetStatusPicture(4)};
    for (int index = 0; index < rows.size(); ++index) {
      QCOMPARE(rows[index].second->text(), texts[index]);
      // Cache keys agree only for pixmaps sharing the same data, so the key must show the very
      // picture the status getter hands out, not a lookalike.
      QCOMPARE(rows[index].first->pixmap().cacheKey(), pictures[index].cacheKey());
      QVERIFY(rows[index].second->geometry().right() < rows[index].second->parentWidget()->width());
    }
    // Rows read top to bottom in the order above.
    QVERIFY(key.Label4->y() < key.Label5->y() && key.Label5->y() < key.Label6->y());
    // The Close row under both frames, inside the window.
    QCOMPARE(key.b_Close->text(), QString("Close"));
    QVERIFY(key.b_Close->geometry().top() > key.GroupBox2->geometry().bottom());
    QVERIFY(key.rect().contains(key.b_Close->geometry()));
    QVERIFY(SaveScreenshot(key, QStringLiteral("mainwindow_status_key")));
    key.close();
    // Closing leaves the deletion as a posted event, which has to be delivered explicitly here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(KeyWindows().isEmpty());
  }

  // The button, Return and Escape each close the key window and end its one
  // instance, so the next info click makes a new one.
  void statusKeyCloses_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Close button") << "button";
    QTest::newRow("Return") << "return";
    QTest::newRow("Escape") << "escape";
  }
  void statusKeyCloses() {
    QFETCH(QString, how);
    MainWindowFixture f;
    auto window = f.Open();
    Click(window->cc_SideBar()->b_InfoButton());
    QList<win_SideBarKey*> keys = KeyWindows();
    QCOMPARE(keys.size(), 1);
    // Turns null when the window is destroyed, which KeyWindows() can't tell from merely hidden.
    QPointer<win_SideBarKey> key = keys[0];
    if (how == "button") QTest::mouseClick(key->b_Close, Qt::LeftButton);
    else QTest::keyClick(key.data(), how == "return" ? Qt::Key_Return : Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!key);
    QVERIFY(KeyWindows().isEmpty());
  }

  void filledWindowShowsEveryStatusPicture() {
    MainWindowFixture f;
    BuiltInTemplates templates;
    QTemporaryDir folder;
    AddSourceFile(f, folder.filePath("Up To Date.xojo_project"));
    AddSourceFile(f, folder.filePath("Changed.xojo_project"), false);
    f.Exec("INSERT INTO sources (name, path) VALUES ('No Saved Location.xojo_project', '/nowhere')");
    // The file must exist while its row is made, since the row takes its saved location, date and
    // size from it; only then is it removed. The moved file below is handled the same way.
    AddSourceFile(f, folder.filePath("Missing.xojo_project"));
    QVERIFY(QFile::remove(folder.filePath("Missing.xojo_project")));
    AddSourceFile(f, folder.filePath("Moved.xojo_project"));
    QVERIFY(QFile::rename(folder.filePath("Moved.xojo_project"), folder.filePath("Moved Away.xojo_project")));
    f.Exec("INSERT INTO filters (name) VALUES ('Documented Only'), ('Everything')");
    // The four sets cover each mix of needsExport and hasUnacknowledgedChanges: neither,
    // unreviewed only, export only and both. Source 1 in the next statement is the first one added
    // above.
    f.Exec("INSERT INTO docSets (id, name, needsExport) VALUES (1, 'Current', 0), (2, 'Unreviewed', 0), "
           "(3, 'Rebuild', 1), (4, 'Both Pending', 1)");
    f.Exec("INSERT INTO docSetSources (docSetID, sourceID, hasUnacknowledgedChanges) VALUES (2, 1, 1), (4, 1, 1)");
    auto window = f.Open();
    QStringList expected;
    // In alphabetical order, not the order of insertion. The moved file is still listed under its
    // stored name, not as "Moved Away".
    for (const char* name : {"Changed.xojo_project", "Missing.xojo_project", "Moved.xojo_project",
                             "No Saved Location.xojo_project", "Up To Date.xojo_project"})
      expected << name;
    QCOMPARE(window->SideBarList()->GetItemNamesForSection(win_Main::kSourceFiles), expected);
    QSet<qint64> shown;
    // Rows without an item are skipped, so only pictures of real entries count.
    for (int row = 0; row < window->SideBarList()->RowCount(); ++row)
      if (window->SideBarList()->GetItemForRow(row)) shown << window->SideBarList()->RowPicture(row).cacheKey();
    for (const QPixmap& picture :
         {AppResources::list_icon_blank(), AppResources::list_icon_bullet_blue_modified(),
          AppResources::list_icon_cross(), AppResources::list_icon_exclamation(), AppResources::list_icon_error(),
          AppResources::list_icon_box_blue(), AppResources::list_icon_boxed_bullet_blue()})
      QVERIFY(shown.contains(picture.cacheKey()));
    window->SideBarList()->SelectDocSetByDBID(4);
    RunEventLoop();
    QVERIFY(SaveScreenshot(*window, QStringLiteral("mainwindow_filled")));
    // Narrowed by the splitter, the section titles still show whole.
    window->cc_SideBar()->ResizeHorizontal(-100);
    QCOMPARE(window->cc_SideBar()->width(), 200);
    QVERIFY(SaveScreenshot(*window, QStringLiteral("mainwindow_narrow_sidebar")));
  }
};

ZOB_REGISTER_TEST(MainWindowHostTest)
#include "tst_MainWindowHost.moc"
