// The single-instance guard between processes: a first instance (the helper
// with a chosen policy, or with Zobrin's application object) and a second
// launch (Zobrin itself or the helper), each printing what it shows and opens.

#include "app/App.h"
#include "app/kova_Application.h"
#include "database/zobDatabase.h"
#include "platform/SavedLocation.h"
#include "platform/AppIdentity.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <signal.h>

namespace {

// Compared as a whole output line, prefix included, so a change to the message's wording has to be
// made here too. The tests check this one only for its absence.
const QString kRefusal = QStringLiteral(
    "message: You are already running Zobrin on this computer. Only one instance can run at a time.");
// The shorter text, expected when the lock is taken but its holder does not answer.
const QString kFailedHandOver = QStringLiteral("message: You are already running Zobrin on this computer.");

// A home of its own for every process of one test.
class Machine {
 public:
  // Deleted with the Machine, so each test declares its Machine first: locals go in reverse order,
  // and the destructor of a QProcess that is still running kills it before its home disappears.
  QTemporaryDir home;

  Machine() {
    for (const char* folder : {"run", "config", "data", "cache"}) QDir(home.path()).mkpath(folder);
    // The XDG rules want the runtime folder open to its owner alone, mode 0700, and Qt checks this
    // when it looks the folder up.
    QFile::setPermissions(Runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QString Runtime() const { return home.filePath("run"); }
  // Has to be the very path the launched programs lock, because the tests take and probe this lock
  // themselves.
  QString LockPath() const { return QDir(Runtime()).filePath(AppIdentity::identifier()); }
  QString SocketPath() const { return LockPath() + ".otherInstanceSocket"; }

  // Returns right after asking for the start, without waiting for it; the caller owns the process.
  std::unique_ptr<QProcess> Launch(const QStringList& arguments,
                                   const QString& program = QStringLiteral(ZOBRIN_INSTANCE_HELPER)) const {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("HOME", home.path());
    // These folders keep the lock, the socket and the remembered database inside this home, so a
    // test neither meets a Zobrin the user has running nor touches that user's data.
    environment.insert("XDG_RUNTIME_DIR", Runtime());
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    environment.insert("XDG_DATA_HOME", home.filePath("data"));
    environment.insert("XDG_CACHE_HOME", home.filePath("cache"));
    process->setProcessEnvironment(environment);
    process->setProgram(program);
    process->setArguments(arguments);
    process->start();
    return process;
  }
};

// Takes only what has arrived since the last read, so callers add it to what they already hold.
// Skipping empty parts drops the one after the final line break.
QStringList Lines(QProcess& process) {
  return QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// Reads the process's output until a line appears; all lines read so far.
bool WaitForLine(QProcess& process, const QString& line, QStringList& seen, int ms = 10000) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) {
    // Reading comes before the look at the state: a process that ended during the last wait may
    // have left its final lines in the buffer.
    seen += Lines(process);
    // Searches everything collected so far, so a line from an earlier call counts at once. A
    // caller that waits for a repeat has to remove the old one first.
    if (seen.contains(line)) return true;
    if (process.state() == QProcess::NotRunning) return false;
    process.waitForReadyRead(100);
  }
  return false;
}

// The whole output of a process that ends by itself.
QStringList Finish(QProcess& process, int& exitCode) {
  process.waitForFinished(15000);
  // Death by a signal becomes -1, so it cannot pass for exit code 0.
  exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return Lines(process);
}

// Keeps a path with line breaks or non-ASCII letters on one plain line: the CR LF in a name
// becomes 0d0a.
QString Hex(const QString& path) { return QString::fromLatin1(path.toUtf8().toHex()); }

// A new, empty document database in the machine's home; its path.
QString MakeDatabase(const Machine& machine, const QString& name) {
  const QString path = machine.home.filePath(name);
  // Closed at once, so that the launched process opens a file this one no longer holds.
  zobDatabase(zobDatabase::CreateNewFile, FileLocation(path)).Close();
  return path;
}

QString RememberedFilePath(const Machine& machine) {
  return QDir(machine.home.filePath("data/" + AppIdentity::identifier())).filePath(App::LastOpenedDBFileName());
}

// Makes the database the one Zobrin opens at start.
void RememberDatabase(const Machine& machine, const QString& database) {
  // A new Machine has only the data folder itself, not the folder named by the identifier beneath
  // it.
  QDir().mkpath(QFileInfo(RememberedFilePath(machine)).path());
  QFile remembered(RememberedFilePath(machine));
  QVERIFY(remembered.open(QIODevice::WriteOnly));
  // Saved and resolved against the same home folder. The file is flushed and closed when it goes
  // out of scope, before the caller launches anything.
  remembered.write(SavedLocation::ForPath(database, machine.home.path()).ToData());
}

QString RememberedDatabase(const Machine& machine) {
  QFile remembered(RememberedFilePath(machine));
  if (!remembered.open(QIODevice::ReadOnly)) return QString();
  return SavedLocation::FromData(remembered.readAll()).Resolve(machine.home.path());
}

void Terminate(QProcess& process) {
  // Without a running process processId() is 0, and kill(0, ...) would signal the whole process
  // group, the test program included.
  if (process.state() == QProcess::NotRunning) return;
  ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
  process.waitForFinished(10000);
}

}  // namespace

// The first launch argument picks the helper's role: "zobrin" for the application object, "policy"
// and a number for the bare guard. A second launch has to wait until the first has printed
// "ready", or the two would race for the lock.
class TwoProcessesTest : public QObject {
  Q_OBJECT

