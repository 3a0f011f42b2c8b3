// The single-instance guard inside one process: the receiving side of the
// hand-over, the policies' files, the close event, and SIGTERM as a quit.

#include "AppTestSupport.h"
#include "app/TerminateSignal.h"
#include "app/kova_Application.h"
#include "platform/Guard.h"
#include "support/TestRegistry.h"
#include "toolkit/ModalRunner.h"
#include "toolkit/kova_VazorOvaruWindow.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <csignal>

namespace {

// A policy-2 application that notes what reaches it instead of opening it.
class ReceivingApp : public kova_Application {
 public:
  ReceivingApp(int policy, const QString& runtime, QStringList* log) : policy(policy), runtime(runtime), log(log) {}

  QString InstanceFolder() const override { return runtime; }
  void Event_OpenDocument(const FileLocation& file) override { *log << "open " + file.path(); }
  void ComeToFront() override { *log << QStringLiteral("front"); }

  int policy;
  QString runtime;
  QStringList* log;
  bool lockHeldAtClose = false;
  bool socketFileAtClose = false;

 protected:
  bool ProvideIsDocumentBased() override { return true; }
  QString ProvideAppIdentifier() override { return QStringLiteral("org.example.Receiver"); }
  QString ProvideAppDisplayName() override { return QStringLiteral("Receiver"); }
  int ProvideMultipleInstanceAction() override { return policy; }
  QString ProvideOpenFileType() override { return QStringLiteral("R"); }
  QString ProvideSaveFileType() override { return QStringLiteral("R"); }
  QString ProvideSaveExtensionWithDot() override { return QStringLiteral(".r"); }
  QString ProvideCompanyName() override { return QStringLiteral("Example"); }
  QString ProvideCompanyURL() override { return QStringLiteral("https://example.invalid/"); }
  qint64 ProvideCopyrightYearStart() override { return 2000; }
  qint64 ProvideCopyrightYearEnd() override { return 2001; }
  void Close() override {
    *log << QStringLiteral("Close");
    QLockFile probe(QDir(runtime).filePath(QStringLiteral("org.example.Receiver")));
    lockHeldAtClose = !probe.tryLock(0);
    socketFileAtClose = QFile::exists(OtherInstanceSocketPath());
  }
};

// Sends the pieces on one connection, letting the receiver run after each.
void Send(const QString& socketPath, const QList<QByteArray>& pieces) {
  QLocalSocket socket;
  socket.connectToServer(socketPath);
  QVERIFY(socket.waitForConnected(2000));
  for (const QByteArray& piece : pieces) {
    socket.write(piece);
    socket.flush();
    socket.waitForBytesWritten(1000);
    QTest::qWait(30);
  }
  socket.disconnectFromServer();
  QTest::qWait(30);
}

// A modal window with or without a close box.
class ModalWindow : public kova_VazorOvaruWindow {
 public:
  explicit ModalWindow(bool closeBox) { SetHasCloseBox(closeBox); }
};

class Window : public QWidget {
 public:
  Window(QStringList* log, QString name, bool refuse) : log(log), name(std::move(name)), refuse(refuse) {}
  void closeEvent(QCloseEvent* event) override {
    *log << "close check " + name;
    if (refuse) event->ignore();
  }
  QStringList* log;
  QString name;
  bool refuse;
};

}  // namespace

class InstanceTest : public QObject {
  Q_OBJECT

 private slots:
  void messagesAreActedOnOnlyWhenComplete();
  void unframedTextIsDroppedAndNextMessageReadAfresh();
  void foldersMissingFilesAndNewDocumentRequestsOpenNothing();
  void leftoverSocketFileIsReplaced();
  void policiesTouchOnlyTheirFiles();
  void closeEventReleasesInOrder();
  void terminateSignalRunsEveryCloseCheckThenQuits();
  void terminateSignalEndsModalWindowFirst_data();
  void terminateSignalEndsModalWindowFirst();
};

void InstanceTest::messagesAreActedOnOnlyWhenComplete() {
  AppEnvironment env;
  QStringList log;
  ReceivingApp app(2, env.RuntimeFolder(), &log);
  app.Event_Open();
  const QString path = env.Path("odd\r\nnäme.r");
  QFile(path).open(QIODevice::WriteOnly);
  const QByteArray message = kova_Application::FileHandOverMessage(FileLocation(path));
  QVERIFY(!message.mid(1, message.size() - 2).contains('\r'));
  QVERIFY(!message.mid(1, message.size() - 2).contains('\n'));
  Send(app.OtherInstanceSocketPath(), {message.left(5), message.mid(5, 7)});
  QVERIFY(log.isEmpty());
  Send(app.OtherInstanceSocketPath(), {message.left(9), message.mid(9)});
  QCOMPARE(log, (QStringList{"front", "open " + path}));
}

