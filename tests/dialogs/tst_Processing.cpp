#include "support/TestRegistry.h"

#include "changes/BuildChangeListThread.h"
#include "database/zobDatabase.h"
#include "dialogs/win_Processing.h"
#include "platform/KillableThread.h"
#include "support/SyntheticProject.h"
#include "support/sqlite/DatabaseInspection.h"
#include "toolkit/ModalRunner.h"
#include "toolkit/ProgressBar.h"
#include "support/Screenshots.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <atomic>

namespace {

// A worker that runs for a given time (or, with -1, until it is killed),
// reaching a yield point every few milliseconds, and notes when it ended.
class TimedThread : public KillableThread {
 public:
  explicit TimedThread(int milliseconds) : runFor(milliseconds) {}
  ~TimedThread() override {
    Kill();
    wait();
  }

  std::atomic<qint64> endedAt{-1};  // on the test's clock
  static QElapsedTimer clock;

 protected:
  void Work() override {
    QElapsedTimer running;
    running.start();
    try {
      while (runFor < 0 || running.elapsed() < runFor) {
        QThread::msleep(2);
        yieldPoint();
      }
    } catch (...) {
      endedAt = clock.elapsed();
      throw;
    }
    endedAt = clock.elapsed();
  }

 private:
  int runFor;
};
QElapsedTimer TimedThread::clock;

std::shared_ptr<TimedThread> startedThread(int milliseconds) {
  auto thread = std::make_shared<TimedThread>(milliseconds);
  thread->start();
  return thread;
}

// Runs the shared window modally as its callers do; `act` runs once it
// shows, and the run ends when the window closes itself. Answers the time
// the window closed on the test's clock.
qint64 showUntilClosed(const std::function<void(win_Processing&)>& act = {}) {
  qint64 closedAt = -1;
  QPointer<win_Processing> window(&win_Processing::Shared());
  QObject::connect(window, &QDialog::finished, [&closedAt] { closedAt = TimedThread::clock.elapsed(); });
  ModalRunner::AddScript([&](QDialog&) {
    if (act) act(*window);
    // Waits inside the run for the window to close itself.
    QTRY_VERIFY_WITH_TIMEOUT(!window || !window->isVisible(), 20000);
  });
  ModalRunner::Run(win_Processing::Shared());
  return closedAt;
}

// The window manager's close request.
void sendClose(QWidget& window) { window.close(); }

}  // namespace

class ProcessingTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { TimedThread::clock.start(); }
  void cleanup() {
    ModalRunner::EndScripting();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void windowAndControls() {
    win_Processing& window = win_Processing::Shared();
    QCOMPARE(&win_Processing::Shared(), &window);  // the same window until it closes
    QCOMPARE(window.windowTitle(), QString("Processing"));
    QCOMPARE(window.size(), QSize(600, 146));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QVERIFY(!window.HasCloseBox());
    QVERIFY(!window.isVisible());
    QCOMPARE(window.ProgressBar1->geometry(), QRect(20, 50, 560, 20));
    QCOMPARE(window.ProgressBar1->maximum(), 0);
    QCOMPARE(window.b_Cancel->geometry(), QRect(500, 106, 80, 20));
    QCOMPARE(window.b_Cancel->text(), QString("Cancel"));
    QVERIFY(!window.b_Cancel->isDefault());
    QVERIFY(!window.WaitTimer());  // polling waits for the show

    auto thread = startedThread(400);
    window.Setup(thread);
    qint64 shotAt = 0;
    showUntilClosed([&](win_Processing& shown) {
      SaveScreenshot(shown, "win_Processing");
      // Return, Escape and a close request change nothing.
      QTest::keyClick(&shown, Qt::Key_Return);
      QTest::keyClick(&shown, Qt::Key_Escape);
      sendClose(shown);
      QVERIFY(shown.isVisible());
      QVERIFY(thread->isRunning());
      shotAt = TimedThread::clock.elapsed();
    });
    QVERIFY(thread->isFinished());
    QVERIFY(!thread->KillRequested());
    QVERIFY(shotAt > 0);
  }

  void closesWithinAPollOfTheThreadsEnd() {
    auto thread = startedThread(300);
    win_Processing::Shared().Setup(thread);
    const qint64 closedAt = showUntilClosed();
    QVERIFY(thread->isFinished());
    const qint64 lag = closedAt - thread->endedAt;
    // A period, and room for a busy machine's late timer.
    QVERIFY2(lag >= 0 && lag <= win_Processing::kPollMilliseconds + 100, qPrintable(QString::number(lag)));
  }

  void closesAtTheFirstPollWithoutARunningThread_data() {
    QTest::addColumn<QString>("thread");
    QTest::newRow("none") << "none";
    QTest::newRow("never started") << "unstarted";
    QTest::newRow("ended before the show") << "ended";
  }
  void closesAtTheFirstPollWithoutARunningThread() {
    QFETCH(QString, thread);
    std::shared_ptr<TimedThread> watched;
    if (thread != "none") watched = std::make_shared<TimedThread>(0);
    if (thread == "ended") {
      watched->start();
      QVERIFY(watched->wait(5000));
    }
    win_Processing::Shared().Setup(watched);
    qint64 shownAt = -1;
    const qint64 closedAt = showUntilClosed([&](win_Processing&) { shownAt = TimedThread::clock.elapsed(); });
    const qint64 open = closedAt - shownAt;
    // Not at once: the first poll comes a period after the show.
    QVERIFY2(open >= win_Processing::kPollMilliseconds - 20 && open <= 3 * win_Processing::kPollMilliseconds,
             qPrintable(QString::number(open)));
  }

  void aSecondActivationStartsNoSecondTimer() {
    auto thread = startedThread(-1);
    win_Processing::Shared().Setup(thread);
    showUntilClosed([&](win_Processing& shown) {
      QTimer* first = shown.WaitTimer();
      QVERIFY(first && first->isActive());
      QCOMPARE(first->interval(), 100);
      QEvent activate(QEvent::WindowActivate);
      QCoreApplication::sendEvent(&shown, &activate);
      QCoreApplication::sendEvent(&shown, &activate);
      QCOMPARE(shown.WaitTimer(), first);
      QCOMPARE(shown.findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
      thread->Kill();  // ends the run
    });
  }

  void setupTwiceKillsTheFirstThread() {
    auto first = startedThread(-1);
    auto second = startedThread(-1);
    win_Processing& window = win_Processing::Shared();
    window.Setup(first);
    window.Setup(second);
    // The kill has reached the first thread before Setup returned.
    QVERIFY(first->isFinished());
    QVERIFY(first->EndedByKill());
    QCOMPARE(window.Thread(), second.get());
    showUntilClosed([&](win_Processing& shown) {
      // Setup on the open window drops its timer; the next activation polls
      // for the new thread.
      shown.Setup(first);
      QVERIFY(!shown.WaitTimer());
      QVERIFY(second->isFinished() && second->EndedByKill());
      QEvent activate(QEvent::WindowActivate);
      QCoreApplication::sendEvent(&shown, &activate);
      QVERIFY(shown.WaitTimer());
    });
  }

  void cancelKillsAndWaitsForTheThread() {
    auto thread = startedThread(-1);
    win_Processing::Shared().Setup(thread);
    bool disabledWhileWaiting = false;
    showUntilClosed([&](win_Processing& shown) {
      QTest::mouseClick(shown.b_Cancel, Qt::LeftButton);
      disabledWhileWaiting = !shown.b_Cancel->isEnabled() || !thread->isRunning();
    });
    QVERIFY(disabledWhileWaiting);
    QVERIFY(thread->isFinished());
    QVERIFY(thread->EndedByKill());
    QVERIFY(thread->WasKilled());
  }

  void cancelAfterTheThreadEndedKillsNothing() {
    auto thread = startedThread(0);
    QVERIFY(thread->wait(5000));
    win_Processing::Shared().Setup(thread);
    showUntilClosed([](win_Processing& shown) { QTest::mouseClick(shown.b_Cancel, Qt::LeftButton); });
    QVERIFY(!thread->KillRequested());
  }

  void theSharedWindowEndsWithItsClose() {
    QPointer<win_Processing> first(&win_Processing::Shared());
    first->Setup(nullptr);
    showUntilClosed();
    // The closed window is never handed out again, even before it is gone.
    QVERIFY(&win_Processing::Shared() != first.data());
    QTRY_VERIFY(!first);
  }

  void cancelDuringARescanLeavesTheDatabaseAsItWas() {
    QTemporaryDir folder;
    const SyntheticProject project(300, 20);
    project.Write(folder.path(), 0);
    auto db = std::make_shared<zobDatabase>(zobDatabase::CreateNewFile, FileLocation(folder.filePath("test.zobrin")));
    QVERIFY(db->SQLExecute("INSERT INTO sources (name, path) VALUES ('Synthetic.xojo_project', '')"));
    const qint64 sourceID = db->LastRowID();
    const QStringList before = DatabaseInspection::dump(*db);

    auto rescan = std::make_shared<BuildChangeListThread>(
        FileLocation(folder.filePath(SyntheticProject::ManifestName())), sourceID, db);
    rescan->start();
    win_Processing::Shared().Setup(rescan);
    bool wasRunning = false;
    showUntilClosed([&](win_Processing& shown) {
      wasRunning = rescan->isRunning();
      QTest::mouseClick(shown.b_Cancel, Qt::LeftButton);
    });
    QVERIFY(wasRunning);
    QVERIFY(rescan->WasKilled());
    QVERIFY(rescan->isFinished());
    QCOMPARE(DatabaseInspection::dump(*db), before);
  }
};

ZOB_REGISTER_TEST(ProcessingTest)
#include "tst_Processing.moc"