 private slots:
  void secondZobrinHandsItsDatabaseToTheFirst();
  void secondZobrinWithoutFileOnlyBringsFirstToFront();
  void killedFirstInstanceBlocksNothing();
  void filesAreHandedOverUnderPolicy2();
  void newDocumentRequestOnlyBringsFirstToFront();
  void unreachableFirstInstanceRefuses();
  void policy3MakesNoFile();
  void zobrinReopensItsDatabaseAndQuitsOnTerminate();
};

namespace {

// Starts Zobrin's application object on the remembered database and waits
// until its start-up is over.
std::unique_ptr<QProcess> StartZobrinOn(const Machine& machine, const QString& database, QStringList& lines) {
  // Comes before the launch, since the remembered file is what tells the new process which
  // database to open.
  RememberDatabase(machine, database);
  auto first = machine.Launch({"zobrin"});
  if (!WaitForLine(*first, "ready", lines)) return nullptr;
  // Not waited for: the window has to be among the lines read by the time "ready" is found. On
  // failure the caller still has the lines to print.
  if (!lines.contains("window " + Hex(database))) return nullptr;
  return first;
}

}  // namespace

void TwoProcessesTest::secondZobrinHandsItsDatabaseToTheFirst() {
  Machine machine;
  const QString shown = MakeDatabase(machine, "Shown.zobrin");
  // Line breaks, an umlaut and a snowman show that the path crosses between the processes
  // unchanged.
  const QString handed = MakeDatabase(machine, "Mein\r\nBüro ☃.zobrin");
  QStringList firstLines;
  auto first = StartZobrinOn(machine, shown, firstLines);
  QVERIFY2(first, qPrintable(firstLines.join('|')));

  auto second = machine.Launch({"zobrin", handed});
  int code = -1;
  QCOMPARE(Finish(*second, code), QStringList{"exit 0"});  // shows nothing, opens nothing itself
  QCOMPARE(code, 0);

  // The first comes to the front, asks as for any database it is given, and
  // shows the one handed over.
  QVERIFY2(WaitForLine(*first, "window " + Hex(handed), firstLines), qPrintable(firstLines.join('|')));
  const qsizetype front = firstLines.indexOf("front");
  const qsizetype asked = firstLines.indexOf("confirm " + Hex(handed));
  // indexOf gives -1 for a missing line, so this fails when either line is absent as well as when
  // the question comes before the move to the front.
  QVERIFY2(front >= 0 && asked > front, qPrintable(firstLines.join('|')));
  QCOMPARE(QFileInfo(RememberedDatabase(machine)).absoluteFilePath(), QFileInfo(handed).absoluteFilePath());
  QCOMPARE(first->state(), QProcess::Running);
  // Probes without waiting. The same object tries again after the first instance has ended, when
  // the lock has to be free.
  QLockFile lock(machine.LockPath());
  QVERIFY(!lock.tryLock(0));

  Terminate(*first);
  QCOMPARE(first->exitCode(), 0);
  QVERIFY(!QFile::exists(machine.SocketPath()));
  QVERIFY(lock.tryLock(0));
}

void TwoProcessesTest::secondZobrinWithoutFileOnlyBringsFirstToFront() {
  Machine machine;
  const QString shown = MakeDatabase(machine, "Shown.zobrin");
  QStringList firstLines;
  auto first = StartZobrinOn(machine, shown, firstLines);
  QVERIFY2(first, qPrintable(firstLines.join('|')));

  // The second round shows that the first instance still listens after it has served one later
  // start.
  for (int start = 1; start <= 2; ++start) {
    auto second = machine.Launch({"zobrin"});
    int code = -1;
    const QStringList lines = Finish(*second, code);
    QCOMPARE(lines, QStringList{"exit 0"});  // no refusal, no question
    QCOMPARE(code, 0);
    QVERIFY2(WaitForLine(*first, "front", firstLines), qPrintable(firstLines.join('|')));
    // Otherwise the next round's WaitForLine would find this round's line and prove nothing.
    firstLines.removeAll("front");
  }
  // The absence of a line cannot be waited for, so late output gets a moment to arrive before the
  // last read.
  QTest::qWait(200);
  firstLines += Lines(*first);
  for (const QString& line : firstLines)
    QVERIFY2(!line.startsWith("confirm ") && !line.startsWith("message: "), qPrintable(line));
  QCOMPARE(first->state(), QProcess::Running);
  QLockFile lock(machine.LockPath());
  QVERIFY(!lock.tryLock(0));
  QVERIFY(QFile::exists(machine.SocketPath()));  // a later start leaves it in place
  Terminate(*first);
  QCOMPARE(first->exitCode(), 0);
  QVERIFY(lock.tryLock(0));
}

void TwoProcessesTest::killedFirstInstanceBlocksNothing() {
  Machine machine;
  auto first = machine.Launch({"policy", "1"});
  QStringList firstLines;
  QVERIFY(WaitForLine(*first, "ready", firstLines));
  // SIGKILL cannot be handled, so the process has no chance to remove its lock file.
  first->kill();
  first->waitForFinished();
  QVERIFY(QFile::exists(machine.LockPath()));  // left behind by the killed process

  auto second = machine.Launch({"zobrin"});
  int code = -1;
  const QStringList lines = Finish(*second, code);
  // No database is remembered in this home, so reaching this question means the start got past the
  // guard and the dead process's lock.
  QVERIFY2(lines.contains("create or locate"), qPrintable(lines.join('|')));
  QVERIFY(!lines.contains(kRefusal));
  QCOMPARE(code, 0);
}

void TwoProcessesTest::filesAreHandedOverUnderPolicy2() {
  Machine machine;
  const QString path = machine.home.filePath("Mein\r\nBüro ☃.zobrin");
  // An empty file will do, since the test looks only at the path that is handed over.
  QFile(path).open(QIODevice::WriteOnly);
  auto first = machine.Launch({"policy", "2"});
  QStringList firstLines;
  QVERIFY(WaitForLine(*first, "ready", firstLines));

  auto second = machine.Launch({"policy", "2", path});
  int code = -1;
  const QStringList lines = Finish(*second, code);
  QCOMPARE(lines, QStringList{"exit 0"});  // shows nothing, opens nothing itself
  QCOMPARE(code, 0);

  const QString opened = "open " + Hex(path);
  QVERIFY2(WaitForLine(*first, opened, firstLines), qPrintable(firstLines.join('|')));
  QVERIFY(firstLines.contains("front"));
  QVERIFY(QFile::exists(machine.SocketPath()));  // the later instance left it in place
  Terminate(*first);
  QVERIFY(!QFile::exists(machine.SocketPath()));
}

void TwoProcessesTest::newDocumentRequestOnlyBringsFirstToFront() {
  Machine machine;
  auto first = machine.Launch({"policy", "2"});
  QStringList firstLines;
  QVERIFY(WaitForLine(*first, "ready", firstLines));

  auto second = machine.Launch({"policy", "2"});
  int code = -1;
  QCOMPARE(Finish(*second, code), QStringList{"exit 0"});
  QVERIFY(WaitForLine(*first, "front", firstLines));
  QTest::qWait(200);
  firstLines += Lines(*first);
  for (const QString& line : firstLines) QVERIFY2(!line.startsWith("open "), qPrintable(line));
  Terminate(*first);
}

void TwoProcessesTest::unreachableFirstInstanceRefuses() {
  Machine machine;
  // An instance that holds the lock but does not listen.
  QLockFile held(machine.LockPath());
  // The test program itself plays the first instance, so the lock belongs to a live process while
  // no socket exists.
  QVERIFY(held.tryLock(0));
  const QString path = machine.home.filePath("a.zobrin");
  QFile(path).open(QIODevice::WriteOnly);

  auto second = machine.Launch({"policy", "2", path});
  int code = -1;
  // The list is in parentheses because the macro would otherwise split its arguments at the comma
  // inside the braces.
  QCOMPARE(Finish(*second, code), (QStringList{kFailedHandOver, "exit 0"}));
  QCOMPARE(code, 0);
}

void TwoProcessesTest::policy3MakesNoFile() {
  Machine machine;
  auto first = machine.Launch({"policy", "3"});
  QStringList lines;
  QVERIFY(WaitForLine(*first, "ready", lines));
  auto second = machine.Launch({"policy", "3"});
  QVERIFY(WaitForLine(*second, "ready", lines));  // both run
  // QDir::System is needed to have a socket listed at all; without it a leftover one would go
  // unnoticed.
  QCOMPARE(QDir(machine.Runtime()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
           QStringList());
  Terminate(*first);
  Terminate(*second);
}

void TwoProcessesTest::zobrinReopensItsDatabaseAndQuitsOnTerminate() {
  Machine machine;
  RememberDatabase(machine, MakeDatabase(machine, "Road.zobrin"));

  auto zobrin = machine.Launch({}, QStringLiteral(ZOBRIN_EXECUTABLE));
  QVERIFY(zobrin->waitForStarted());
  // Past the final set-up it still runs: its main window holds the database.
  QTest::qWait(1500);
  // qWait runs the event loop, through which QProcess learns of an early end, so this state is
  // current.
  QCOMPARE(zobrin->state(), QProcess::Running);
  QVERIFY(QFile::exists(machine.LockPath()));
  Terminate(*zobrin);
  // A process that SIGTERM simply kills reports CrashExit; NormalExit shows that Zobrin handled
  // the signal and left by itself.
  QCOMPARE(zobrin->exitStatus(), QProcess::NormalExit);
  QCOMPARE(zobrin->exitCode(), 0);
  QLockFile lock(machine.LockPath());
  QVERIFY(lock.tryLock(0));
}

ZOB_REGISTER_TEST(TwoProcessesTest)
#include "tst_TwoProcesses.moc"
