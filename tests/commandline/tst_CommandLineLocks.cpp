// Commands on a database another program holds: each lock held on the
// test's own connection (so the interleaving is the test's, not a race),
// and what the commands say of it.

#include "commandline/CommandLineFixture.h"
#include "support/CommandProcess.h"
#include "support/TestRegistry.h"
#include "support/sqlite/DatabaseInspection.h"

#include <QTest>

namespace {

const QString kWaiting =
    QStringLiteral("zobrin: The database is in use by another program; waiting up to 10 seconds for it.");
const QString kInUse =
    QStringLiteral("The database is in use by another program, which kept it locked for more than 10 seconds. ");
const QString kTryAgain = QStringLiteral(" Try again when that program is done.");
const QString kLocked = QStringLiteral("zobrin: database is locked");

// How often the changed comment is stored.
int StoredChanges(const CommandLineFixture& f) {
  RowSetRef rows = f.Open()->SQLSelect("SELECT count(*) AS n FROM subElements WHERE comments LIKE '%share any point%'");
  return rows ? static_cast<int>(rows->Int64Column("n")) : -1;
}

}  // namespace

class CommandLineLocksTest : public QObject {
  Q_OBJECT

 private slots:
  // Two commands store the same change at the same moment: both have
  // scanned, and both wait, while the test holds the write lock. Let go,
  // the one that takes the lock first stores the change; the other, whose
  // store begins only once the first has committed, finds the database
  // changed since its scan and stores nothing. Neither fails on the lock
  // or with a step code.
  void twoCommandsStoreOneChangeOnce() {
    CommandLineFixture f;
    f.Edit("Shapes/Circle.xojo_code", "share a point", "share any point");
    auto writer = f.Open();
    QVERIFY(writer->SQLExecute("BEGIN IMMEDIATE"));
    auto first = f.Start({"--rescan", f.Database()});
    auto second = f.Start({"--rescan", f.Database()});
    QString firstSeen;
    QString secondSeen;
    QVERIFY2(CommandProcess::WaitForErrorLine(*first, kWaiting, firstSeen), qPrintable(firstSeen));
    QVERIFY2(CommandProcess::WaitForErrorLine(*second, kWaiting, secondSeen), qPrintable(secondSeen));
    QVERIFY(writer->Rollback());
    const QStringList firstLines = CommandProcess::ErrorLinesAtTheEnd(*first, firstSeen);
    const QStringList secondLines = CommandProcess::ErrorLinesAtTheEnd(*second, secondSeen);
    const QString both = firstLines.join('\n') + "\n--\n" + secondLines.join('\n');
    QCOMPARE(first->exitCode() + second->exitCode(), 1);
    const QStringList& stored = first->exitCode() == 0 ? firstLines : secondLines;
    const QStringList& refused = first->exitCode() == 0 ? secondLines : firstLines;
    QVERIFY2(stored.contains("zobrin: Shapes.xojo_project: changes applied."), qPrintable(both));
    QVERIFY2(refused.last() == "zobrin: Shapes.xojo_project: the database was changed by another program during "
                               "the rescan; nothing was stored.",
             qPrintable(both));
    QVERIFY2(!both.contains("code:") && !both.contains(kLocked), qPrintable(both));
    QCOMPARE(StoredChanges(f), 1);
  }

  // A lock kept past the wait, at the open, at the wait before the store
  // and at the store's commit (a reader keeps the commit from putting its
  // pages in the file): the command says the database is in use and what
  // it kept, ends with 1, and the file holds what it held before. The first
  // never says the file has a format problem.
  void aLockKeptPastTheWait_data() {
    QTest::addColumn<QString>("lock");  // the test's statements, run before the command
    QTest::addColumn<QStringList>("lastLines");
    QTest::newRow("at the open") << "BEGIN EXCLUSIVE"
                                 << QStringList{kLocked, "zobrin: The database \u201CDocs.zobrin\u201D could not be "
                                                         "opened. " + kInUse + "Nothing in it was changed." + kTryAgain};
    QTest::newRow("before the store") << "BEGIN IMMEDIATE"
                                      << QStringList{"zobrin: " + kInUse + "Nothing more was changed; what the "
                                                                           "command stored before stays." + kTryAgain};
    QTest::newRow("at the commit") << "BEGIN; SELECT count(*) FROM sources"
                                   << QStringList{kLocked, "zobrin: " + kInUse + "The changes were not stored; the "
                                                           "database keeps what it held before the rescan." + kTryAgain};
  }
  void aLockKeptPastTheWait() {
    QFETCH(QString, lock);
    QFETCH(QStringList, lastLines);
    CommandLineFixture f;
    f.Edit("Shapes/Circle.xojo_code", "share a point", "share any point");
    const QStringList before = DatabaseInspection::dump(*f.Open());
    auto holder = f.Open();
    QVERIFY(holder->SQLExecute(lock));
    // Named as a script names it, from the folder it runs in.
    const auto run = f.Command({"--rescan", "Docs.zobrin"});
    QVERIFY(holder->Rollback());
    const QString lines = run.errorLines.join('\n');
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.errorLines.count(kWaiting), 1);
    QVERIFY2(run.errorLines.size() >= lastLines.size(), qPrintable(lines));
    QCOMPARE(run.errorLines.mid(run.errorLines.size() - lastLines.size()), lastLines);
    QVERIFY2(!lines.contains("format") && !lines.contains("code:"), qPrintable(lines));
    QCOMPARE(DatabaseInspection::dump(*f.Open()), before);
  }

  // A store that fails for another reason keeps its usual message and
  // code, with SQLite's cause on the line before it; so does the scan
  // details' store of an unchanged source.
  void aFailedStoreSaysWhy_data() {
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<bool>("changed");  // the project changed, so its changes are stored
    QTest::addColumn<QStringList>("lastLines");
    QTest::newRow("the changes") << "BEFORE UPDATE ON subElements" << true
                                 << QStringList{"zobrin: refused by the test",
                                                "zobrin: There was a problem trying to save the changes (code: pdc). "
                                                "Please contact tech support."};
    QTest::newRow("the scan details") << "BEFORE UPDATE OF modification ON sources" << false
                                      << QStringList{"zobrin: refused by the test",
                                                     "zobrin: Shapes.xojo_project: the scan details could not be "
                                                     "stored."};
  }
  void aFailedStoreSaysWhy() {
    QFETCH(QString, trigger);
    QFETCH(bool, changed);
    QFETCH(QStringList, lastLines);
    CommandLineFixture f;
    if (changed) f.Edit("Shapes/Circle.xojo_code", "share a point", "share any point");
    QVERIFY(f.Open()->SQLExecute("CREATE TRIGGER refuse " + trigger +
                                 " BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"));
    const QStringList before = DatabaseInspection::dump(*f.Open());
    const auto run = f.Command({"--rescan", f.Database()});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errorLines.size() >= lastLines.size(), qPrintable(run.errorLines.join('\n')));
    QCOMPARE(run.errorLines.mid(run.errorLines.size() - lastLines.size()), lastLines);
    QCOMPARE(DatabaseInspection::dump(*f.Open()), before);
  }
};

ZOB_REGISTER_TEST(CommandLineLocksTest)
#include "tst_CommandLineLocks.moc"