void InstanceTest::unframedTextIsDroppedAndNextMessageReadAfresh() {
  AppEnvironment env;
  QStringList log;
  ReceivingApp app(2, env.RuntimeFolder(), &log);
  app.Event_Open();
  const QString path = env.Path("plain.r");
  QFile(path).open(QIODevice::WriteOnly);
  const QByteArray url = QUrl::fromLocalFile(path).toEncoded();
  // On one connection: text without its leading line feed, then a proper message.
  Send(app.OtherInstanceSocketPath(), {url + '\r', kova_Application::FileHandOverMessage(FileLocation(path))});
  QCOMPARE(log, (QStringList{"front", "open " + path}));
}

void InstanceTest::foldersMissingFilesAndNewDocumentRequestsOpenNothing() {
  AppEnvironment env;
  QStringList log;
  ReceivingApp app(2, env.RuntimeFolder(), &log);
  app.Event_Open();
  Send(app.OtherInstanceSocketPath(), {kova_Application::FileHandOverMessage(FileLocation(env.Path("data")))});
  Send(app.OtherInstanceSocketPath(), {kova_Application::FileHandOverMessage(FileLocation(env.Path("gone.r")))});
  QVERIFY(log.isEmpty());  // stays in the background
  Send(app.OtherInstanceSocketPath(), {kova_Application::NewDocumentHandOverMessage()});
  QCOMPARE(log, QStringList{"front"});
}

void InstanceTest::leftoverSocketFileIsReplaced() {
  AppEnvironment env;
  QStringList log;
  const QString leftover = QDir(env.RuntimeFolder()).filePath("org.example.Receiver.otherInstanceSocket");
  QFile(leftover).open(QIODevice::WriteOnly);
  ReceivingApp app(2, env.RuntimeFolder(), &log);
  app.Event_Open();
  QLocalSocket probe;
  probe.connectToServer(leftover);
  QVERIFY(probe.waitForConnected(2000));
}

void InstanceTest::policiesTouchOnlyTheirFiles() {
  struct Case {
    int policy;
    bool lock;
    bool socket;
  };
  for (const Case& c : {Case{1, true, false}, Case{2, true, true}, Case{3, false, false}}) {
    AppEnvironment env;
    QStringList log;
    ReceivingApp app(c.policy, env.RuntimeFolder(), &log);
    app.Event_Open();
    const QDir runtime(env.RuntimeFolder());
    QCOMPARE(QFile::exists(runtime.filePath("org.example.Receiver")), c.lock);
    QCOMPARE(QFile::exists(runtime.filePath("org.example.Receiver.otherInstanceSocket")), c.socket);
  }
}

void InstanceTest::closeEventReleasesInOrder() {
  AppEnvironment env;
  QStringList log;
  ReceivingApp app(2, env.RuntimeFolder(), &log);
  app.Event_Open();
  app.Event_Close();
  // The subclass's Close runs while the lock and the socket are still held.
  QCOMPARE(log, QStringList{"Close"});
  QVERIFY(app.lockHeldAtClose);
  QVERIFY(app.socketFileAtClose);
  QVERIFY(!QFile::exists(app.OtherInstanceSocketPath()));
  QLockFile again(QDir(env.RuntimeFolder()).filePath("org.example.Receiver"));
  QVERIFY(again.tryLock(0));

  // A later instance leaves the running one's socket file in place.
  ReceivingApp first(2, env.RuntimeFolder(), &log);
  again.unlock();
  first.Event_Open();
  ReceivingApp later(2, env.RuntimeFolder(), &log);
  later.Event_Open();
  QVERIFY(later.OtherInstanceIsRunning());
  later.Event_Close();
  QVERIFY(QFile::exists(first.OtherInstanceSocketPath()));
}

