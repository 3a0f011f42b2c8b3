// The window's own functions on a database a command writes at the same
// time, the command a real process: each lock is held on a connection of
// the test's (its own, or the window's), so the interleaving is the test's
// and not a race, and what each side says of the other's lock.

#include "mainwindow/OperationsFixture.h"
#include "mainwindow/BuiltMessage.h"
#include "mainwindow/RescanFixtures.h"
#include "support/CommandProcess.h"
#include "support/TestRegistry.h"
#include "support/sqlite/DatabaseInspection.h"
#include "support/sqlite/LockWaits.h"
#include "templates/zobTemplates.h"

#include <QDir>
#include <atomic>
#include <signal.h>

namespace {

const QString kWaiting =
    QStringLiteral("zobrin: The database is in use by another program; waiting up to 10 seconds for it.");

// A rescan command on the fixture's database, from a home of its own.
std::unique_ptr<QProcess> StartRescan(OperationsFixture& f) {
  const QString home = f.folder.filePath("home");
  CommandProcess::MakeHome(home);
  return CommandProcess::Start(QStringLiteral(ZOBRIN_EXECUTABLE), {"--rescan", f.database.file().path()}, home,
                               f.folder.path());
}

}  // namespace

class BesideACommandTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { ModalRunner::EndScripting(); }

  // A command stores the project's second version and is held at its
  // commit: the test's reader keeps it waiting (it has the pending lock,
  // which keeps new readers out), the test stops the process there and its
  // reader lets go (the test's own connections would share the reader's
  // lock). The window's open, rescan and build, each started then, wait
  // for the commit (the command goes on once the window waits) instead of
  // failing on the lock, and read what the command stored.
  void theWindowWaitsForACommandsCommit_data() {
    QTest::addColumn<QString>("function");
    QTest::newRow("open") << "open";
    QTest::newRow("rescan") << "rescan";
    QTest::newRow("build") << "build";
  }
  void theWindowWaitsForACommandsCommit() {
    QFETCH(QString, function);
    OperationsFixture f;
    BuiltInTemplates templates;
    auto window = f.OpenWindow();
    BuildableSet(f, *window);
    const QString manifest = CopyProject(f, "v2");
    WaitForContentsLoads();
    auto reader = DatabaseInspection::openPlain(f.database.file());
    QVERIFY(reader->SQLExecute("BEGIN; SELECT count(*) FROM sources"));
    auto command = StartRescan(f);
    QString seen;
    QVERIFY2(CommandProcess::WaitForErrorLine(*command, kWaiting, seen), qPrintable(seen));
    const qint64 pid = command->processId();
    ::kill(pid, SIGSTOP);
    QVERIFY(CommandProcess::WaitUntilStopped(pid));
    QVERIFY(reader->Rollback());

    // Told on the thread that waits: the window's, or its build's.
    std::atomic<int> waits{0};
    const LockWaits goOn([&] {
      if (waits++ == 0) ::kill(pid, SIGCONT);
    });
    QTemporaryDir output;
    if (function == "open") {
      auto second = f.OpenWindow();
      QVERIFY(second);
    } else if (function == "rescan") {
      ScanAsAUserWould(*window, manifest, 1);
      QCOMPARE(f.boxes.shown, QStringList{"No changes found."});
    } else {
      f.files.answer = output.path();
      f.boxes.answers = {BuiltMessage::kOpenFolder};
      Responder building;
      building.Queue(2);
      window->BuildDocumentatonForSelectedDocSet(false, true);
      QCOMPARE(building.met, QStringList{"processing"});
      // What the build wrote is told, and its folder opened from there.
      QCOMPARE(f.boxes.boxes.size(), 1);
      f.boxes.boxes.clear();
      QCOMPARE(f.desktop.shownFolders.size(), 1);
      // The pages of what the command stored.
      QVERIFY(QFileInfo::exists(QDir(f.desktop.shownFolders[0]).filePath("Canvas.html")));
    }
    QVERIFY(waits > 0);
    QVERIFY2(f.boxes.shown.isEmpty() || function == "rescan", qPrintable(f.boxes.shown.join('|')));
    QVERIFY2(f.boxes.boxes.isEmpty(), qPrintable(f.boxes.boxes.isEmpty() ? QString() : f.boxes.boxes[0].message));
    const QStringList lines = CommandProcess::ErrorLinesAtTheEnd(*command, seen);
    QCOMPARE(command->exitCode(), 0);
    QVERIFY2(lines.contains("zobrin: Rescan.xojo_project: changes applied."), qPrintable(lines.join('\n')));
    QCOMPARE(f.Text("SELECT count(*) FROM elements WHERE name='Canvas'"), QString("1"));
  }

  // The window's connection holds the write lock, as a store of the window
  // does, while a command scans and waits for it. A store that commits
  // changes what the command's scan was made from: the command stores
  // nothing and says so, never with a step code. One that gives the lock
  // back unchanged lets the command store.
  void aCommandWaitsForTheWindowsStore_data() {
    QTest::addColumn<bool>("windowCommits");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("lastLine");
    QTest::newRow("the window commits") << true << 1
                                        << "zobrin: Rescan.xojo_project: the database was changed by another program "
                                           "during the rescan; nothing was stored.";
    QTest::newRow("the window rolls back") << false << 0 << "zobrin: Rescan.xojo_project: changes applied.";
  }
  void aCommandWaitsForTheWindowsStore() {
    QFETCH(bool, windowCommits);
    OperationsFixture f;
    const QString manifest = CopyProject(f, "v1");
    const qint64 id = f.InsertSource(manifest, manifest);
    auto window = f.OpenWindow();
    ScanAsAUserWould(*window, manifest, id);
    CopyProject(f, "v2");
    WaitForContentsLoads();
    SQLiteDatabase& windows = *window->GetDB();
    QVERIFY(windows.SQLExecute("BEGIN IMMEDIATE"));
    QVERIFY(windows.SQLExecute("INSERT INTO docSets (name) VALUES ('Made in the window')"));
    auto command = StartRescan(f);
    QString seen;
    QVERIFY2(CommandProcess::WaitForErrorLine(*command, kWaiting, seen), qPrintable(seen));
    QVERIFY(windowCommits ? windows.Commit() : windows.Rollback());
    const QStringList lines = CommandProcess::ErrorLinesAtTheEnd(*command, seen);
    const QString all = lines.join('\n');
    QTEST(command->exitCode(), "exitCode");
    QTEST(lines.last(), "lastLine");
    QVERIFY2(!all.contains("code:") && !all.contains("database is locked"), qPrintable(all));
    QCOMPARE(f.Text("SELECT count(*) FROM elements WHERE name='Canvas'"), QString(windowCommits ? "0" : "1"));
  }

  // Another program keeps the file locked for all of the wait as the window
  // opens it: the window says the database is in use, not that its format
  // is wrong, and does not open.
  void aLockKeptPastTheWaitAtTheOpen() {
    const BusyTimeout wait(300);
    OperationsFixture f;
    auto other = DatabaseInspection::openPlain(f.database.file());
    QVERIFY(other->SQLExecute("BEGIN EXCLUSIVE"));
    QVERIFY(!f.OpenWindow());
    QVERIFY(other->Rollback());
    QCOMPARE(f.boxes.shown, QStringList{"The database is in use by another program, which kept it locked for more "
                                        "than 10 seconds. Nothing in it was changed. Try again when that program is "
                                        "done."});
  }
};

ZOB_REGISTER_TEST(BesideACommandTest)
#include "tst_BesideACommand.moc"
