#include "mainwindow/MainWindowFixture.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"

#include "mainwindow/zobDocSetItem.h"
#include "mainwindow/zobSourceItem.h"
#include "platform/Base64Lines.h"

// Opening a database in the window, the failures that close it again, and
// what closing does.
class MainWindowOpeningTest : public QObject {
  Q_OBJECT

 private slots:
  // The filters are inserted as beta, Alpha, gamma and expected as Alpha, beta, gamma, so a list
  // in insertion order fails.
  void opensWithThreeSectionsInNameOrder() {
    MainWindowFixture f;
    f.Exec("INSERT INTO filters (name) VALUES ('beta'), ('Alpha'), ('gamma')");
    // A copy under the name the title shows.
    const QString report = f.database.fileInFolder(QStringLiteral("Report.zobrin")).path();
    QVERIFY(QFile::copy(f.database.file().path(), report));

    RecordingMainWindow window;
    // The window lives on the stack, so Qt must not delete it when it closes.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY(window.LoadFromFile(FileLocation(report)));
    // Wider than designed where the screen has the room (1920 pixels here).
    QCOMPARE(window.size(), QSize(1280, 720));
    QCOMPARE(window.minimumSize(), QSize(998, 670));
    // The title is the file name without its extension: Report.zobrin gives "Report".
    QCOMPARE(window.windowTitle(), QString("Report"));
    QVERIFY(window.isVisible());
    zobSideBarListBox& list = *window.SideBarList();
    // The empty strings are the blank rows between sections; the last section has no set below it
    // and no blank row after it.
    QCOMPARE(RowTexts(list), QStringList({"SOURCE FILES", "", "FILTERS", "Alpha", "beta", "gamma", "",
                                          "DOCUMENTATION SETS"}));
    for (const QString& section : {win_Main::kSourceFiles, win_Main::kFilters, win_Main::kDocumentationSets})
      QVERIFY(list.SectionIsExpanded(section));
    // Opening selects no row, so the holder has no panel either.
    QCOMPARE(list.ListIndex(), -1);
    QVERIFY(!window.Holder()->GetContents());
    QVERIFY(f.boxes.shown.isEmpty());
    QVERIFY(window.calls.isEmpty());  // not a new database: nothing to add
  }

  // The document base clears the title at its open event; until a file
  // names the window, it reads "Untitled".
  void untitledUntilADatabaseNamesIt() {
    MainWindowFixture f;
    RecordingMainWindow window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    QCOMPARE(window.windowTitle(), QString("Untitled"));
    // Called directly, with no file loaded, to show that the open event leaves the placeholder
    // title in place.
    window.Event_Open();
    QCOMPARE(window.windowTitle(), QString("Untitled"));
    window.SetDirty(true);
    QCOMPARE(window.windowTitle(), QString("Untitled *"));
    window.SetDirty(false);
    QCOMPARE(window.windowTitle(), QString("Untitled"));
    const QString report = f.database.fileInFolder(QStringLiteral("Report.zobrin")).path();
    QVERIFY(QFile::copy(f.database.file().path(), report));
    QVERIFY(window.LoadFromFile(FileLocation(report)));
    QCOMPARE(window.windowTitle(), QString("Report"));
  }

  void aNewDatabaseAsksForAFirstItemOnce() {
    MainWindowFixture f;
    // Marked before the window opens, because opening is what reads and clears the mark.
    f.app.MarkDatabaseNew();
    auto window = f.Open();
    QVERIFY(window);
    QCOMPARE(window->calls, QStringList{"add"});
    QVERIFY(!f.app.DatabaseIsNew());
    // Showing the window a second time must not ask again; the recorded calls still hold the
    // single "add".
    window->Show();
    QCOMPARE(window->calls, QStringList{"add"});
  }