void InstanceTest::terminateSignalRunsEveryCloseCheckThenQuits() {
  AppEnvironment env;
  QStringList log;
  ReceivingApp app(3, env.RuntimeFolder(), &log);
  TerminateSignal terminate([&app] { app.QuitRequest(); });
  Window first(&log, "first", false), second(&log, "second", false);
  first.show();
  second.show();
  Guard::TakeEndRequest();
  std::raise(SIGTERM);
  QTRY_COMPARE(log.size(), 2);
  QCOMPARE(QSet<QString>(log.begin(), log.end()), (QSet<QString>{"close check first", "close check second"}));
  QCOMPARE(Guard::TakeEndRequest(), std::optional<int>(0));
  // Caught with no event loop running, the quit leaves nothing behind: a
  // later modal run still shows its window.
  bool shown = false;
  ModalRunner::AddScript([&](QDialog& dialog) {
    shown = true;
    dialog.hide();
  });
  QDialog later;
  ModalRunner::Run(later);
  QVERIFY(shown);

  // A window that refuses to close keeps the application running.
  log.clear();
  Window stubborn(&log, "stubborn", true);
  stubborn.show();
  std::raise(SIGTERM);
  QTRY_VERIFY(log.contains("close check stubborn"));
  QTest::qWait(20);
  QCOMPARE(Guard::TakeEndRequest(), std::nullopt);
  QVERIFY(stubborn.isVisible());
}

void InstanceTest::terminateSignalEndsModalWindowFirst_data() {
  QTest::addColumn<QString>("modal");
  QTest::newRow("closes on request") << "plain";
  QTest::newRow("cancel in place of a close box") << "cancel";
  QTest::newRow("ignores close requests") << "stubborn";
  // Like the processing window: its cancel stops a worker, which here takes
  // longer than the patience with windows that stay open.
  QTest::newRow("ends with its work") << "work";
  // Hidden in the same turn of its loop as the next look at the modal
  // windows: the look comes before the handler that opened it goes on.
  QTest::newRow("hidden as the next look is due") << "late";
}

// SIGTERM arrives inside the modal window's own loop. The window ends first
// and its run returns to the handler that opened it; only then are the other
// windows asked to close and the application quits.
void InstanceTest::terminateSignalEndsModalWindowFirst() {
  QFETCH(QString, modal);
  ModalRunner::EndScripting();
  AppEnvironment env;
  QStringList log;
  ReceivingApp app(3, env.RuntimeFolder(), &log);
  TerminateSignal terminate([&app] { app.QuitRequest(); });
  Window main(&log, "main", false);
  main.show();
  ModalWindow dialog(modal == "plain");
  QPushButton cancel(QStringLiteral("Cancel"), &dialog);
  if (modal == "cancel" || modal == "late") {
    kova_VazorOvaruWindow::SetCancelButton(cancel, true);
    connect(&cancel, &QPushButton::clicked, &dialog, [&] {
      log << "cancel";
      if (modal == "cancel") {
        dialog.hide();
        return;
      }
      // The loop is held up until both the hide and the next look are due;
      // the hide, due first, runs first.
      QTimer::singleShot(TerminateSignal::kLookMs / 5, &dialog, [&] { dialog.hide(); });
      QTimer::singleShot(0, &dialog, [] { QThread::msleep(2 * TerminateSignal::kLookMs); });
    });
  } else if (modal == "work") {
    ModalRunner::MarkEndsWithItsWork(dialog);
    kova_VazorOvaruWindow::SetCancelButton(cancel, true);
    connect(&cancel, &QPushButton::clicked, &dialog, [&] {
      log << "cancel";
      QTimer::singleShot(3 * TerminateSignal::kModalPatienceMs / 2, &dialog, [&] {
        log << "work stopped";
        dialog.hide();
      });
    });
  }
  // No test waits for a person, whatever the signal does.
  QTimer::singleShot(4 * TerminateSignal::kModalPatienceMs, &dialog, [&] {
    log << "gave up";
    dialog.hide();
  });
  Guard::TakeEndRequest();
  QTimer::singleShot(0, [] { std::raise(SIGTERM); });
  ModalRunner::Run(dialog);
  log << "modal ended";
  QTRY_VERIFY_WITH_TIMEOUT(log.contains("close check main"), 2 * TerminateSignal::kModalPatienceMs);
  const QStringList expected = modal == "cancel" || modal == "late"
                                   ? QStringList{"cancel", "modal ended", "close check main"}
                               : modal == "work"
                                   ? QStringList{"cancel", "work stopped", "modal ended", "close check main"}
                                   : QStringList{"modal ended", "close check main"};
  QCOMPARE(log, expected);
  QCOMPARE(Guard::TakeEndRequest(), std::optional<int>(0));
}

ZOB_REGISTER_TEST(InstanceTest)
#include "tst_Instance.moc"
