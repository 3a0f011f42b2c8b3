#include "mainwindow/OperationsFixture.h"
#include "mainwindow/RescanFixtures.h"
#include "support/TestRegistry.h"

#include "mainwindow/ConnectionWorker.h"
#include "panels/DetailsDocSetContainer.h"
#include "panels/DetailsSourceContainer.h"
#include "elementsetlist/zobElementSetListBox.h"

#include <QPushButton>
#include <QSemaphore>
#include <QThread>
#include <atomic>

namespace {

bool OnMainThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

// Holds the first statement a worker runs on the window's connection until
// the test lets it go, so the test acts while the write surely runs. The
// main thread's statements are counted: none may run meanwhile.
struct HeldWrite {
  QSemaphore entered;
  QSemaphore released;
  std::atomic<bool> held{false};
  std::atomic<int> mainThreadStatements{0};
  std::atomic<int> workerStatements{0};

  void Attach(SQLiteDatabase& db) {
    db.SetStatementHookForTesting([this](qint64, const QString&) {
      if (OnMainThread()) {
        ++mainThreadStatements;
        return 0;
      }
      ++workerStatements;
      if (!held.exchange(true)) {
        entered.release();
        // Never a test that hangs: a broken release fails it instead.
        released.tryAcquire(1, 20000);
      }
      return 0;
    });
  }
  // True once the worker waits at its first statement.
  bool WaitUntilEntered() { return entered.tryAcquire(1, 20000); }

  // Lets the worker go on when it leaves scope, a failed check included.
  struct Release {
    HeldWrite& write;
    ~Release() { write.released.release(); }
  };
};

// The processing window now shown, when its worker is one of the window's
// writes.
win_Processing* WriteShown() {
  win_Processing& shown = win_Processing::Shared();
  return dynamic_cast<ConnectionWorker*>(shown.Thread()) ? &shown : nullptr;
}

// A shown window on a source that stored the first version of the
// project, which is now the second: a rescan has changes to store.
struct RescannedSource {
  OperationsFixture f;
  QString manifest = CopyProject(f, "v1");
  qint64 id = f.InsertSource(manifest, manifest);
  std::unique_ptr<win_Main> window = f.OpenWindow();

  RescannedSource() {
    window->show();
    ScanAsAUserWould(*window, manifest, id);
    CopyProject(f, "v2");
  }
};

class WritesBehindProcessingTest : public QObject {
  Q_OBJECT

 private slots:
  // Storing the reviewed rescan runs on a worker behind the processing
  // window, whose Cancel is off: the window's event loop goes on meanwhile,
  // and neither an activation nor a contents load that finishes then runs
  // a statement of the main thread on the connection. The load is looked
  // at once the store is done, and shows what it stored.
  void storeRunsBehindTheProcessingWindow() {
    RescannedSource r;
    // The source's panel starts a load whose reads wait until let go.
    QSemaphore loadGate;
    std::atomic<QThread*> loader{nullptr};
    SQLiteDatabase::SetConnectionOpenedHookForTesting([&](SQLiteDatabase& db) {
      loader = QThread::currentThread();
      db.SetStatementHookForTesting([&](qint64, const QString&) { return loadGate.tryAcquire(1, 20000), 0; });
    });
    r.window->SideBarList()->SelectSourceByDBID(r.id);
    QTRY_VERIFY(loader.load() != nullptr);
    SQLiteDatabase::SetConnectionOpenedHookForTesting({});
    auto* loading = qobject_cast<DetailsSourceContainer*>(Shown(*r.window));
    QVERIFY(loading && loading->l_Loading()->isVisible());

    HeldWrite write;
    Responder responder;
    responder.duringReview = [&] { write.Attach(*r.window->GetDB()); };
    bool cancelOff = false;
    bool timerRan = false;
    responder.duringWait = [&] {
      win_Processing* processing = WriteShown();
      if (!processing) return;
      QVERIFY(write.WaitUntilEntered());
      HeldWrite::Release release{write};
      cancelOff = !processing->b_Cancel->isEnabled();
      processing->b_Cancel->click();
      QTimer::singleShot(0, [&] { timerRan = true; });
      QTRY_VERIFY(timerRan);
      loadGate.release(1000);
      QTRY_VERIFY(loader.load()->isFinished());
      QCoreApplication::processEvents();
      r.window->AppWasActivated();
      QVERIFY(SaveScreenshot(*processing, QStringLiteral("processing_while_storing")));
      QCOMPARE(write.mainThreadStatements.load(), 0);
    };
    responder.Queue(8);
    QVERIFY(r.window->LoadChangesFromSource(FileLocation(r.manifest), r.id));
    r.window->GetDB()->SetStatementHookForTesting({});
    QCOMPARE(responder.met, QStringList({"processing", "changes", "processing"}));
    QVERIFY(cancelOff);
    QVERIFY(write.workerStatements > 1);
    QVERIFY(r.f.boxes.shown.isEmpty());
    QCOMPARE(r.f.Text("SELECT count(*) FROM elements WHERE name='Canvas'"), QString("1"));
    RunEventLoop();
    QCOMPARE(Shown(*r.window), loading);
    QVERIFY(!loading->l_Loading()->isVisible());
    QVERIFY(loading->lb_Contents()->RowCount() > 0);
  }