  // Each row names the kind of bad file to prepare and the full text of the one message box it
  // must produce.
  void unopenableFilesCloseTheWindow_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("newer version") << "newer"
                                   << "The database selected was created with a newer version of Zobrin, and is not "
                                      "compatible. The minimum version that can open it is: 7.5";
    QTest::newRow("missing file") << "missing" << "There was an unknown problem trying to open the database (2).";
    QTest::newRow("folder") << "folder" << "There was an unknown problem trying to open the database (2).";
    QTest::newRow("not a database") << "garbage" << "There was a problem with the format of the database.";
  }

  void unopenableFilesCloseTheWindow() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    MainWindowFixture f;
    QString path = f.database.file().path();
    // The 7.5 written here is the version the message quotes as the minimum.
    if (kind == "newer") f.Exec("UPDATE zobVersion SET dbFileVersion=99, minAppVersion='7.5'");
    if (kind == "missing") path = f.database.fileInFolder("Gone.zobrin").path();
    if (kind == "folder") {
      path = f.database.fileInFolder("Folder.zobrin").path();
      QVERIFY(QDir().mkpath(path));
    }
    if (kind == "garbage") {
      path = f.database.fileInFolder("Garbage.zobrin").path();
      // The file object goes out of scope with this block, which flushes and closes it before the
      // window reads the path.
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(QByteArray(4096, 'x'));
    }

    // Created on the heap with delete-on-close left alone, since the failed load is expected to
    // destroy it; QPointer turns null when that happens.
    QPointer<RecordingMainWindow> window = new RecordingMainWindow;
    QVERIFY(!window->LoadFromFile(FileLocation(path)));
    QCOMPARE(f.boxes.shown, QStringList{message});
    QVERIFY(window->IsClosed());
    QVERIFY(!window->isVisible());
    // Deferred deletion waits for an event loop, which this test does not run, so the event is
    // delivered by hand. Until then the window can still be queried, which is why the closed and
    // hidden checks come first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
  }

  void aFailedFillClosesWindowAndConnection() {
    MainWindowFixture f;
    f.Exec("INSERT INTO docSets (name, needsExport) VALUES ('Docs', 0)");
    // The file still opens as a database, but filling the window then needs a table that is gone.
    // The exception must reach the caller without a message box.
    f.Exec("DROP TABLE docSetSources");
    QPointer<RecordingMainWindow> window = new RecordingMainWindow;
    QVERIFY_THROWS_EXCEPTION(DatabaseOperationFailedException, window->LoadFromFile(f.database.file()));
    QVERIFY(f.boxes.shown.isEmpty());
    QVERIFY(window->IsClosed());
    // Has to be read before the deferred deletion below destroys the window.
    QVERIFY(!window->GetDB()->IsConnected());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
  }

  void closingSavesThePendingFilterOnceAndClosesTheConnection() {
    MainWindowFixture f;
    f.Exec("INSERT INTO filters (name) VALUES ('Only')");
    auto window = f.Open();
    window->SideBarList()->SelectFilterByDBID(1);
    // Lets the events posted by the selection run, so the filter's panel is in the holder before
    // it is checked.
    RunEventLoop();
    QVERIFY(qobject_cast<JournalingPanels::Filter*>(window->Holder()->GetContents()));
    // Drops what opening and selecting recorded, so the comparison below sees closing alone: one
    // save, for filter 1.
    StandIns::Journal().clear();
    QVERIFY(window->close());
    QCOMPARE(StandIns::Journal(), QStringList{"Filter.SaveToDB(1)"});
    QVERIFY(!window->Holder()->GetContents());
    QVERIFY(!window->GetDB()->IsConnected());
  }

  // File > Close and Ctrl+W close the main window in front the way its
  // close button does: pending panel edits are stored, the connection is
  // closed and, as the last window, it ends the program.
  void closeAndCtrlWCloseTheWindowInFront_data() {
    QTest::addColumn<bool>("byKeys");
    QTest::newRow("the Close item") << false;
    QTest::newRow("Ctrl+W") << true;
  }
  void closeAndCtrlWCloseTheWindowInFront() {
    QFETCH(bool, byKeys);
    MainWindowFixture f;
    f.Exec("INSERT INTO filters (name) VALUES ('Only')");
    int quits = 0;
    // Replaces the real quit with a counter, so the test program survives the last window closing.
    f.registry.SetQuitActionForTesting([&quits] { ++quits; });
    f.registry.SetAutoQuit(true);
    auto window = f.Open();
    window->SideBarList()->SelectFilterByDBID(1);
    RunEventLoop();
    // The shortcut is sent as a key press, which needs the window to be active.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    f.registry.BringToFront(window.get());
    QAction* close = f.bar.FindItem(QStringLiteral("FileClose"));
    QCOMPARE(close->text(), QString("Close"));
    // Both routes have to close the window even though the item starts out disabled.
    close->setEnabled(false);  // left off by an earlier pass
    StandIns::Journal().clear();
    if (byKeys) {
      QTest::keyClick(window.get(), Qt::Key_W, Qt::ControlModifier);
    } else {
      f.Choose(QStringLiteral("FileClose"));
    }
    QVERIFY(window->IsClosed());
    QVERIFY(!window->isVisible());
    QCOMPARE(StandIns::Journal(), QStringList{"Filter.SaveToDB(1)"});
    QVERIFY(!window->GetDB()->IsConnected());
    // Polled, because the quit may arrive through the event loop after the window has closed.
    QTRY_COMPARE(quits, 1);
  }
};

// The moc include after this is needed because the Q_OBJECT class is defined in a source file;
// without it the class's meta-object code would be missing at link time.
ZOB_REGISTER_TEST(MainWindowOpeningTest)
#include "tst_MainWindowOpening.moc"
