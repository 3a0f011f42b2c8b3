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

// A worker that runs for a given time (or, with -1, until it is told to
// finish or is killed), reaching a yield point every few milliseconds.
class TimedThread : public KillableThread {
 public:
  explicit TimedThread(int milliseconds) : runFor(milliseconds) {}
  ~TimedThread() override {
    Kill();
    wait();
  }

  // Ends a run without a time of its own, as its work would end, and waits
  // for it.
  void Finish() {
    finish = true;
    wait();
  }

 protected:
  void Work() override {
    QElapsedTimer running;
    running.start();
    while (runFor < 0 ? !finish : running.elapsed() < runFor) {
      QThread::msleep(2);
      yieldPoint();
    }
  }

 private:
  int runFor;
  std::atomic<bool> finish{false};
};

std::shared_ptr<TimedThread> startedThread(int milliseconds) {
  auto thread = std::make_shared<TimedThread>(milliseconds);
  thread->start();
  return thread;
}

// Runs the shared window modally as its callers do; `act` runs once it
// shows, and the run ends when the window closes itself.
void showUntilClosed(const std::function<void(win_Processing&)>& act = {}) {
  QPointer<win_Processing> window(&win_Processing::Shared());
  ModalRunner::AddScript([&](QDialog&) {
    if (act) act(*window);
    // Waits inside the run for the window to close itself.
    QTRY_VERIFY_WITH_TIMEOUT(!window || !window->isVisible(), 20000);
  });
  ModalRunner::Run(win_Processing::Shared());
}

// The polls of the shared window's timer, counted from its show until it
// closed itself: those before the close (the closing poll's own check runs
// before the count is raised) and all of them. `onPoll` runs after the
// window's check of each poll, with `polls` counting it.
struct Polls {
  int atClose = -1;
  int all = 0;
};
Polls showCountingPolls(int& polls, const std::function<void()>& onPoll = {}) {
  Polls counted;
  QObject::connect(&win_Processing::Shared(), &QDialog::finished, [&] { counted.atClose = polls; });
  showUntilClosed([&](win_Processing& shown) {
    // The script runs before the first poll: its timer has a period to go.
    QVERIFY(shown.WaitTimer());
    QObject::connect(shown.WaitTimer(), &QTimer::timeout, &shown, [&] {
      ++polls;
      if (onPoll) onPoll();
    });
  });
  counted.all = polls;
  return counted;
}

// The window manager's close request.
void sendClose(QWidget& window) { window.close(); }

}  // namespace

class ProcessingTest : public QObject {
  Q_OBJECT

 private slots:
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

    auto thread = startedThread(-1);
    window.Setup(thread);
    bool shot = false;
    showUntilClosed([&](win_Processing& shown) {
      SaveScreenshot(shown, "win_Processing");
      // Return, Escape and a close request change nothing.
      QTest::keyClick(&shown, Qt::Key_Return);
      QTest::keyClick(&shown, Qt::Key_Escape);
      sendClose(shown);
      QVERIFY(shown.isVisible());
      QVERIFY(thread->isRunning());
      shot = true;
      thread->Finish();  // the window closes at its next poll
    });
    QVERIFY(thread->isFinished());
    QVERIFY(!thread->KillRequested());
    QVERIFY(shot);
  }

  // The polls are counted, not timed, so a busy machine's late timers
  // cannot decide it: the window closes at the first poll after the
  // thread's end, and not before a poll.
  void closesAtTheFirstPollAfterTheThreadsEnd() {
    auto thread = startedThread(-1);
    win_Processing::Shared().Setup(thread);
    int polls = 0;
    const Polls counted = showCountingPolls(polls, [&] {
      // After the window's own check: the thread it saw running ends now.
      if (polls == 2) thread->Finish();
    });
    QCOMPARE(counted.atClose, 2);  // closed by the third poll
    QCOMPARE(counted.all, 3);
    QVERIFY(thread->isFinished());
    QVERIFY(!thread->EndedByKill());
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
    int polls = 0;
    const Polls counted = showCountingPolls(polls);
    // Not at once: by the first poll, which comes a period after the show.
    QCOMPARE(counted.atClose, 0);
    QCOMPARE(counted.all, 1);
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