  // The window closed while the reviewed changes are stored, through its
  // own close or through the processing window's: the store goes on to its
  // commit, and a close of the main window takes effect once it is done.
  void closedWhileStoring_data() {
    QTest::addColumn<bool>("mainWindow");
    QTest::newRow("the main window") << true;
    QTest::newRow("the processing window") << false;
  }
  void closedWhileStoring() {
    QFETCH(bool, mainWindow);
    RescannedSource r;
    HeldWrite write;
    Responder responder;
    responder.duringReview = [&] { write.Attach(*r.window->GetDB()); };
    bool refused = false;
    responder.duringWait = [&] {
      win_Processing* processing = WriteShown();
      if (!processing) return;
      QVERIFY(write.WaitUntilEntered());
      HeldWrite::Release release{write};
      refused = mainWindow ? !r.window->close() : (processing->close(), processing->isVisible());
      QVERIFY(r.window->isVisible());
      QCOMPARE(write.mainThreadStatements.load(), 0);
    };
    responder.Queue(8);
    QVERIFY(r.window->LoadChangesFromSource(FileLocation(r.manifest), r.id));
    QVERIFY(refused);
    QVERIFY(r.f.boxes.shown.isEmpty());
    if (mainWindow) {
      QTRY_VERIFY(!r.window->isVisible());
      QVERIFY(!r.window->GetDB()->IsConnected());
    } else {
      RunEventLoop();
      QVERIFY(r.window->isVisible());
      r.window->GetDB()->SetStatementHookForTesting({});
    }
    QCOMPARE(r.f.Text("SELECT count(*) FROM elements WHERE name='Canvas'"), QString("1"));
    QCOMPARE(r.f.Text("PRAGMA integrity_check"), QString("ok"));
  }

  // Adding a source with a scan and a set that takes it: the scan's store
  // and the set's selection are each written behind the processing window,
  // and the set's panel shows once both are done. A failed selection write
  // rolls the pair back and names its step, as on the main thread.
  void addAndScanWritesBehindTheProcessingWindow_data() {
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("written") << QString() << QStringList();
    QTest::newRow("selection fails")
        << "BEFORE INSERT ON docSetSubElements"
        << QStringList{"There was a problem adding the source to the documentation set (code=cdc)."};
  }
  void addAndScanWritesBehindTheProcessingWindow() {
    QFETCH(QString, trigger);
    QFETCH(QStringList, messages);
    OperationsFixture f;
    const QString manifest = CopyProject(f, "v1");
    auto window = f.OpenWindow();
    window->show();
    if (!trigger.isEmpty()) f.Exec("CREATE TRIGGER stop " + trigger + " BEGIN SELECT RAISE(ABORT, 'no'); END");
    Responder responder;
    int writes = 0;
    QStringList panelsDuringWrites;
    responder.duringWait = [&] {
      win_Processing* processing = WriteShown();
      if (!processing) return;
      ++writes;
      QVERIFY(!processing->b_Cancel->isEnabled());
      processing->Thread()->wait();
      // The set's panel, due since the set was selected, waits for the write.
      QCoreApplication::processEvents();
      if (Shown(*window)) panelsDuringWrites << Shown(*window)->metaObject()->className();
    };
    responder.Queue(8);
    f.files.answer = manifest;
    window->AddSourceFile(true, true);
    QCOMPARE(responder.met, QStringList({"processing", "changes", "processing", "processing"}));
    QCOMPARE(writes, 2);
    QCOMPARE(f.boxes.shown, messages);
    QCOMPARE(f.Count("docSetSources"), messages.isEmpty() ? 1 : 0);
    QCOMPARE(f.Count("docSetSubElements"), messages.isEmpty() ? f.Count("subelements") : 0);
    QVERIFY(f.Count("subelements") > 0);
    RunEventLoop();
    QVERIFY(qobject_cast<DetailsDocSetContainer*>(Shown(*window)));
    QVERIFY2(!panelsDuringWrites.contains("DetailsDocSetContainer"), qPrintable(panelsDuringWrites.join(',')));
  }
};

}  // namespace

ZOB_REGISTER_TEST(WritesBehindProcessingTest)
#include "tst_WritesBehindProcessing.moc"
