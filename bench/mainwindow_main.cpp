// mainwindow_bench [elements] [members] [--timing-advisory]: a generated
// project scanned, rescanned and built from a real main window with its real
// panels, the way a user would drive it, while a 10 ms timer measures how
// long the event loop goes without serving it. Then the rescan and the
// build again, cancelled through the processing window's Cancel button at
// about 30% and 70% of their time: how long the worker takes to end, and
// whether the database and the earlier output are as they were.
//
// The worst gap's "queued" part is the time the main thread spent ready to
// run but waiting for a processor: on a loaded machine that, not the
// program's own work, is what stretches a gap. A cancel counts only when it
// reached the worker; one that came after the worker's last kill check lets
// the command finish and is tried again later in the run.
//
// Each step a user takes (selecting the source, opening its contents'
// groups, the rescan, the review and storing of its changes, the build, a
// cancelled rescan with the panel built again after it) is also timed as a
// whole, main thread before and after its worker included: the worst gap
// of each step is printed with whether it stayed within the aim.
//
// Aims: no gap of the event loop above 100 ms in any step, a cancel
// ends its worker within one second, a cancel leaves every table's rows
// and the earlier output unchanged. The program prints a table and exits
// with 1 when an aim is missed (with --timing-advisory only the unchanged
// checks count; the timings are still printed).

#include "support/RecordingDesktopActions.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScriptedFileDialogs.h"
#include "support/SyntheticProject.h"

#include "app/App.h"
#include "app/MenuBar1.h"
#include "appwindows/ZobrinWindows.h"
#include "docbuild/BuiltInXojoTypeTable.h"
#include "database/zobDatabase.h"
#include "dialogs/win_Changes.h"
#include "dialogs/win_Processing.h"
#include "dialogs/win_ProjectProcessingProblems.h"
#include "mainwindow/DetailsDummyContainer.h"
#include "mainwindow/RightContainer.h"
#include "mainwindow/win_Main.h"
#include "mainwindow/zobSideBarListBox.h"
#include "panels/DetailsDocSetContainer.h"
#include "panels/DetailsSourceContainer.h"
#include "elementsetlist/zobElementSetListBox.h"
#include "platform/BundleResources.h"
#include "platform/DesktopActions.h"
#include "platform/FileDialogs.h"
#include "platform/KillableThread.h"
#include "platform/MessageBoxes.h"
#include "platform/RuntimeException.h"
#include "projectreader/RBVCPFileTypes.h"
#include "templates/zobTemplates.h"
#include "toolkit/ModalRunner.h"
#include "toolkit/PopupMenu.h"
#include "toolkit/WindowRegistry.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <atomic>
#include <functional>
#include <optional>

namespace {

constexpr qint64 kGapAimMilliseconds = 100;
constexpr qint64 kCancelAimMilliseconds = 1000;
constexpr int kTickMilliseconds = 10;
constexpr qint64 kReviewLookMilliseconds = 200;

QTextStream out(stdout);

[[noreturn]] void fail(const QString& what) {
  QTextStream(stderr) << "mainwindow_bench: " << what << '\n';
  std::exit(2);
}

QElapsedTimer& Clock() {
  static QElapsedTimer clock;
  if (!clock.isValid()) clock.start();
  return clock;
}
qint64 Now() { return Clock().elapsed(); }

// How long the calling thread has waited, ready to run, for a processor
// (Linux's scheduler statistics); -1 where they cannot be read. A gap spent
// waiting there was the machine's load, not work of the main thread.
qint64 QueuedMilliseconds() {
  QFile stats(QStringLiteral("/proc/thread-self/schedstat"));
  if (!stats.open(QIODevice::ReadOnly)) return -1;
  const QList<QByteArray> fields = stats.readAll().split(' ');
  bool ok = false;
  const qint64 nanoseconds = fields.size() > 1 ? fields[1].toLongLong(&ok) : 0;
  return ok ? nanoseconds / 1000000 : -1;
}

// Ticks every 10 ms and keeps the largest gap between two ticks during
// which the worker of the shown processing window ran. The worker is handed
// over by the processing window's answer; the moment it ends, and whether a
// cancel reached it, are taken on the worker itself.
class GapMonitor : public QObject {
 public:
  GapMonitor() {
    timer.setInterval(kTickMilliseconds);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, [this] { Tick(); });
  }

  void Start() {
    worker = nullptr;
    attached = false;
    firstTickSeen = false;
    workerSeenAt = -1;
    workerEndedAt = -1;
    endedByCancel = false;
    firstGap = 0;
    worstGap = 0;
    worstGapQueued = -1;
    intervals.clear();
    lastTick = Now();
    lastQueued = QueuedMilliseconds();
    timer.start();
  }
  // The time since the last tick counts as one more gap.
  void Stop() {
    timer.stop();
    const qint64 queued = QueuedMilliseconds();
    intervals.push_back({lastTick, Now(), queued >= 0 && lastQueued >= 0 ? queued - lastQueued : -1});
  }

  // The gaps above the aim, for a closer look.
  QList<std::pair<qint64, qint64>> LongGaps() const {
    QList<std::pair<qint64, qint64>> gaps;
    for (const Interval& interval : intervals)
      if (interval.end - interval.start > kGapAimMilliseconds) gaps.append({interval.start, interval.end});
    return gaps;
  }

  // The largest gap that overlaps the time from `from` to `to`, whatever
  // ran then, and how much of it the main thread waited for a processor.
  std::pair<qint64, qint64> WorstGapIn(qint64 from, qint64 to) const {
    std::pair<qint64, qint64> worst{0, -1};
    for (const Interval& interval : intervals)
      if (interval.start < to && interval.end > from && interval.end - interval.start > worst.first)
        worst = {interval.end - interval.start, interval.queued};
    return worst;
  }

  // The worker of the processing window now shown.
  void Attach(KillableThread* thread) {
    if (attached || !thread) return;
    attached = true;
    worker = thread;
    workerSeenAt = Now();
    connect(
        thread, &QThread::finished, this,
        [this, thread] {
          endedByCancel = EndedByCancel(*thread);
          workerEndedAt = Now();
        },
        Qt::DirectConnection);
    // Finished before the connection: its end is taken as now.
    if (!thread->isRunning() && workerEndedAt < 0) {
      endedByCancel = EndedByCancel(*thread);
      workerEndedAt = workerSeenAt;
    }
  }

  qint64 WorkerSeenAt() const { return workerSeenAt; }
  qint64 WorkerEndedAt() const { return workerEndedAt; }
  // Whether the worker ended because it was cancelled: a press that came
  // after its last kill check let it finish its work.
  bool EndedByCancel() const { return endedByCancel; }
  // The gap up to the first tick after the window showed: the window's show
  // and whatever the command did on the main thread after starting it.
  qint64 FirstGap() const { return firstGap; }
  // The largest gap after that while the worker ran, and how much of it
  // the main thread waited for a processor (-1 when unknown).
  qint64 WorstGap() const { return worstGap; }
  qint64 WorstGapQueued() const { return worstGapQueued; }

 private:
  // Cancel asks the worker for a kill; the command then drops the results
  // whatever the worker did.
  static bool EndedByCancel(KillableThread& thread) { return thread.WasKilled(); }

  struct Interval {
    qint64 start;
    qint64 end;
    qint64 queued;
  };

  void Tick() {
    const qint64 now = Now();
    const qint64 gap = now - lastTick;
    const qint64 queued = QueuedMilliseconds();
    intervals.push_back({lastTick, now, queued >= 0 && lastQueued >= 0 ? queued - lastQueued : -1});
    if (attached && !firstTickSeen) {
      firstTickSeen = true;
      firstGap = gap;
    } else if (firstTickSeen && ((worker && worker->isRunning()) || workerEndedAt > lastTick)) {
      if (gap > worstGap) {
        worstGap = gap;
        worstGapQueued = queued >= 0 && lastQueued >= 0 ? queued - lastQueued : -1;
      }
    }
    lastTick = now;
    lastQueued = queued;
  }

  QTimer timer;
  QPointer<KillableThread> worker;
  bool attached = false;
  bool firstTickSeen = false;
  qint64 lastTick = 0;
  qint64 workerSeenAt = -1;
  std::atomic<qint64> workerEndedAt{-1};
  std::atomic<bool> endedByCancel{false};
  qint64 firstGap = 0;
  qint64 worstGap = 0;
  qint64 lastQueued = -1;
  qint64 worstGapQueued = -1;
  std::vector<Interval> intervals;
};

// Runs the event loop until `done` answers true, at most `limit` ms.
void WaitUntil(const std::function<bool()>& done, qint64 limit) {
  const qint64 until = Now() + limit;
  while (!done() && Now() < until) {
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
  }
}

// Answers the modal windows of one command as a user going on would: waits
// in the processing window with the event loop running (pressing its Cancel
// after `cancelAfter` ms when asked), continues past problems and accepts
// the reviewed changes.
struct Responder {
  GapMonitor& monitor;
  std::optional<qint64> cancelAfter;
  qint64 cancelPressedAt = -1;
  qint64 reviewClosedAt = -1;
  QStringList met;

  void Queue(int runs) {
    for (int run = 0; run < runs; ++run) ModalRunner::AddScript([this](QDialog& shown) { Answer(shown); });
  }

  void Answer(QDialog& shown) {
    if (auto* processing = qobject_cast<win_Processing*>(&shown)) {
      met << "processing";
      monitor.Attach(processing->Thread());
      QPointer<win_Processing> window(processing);
      if (cancelAfter)
        QTimer::singleShot(*cancelAfter, processing, [this, window] {
          if (!window) return;
          cancelPressedAt = Now();
          window->b_Cancel->click();
        });
      QEventLoop wait;
      QObject::connect(processing, &QDialog::finished, &wait, &QEventLoop::quit);
      if (window && window->isVisible()) wait.exec();
      return;
    }
    if (auto* changes = qobject_cast<win_Changes*>(&shown)) {
      met << "changes";
      // A person looks at the shown list before accepting it: the event
      // loop runs until its rows have stopped coming for a while.
      const qint64 shownAt = Now();
      int rows = -1;
      qint64 stillSince = Now();
      WaitUntil(
          [&] {
            if (changes->lb_Changes->RowCount() != rows) {
              rows = changes->lb_Changes->RowCount();
              stillSince = Now();
            }
            return Now() - shownAt >= kReviewLookMilliseconds && Now() - stillSince >= kReviewLookMilliseconds;
          },
          30000);
      changes->b_Update->click();
      reviewClosedAt = Now();
    } else if (auto* problems = qobject_cast<win_ProjectProcessingProblems*>(&shown)) {
      met << "problems";
      problems->b_Continue->click();
    } else {
      met << shown.windowTitle();
    }
    shown.hide();
  }
};

// One command's figures.
struct Phase {
  QString name;
  qint64 total = 0;        // the whole command
  qint64 worker = 0;       // from the worker's window to its end
  qint64 after = 0;        // main thread after the worker (review, storing)
  qint64 firstGap = 0;
  qint64 worstGap = 0;
  qint64 worstGapQueued = -1;  // of the worst gap, waiting for a processor
  bool cancelled = false;     // Cancel was to be pressed
  qint64 cancelLatency = -1;  // press to the worker's end; -1 when never pressed
  std::optional<bool> dbUnchanged;
  std::optional<bool> outputKept;
  QStringList met;
  // The worst gap of each step a user sees within the command, with its
  // queued part.
  struct Step {
    QString name;
    qint64 worstGap = 0;
    qint64 queued = -1;
  };
  QList<Step> steps;
};

// A digest of every row of every table, in row order, read through a
// connection of its own.
QByteArray DatabaseDigest(const QString& file) {
  SQLite::Database db(file.toStdString(), SQLite::OPEN_READONLY);
  QStringList tables;
  SQLite::Statement names(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name");
  while (names.executeStep()) tables << QString::fromStdString(names.getColumn(0).getString());
  QCryptographicHash digest(QCryptographicHash::Sha1);
  for (const QString& table : tables) {
    digest.addData(table.toUtf8());
    SQLite::Statement rows(db, ("SELECT * FROM \"" + table + "\" ORDER BY rowid").toStdString());
    while (rows.executeStep()) {
      for (int column = 0; column < rows.getColumnCount(); ++column) {
        const SQLite::Column value = rows.getColumn(column);
        digest.addData(QByteArrayView(value.isNull() ? "\1N" : "\1V"));
        digest.addData(QByteArrayView(static_cast<const char*>(value.getBlob()), value.getBytes()));
      }
      digest.addData(QByteArrayView("\2"));
    }
  }
  return digest.result();
}

// A digest of the relative paths and contents of every file under the folder.
QByteArray FolderDigest(const QString& folder) {
  QStringList files;
  QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) files << QDir(folder).relativeFilePath(it.next());
  files.sort();
  QCryptographicHash digest(QCryptographicHash::Sha1);
  for (const QString& name : files) {
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    digest.addData(name.toUtf8());
    digest.addData(QByteArrayView("\1"));
    digest.addData(file.readAll());
  }
  return digest.result();
}

// The folders of the output folder.
QStringList Folders(const QString& outputFolder) {
  return QDir(outputFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

// The earlier output is kept when, after the cancelled build, a folder
// still holds it: under its old name, or renamed aside with a stamp as a
// folder that was not there before.
bool OutputKept(const QString& outputFolder, const QString& name, const QStringList& foldersBefore,
                const QByteArray& digest) {
  for (const QString& folder : Folders(outputFolder))
    if (folder == name || (folder.startsWith(name + '-') && !foldersBefore.contains(folder)))
      if (FolderDigest(QDir(outputFolder).filePath(folder)) == digest) return true;
  return false;
}

class Bench {
 public:
  Bench(int elements, int members, RecordingMessageBoxes& boxes, ScriptedFileDialogs& files)
      : boxes(boxes), files(files), synthetic(elements, members) {
    if (!folder.isValid()) fail("no temporary folder");
    projectFolder = folder.filePath("project");
    outputFolder = folder.filePath("output");
    databaseFile = folder.filePath("bench.zobrin");
    QDir().mkpath(outputFolder);
    synthetic.Write(projectFolder, 0);
    // A fresh file, closed again: the window holds the only connection.
    { zobDatabase created(zobDatabase::CreateNewFile, FileLocation(databaseFile)); }
    window = std::make_unique<win_Main>();
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    if (!window->LoadFromFile(FileLocation(databaseFile))) fail("the window did not open the database");
    window->show();
    Settle();
  }
  ~Bench() {
    ModalRunner::EndScripting();
    window.reset();
  }

  // The source added with a scan at once and a documentation set of the same
  // name that takes all of it.
  Phase AddAndScan() {
    files.answer = QDir(projectFolder).filePath(SyntheticProject::ManifestName());
    Phase phase = Run("add and scan", {}, 6, [this] { window->AddSourceFile(true, true); });
    files.answer.clear();
    return phase;
  }

  // The project rewritten with a share of its members changed, then rescanned.
  Phase Rescan(const QString& name, int changeEvery, std::optional<qint64> cancelAfter) {
    synthetic.Write(projectFolder, changeEvery);
    window->SideBarList()->SelectSourceByDBID(1);
    Settle();
    const QByteArray before = cancelAfter ? DatabaseDigest(databaseFile) : QByteArray();
    Phase phase = Run(name, cancelAfter, 6, [this] { window->RescanSelectedSourceFile(); });
    if (cancelAfter && phase.cancelLatency >= 0) phase.dbUnchanged = DatabaseDigest(databaseFile) == before;
    return phase;
  }

  // The set's panel with the built-in template and its Default style, built
  // by its Build button into the output folder.
  Phase Build(const QString& name, std::optional<qint64> cancelAfter) {
    window->SideBarList()->SelectDocSetByDBID(1);
    auto* panel = WaitForPanel();
    if (!panel) fail("the documentation set's panel did not show");
    for (int row = 0; row < panel->pop_Style->RowCount(); ++row)
      if (panel->pop_Style->RowText(row) == QStringLiteral("Default")) panel->pop_Style->SetSelectedIndex(row);
    files.answer = outputFolder;
    QByteArray before;
    QByteArray outputBefore;
    const QStringList foldersBefore = Folders(outputFolder);
    if (cancelAfter) {
      before = DatabaseDigest(databaseFile);
      if (outputName.isEmpty()) fail("no earlier output to keep");
      outputBefore = FolderDigest(QDir(outputFolder).filePath(outputName));
    }
    Phase phase = Run(name, cancelAfter, 2, [panel] { panel->b_Build->click(); });
    files.answer.clear();
    if (cancelAfter && phase.cancelLatency >= 0) {
      phase.dbUnchanged = DatabaseDigest(databaseFile) == before;
      phase.outputKept = OutputKept(outputFolder, outputName, foldersBefore, outputBefore);
    }
    if (!cancelAfter) {
      const QStringList written = Folders(outputFolder);
      if (written.size() != 1) fail("the build did not write one source folder");
      outputName = written.first();
    }
    return phase;
  }

  // The source selected in the side bar while the set's panel shows, until
  // its panel shows the stored contents.
  Phase::Step SelectSource() {
    window->SideBarList()->SelectDocSetByDBID(1);
    if (!WaitForPanel()) fail("the documentation set's panel did not show");
    return Measure("select source", [this] { window->SideBarList()->SelectSourceByDBID(1); },
                   [this] { return SourcePanelShown() != nullptr; });
  }

  // Every group row of the source panel's contents opened, one after the
  // other as a person clicks them, bottom first.
  Phase::Step ExpandContents() {
    DetailsSourceContainer* panel = SourcePanelShown();
    if (!panel) fail("the source's panel did not show");
    zobElementSetListBox* list = panel->lb_Contents();
    int opened = 0;
    const Phase::Step step = Measure(
        "expand contents groups",
        [&] {
          for (int row = list->RowCount() - 1; row >= 0; --row) {
            if (list->RowDepth(row) != 0 || !list->RowIsFolder(row)) continue;
            list->SetExpanded(row, true);
            ++opened;
            Settle();
          }
        },
        [] { return true; });
    if (opened == 0 || list->RowCount() <= synthetic.Elements()) fail("the contents' groups did not open");
    return step;
  }

 private:
  Phase Run(const QString& name, std::optional<qint64> cancelAfter, int runs, const std::function<void()>& command) {
    Responder responder{monitor, std::nullopt, -1, -1, {}};
    responder.cancelAfter = cancelAfter;
    responder.Queue(runs);
    const int messagesBefore = boxes.shown.size();
    Phase phase;
    phase.name = name;
    monitor.Start();
    const qint64 start = Now();
    command();
    const qint64 end = Now();
    // What the command left to the event loop (a panel set up by a timer)
    // belongs to the step.
    Settle();
    monitor.Stop();
    const qint64 stop = Now();
    ModalRunner::EndScripting();
    if (monitor.WorkerSeenAt() < 0 || monitor.WorkerEndedAt() < 0) fail(name + ": no worker ran");
    phase.total = end - start;
    phase.worker = monitor.WorkerEndedAt() - monitor.WorkerSeenAt();
    phase.after = end - monitor.WorkerEndedAt();
    phase.firstGap = monitor.FirstGap();
    phase.worstGap = monitor.WorstGap();
    phase.worstGapQueued = monitor.WorstGapQueued();
    if (cancelAfter) {
      phase.cancelled = true;
      // -1 when the press came too late: after the worker had ended, or
      // after its last kill check, so that the command went on as if no
      // cancel had come.
      if (responder.cancelPressedAt >= 0 && monitor.EndedByCancel())
        phase.cancelLatency = monitor.WorkerEndedAt() - responder.cancelPressedAt;
    }
    const auto step = [&](const QString& stepName, qint64 from, qint64 to) {
      const auto [gap, queued] = monitor.WorstGapIn(from, to);
      phase.steps.append({stepName, gap, queued});
    };
    step(name, start, stop);
    if (qEnvironmentVariableIsSet("ZOBRIN_BENCH_GAPS"))
      for (const auto& [from, to] : monitor.LongGaps())
        QTextStream(stderr) << name << ": gap " << from - start << ".." << to - start << " ms; worker end "
                            << monitor.WorkerEndedAt() - start << ", review closed "
                            << (responder.reviewClosedAt < 0 ? -1 : responder.reviewClosedAt - start) << '\n';
    if (responder.reviewClosedAt >= 0) {
      step("  until the review", start, monitor.WorkerEndedAt());
      step("  review shown", monitor.WorkerEndedAt(), responder.reviewClosedAt);
      step("  storing, panel again", responder.reviewClosedAt, stop);
    } else if (!cancelAfter) {
      step("  after the worker", monitor.WorkerEndedAt(), stop);
    } else {
      step("  after the cancel", monitor.WorkerEndedAt(), stop);
    }
    phase.met = responder.met;
    for (int i = messagesBefore; i < boxes.shown.size(); ++i) phase.met << '"' + boxes.shown[i] + '"';
    Settle();
    return phase;
  }

  DetailsSourceContainer* SourcePanelShown() const {
    auto* panel = qobject_cast<DetailsSourceContainer*>(window->cc_Content()->DetailsDummyContainer1()->GetContents());
    if (!panel || window->DetailsSetupPending() || panel->l_Loading()->isVisible()) return nullptr;
    return panel->lb_Contents()->RowCount() > 0 ? panel : nullptr;
  }

  Phase::Step Measure(const QString& name, const std::function<void()>& action, const std::function<bool()>& done) {
    monitor.Start();
    const qint64 start = Now();
    action();
    WaitUntil(done, 30000);
    Settle();
    monitor.Stop();
    const auto [gap, queued] = monitor.WorstGapIn(start, Now());
    return {name, gap, queued};
  }

  DetailsDocSetContainer* WaitForPanel() {
    for (int round = 0; round < 500; ++round) {
      Settle();
      if (auto* panel = qobject_cast<DetailsDocSetContainer*>(window->cc_Content()->DetailsDummyContainer1()->GetContents()))
        return panel;
    }
    return nullptr;
  }

  // Lets posted work and timers (the details panel's set-up) run.
  static void Settle() {
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
  }

  RecordingMessageBoxes& boxes;
  ScriptedFileDialogs& files;
  SyntheticProject synthetic;
  QTemporaryDir folder;
  QString projectFolder;
  QString outputFolder;
  QString databaseFile;
  QString outputName;  // the source folder the builds write
  GapMonitor monitor;
  std::unique_ptr<win_Main> window;
};

QString Yes(const std::optional<bool>& flag) { return !flag ? QStringLiteral("-") : *flag ? "yes" : "NO"; }

// Prints the figures row by row as the phases end, and keeps score.
struct Table {
  bool timingMissed = false;
  bool stateMissed = false;

  void Header() {
    out << QString("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10  %11\n")
               .arg("phase", -24)
               .arg("total ms", 9)
               .arg("worker ms", 10)
               .arg("after ms", 9)
               .arg("show gap", 9)
               .arg("worst gap", 10)
               .arg("queued", 7)
               .arg("cancel ms", 10)
               .arg("DB same", 8)
               .arg("output kept", 12)
               .arg("windows and messages");
    out.flush();
  }

  // A cancel that came after the worker had ended counts as missed only
  // when it was the last try.
  void Row(const Phase& phase, bool lastTry = true) {
    const bool gapMissed = phase.worstGap > kGapAimMilliseconds || phase.firstGap > kGapAimMilliseconds;
    const bool cancelMissed = phase.cancelLatency > kCancelAimMilliseconds;
    const bool notReached = phase.cancelled && phase.cancelLatency < 0;
    timingMissed = timingMissed || gapMissed || cancelMissed || (notReached && lastTry);
    stateMissed = stateMissed || phase.dbUnchanged == false || phase.outputKept == false;
    const QString cancel = !phase.cancelled ? QString("-")
                           : notReached     ? QString("too late")
                                            : QString::number(phase.cancelLatency) + (cancelMissed ? "!" : " ");
    out << QString("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10  %11\n")
               .arg(phase.name, -24)
               .arg(phase.total, 9)
               .arg(phase.worker, 10)
               .arg(phase.after, 9)
               .arg(phase.firstGap, 9)
               .arg(QString::number(phase.worstGap) + (gapMissed ? "!" : " "), 10)
               .arg(phase.worstGapQueued < 0 ? QString("-") : QString::number(phase.worstGapQueued), 7)
               .arg(cancel, 10)
               .arg(Yes(phase.dbUnchanged), 8)
               .arg(Yes(phase.outputKept), 12)
               .arg(phase.met.join(", "));
    out.flush();
    steps.append(phase.steps);
  }

  void Step(const Phase::Step& step) { steps.append(step); }

  // The worst gap of every step, and whether it stayed within the aim.
  void Steps() {
    out << QString("\n%1 %2 %3  %4\n").arg("step", -30).arg("worst gap", 10).arg("queued", 7).arg("under 100 ms");
    for (const Phase::Step& step : steps) {
      const bool missed = step.worstGap > kGapAimMilliseconds;
      timingMissed = timingMissed || missed;
      out << QString("%1 %2 %3  %4\n")
                 .arg(step.name, -30)
                 .arg(step.worstGap, 10)
                 .arg(step.queued < 0 ? QString("-") : QString::number(step.queued), 7)
                 .arg(missed ? "NO" : "yes");
    }
    out.flush();
  }

  QList<Phase::Step> steps;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  QStandardPaths::setTestModeEnabled(true);
  int elements = 2000;
  int members = 25;
  bool timingAdvisory = false;
  QList<int> numbers;
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    if (arg == "--timing-advisory") timingAdvisory = true;
    else numbers << arg.toInt();
  }
  if (numbers.size() > 0) elements = numbers[0];
  if (numbers.size() > 1) members = numbers[1];
  if (elements < 1 || members < 1 || numbers.size() > 2)
    fail("usage: mainwindow_bench [elements] [members] [--timing-advisory]");

  // The services a person would answer, the menu bar, the window list and the
  // application object of the real program, with its template sets and type
  // table; the panels are the real ones.
  BundleResources::setResourcesFolderForTesting(QStringLiteral(ZOBRIN_RESOURCES_DIR));
  RBVCPFileTypes::Initialize();
  RecordingMessageBoxes boxes;
  ScriptedFileDialogs files;
  RecordingDesktopActions desktop;
  MessageBoxes::setCurrent(&boxes);
  FileDialogs::setCurrent(&files);
  DesktopActions::setCurrent(&desktop);
  WindowRegistry registry;
  MenuBar1 bar;
  kova_MenuBar::SetApplication(&bar);
  ZobrinWindows windows;
  App app;
  zobTemplates::Initialize(FileLocation());
  BuiltInXojoTypeTable::Shared().SetupBuiltInXojoTypes();
  if (!zobTemplates::TemplateWithStyleExists(zobTemplates::BuiltIn, zobTemplates::kBuiltInTemplateDisplayName,
                                             QStringLiteral("Default")))
    fail("the bundle has no built-in template with the style Default");

  Table table;
  try {
    Bench bench(elements, members, boxes, files);
    out << elements << " elements of " << members << " members (" << qint64(elements) * (members + 1)
        << " items)\n";
    table.Header();
    table.Row(bench.AddAndScan());
    table.Step(bench.SelectSource());
    table.Step(bench.ExpandContents());
    const Phase rescan = bench.Rescan("rescan, 1% changed", 100, std::nullopt);
    table.Row(rescan);
    const Phase build = bench.Build("build", std::nullopt);
    table.Row(build);
    // A second try when the worker was quicker than the first time, at the
    // same share of the time it took then; each rescan with other changes.
    int changeEvery = 40;
    for (const double share : {0.3, 0.7}) {
      const QString percent = QString::number(qRound(share * 100)) + "%";
      Phase tried = bench.Rescan("rescan, Cancel at " + percent, changeEvery--, qint64(rescan.worker * share));
      table.Row(tried, tried.cancelLatency >= 0);
      if (tried.cancelLatency < 0)
        table.Row(bench.Rescan("rescan, Cancel at " + percent, changeEvery--, qint64(tried.worker * share)));
      tried = bench.Build("build, Cancel at " + percent, qint64(build.worker * share));
      table.Row(tried, tried.cancelLatency >= 0);
      if (tried.cancelLatency < 0) table.Row(bench.Build("build, Cancel at " + percent, qint64(tried.worker * share)));
    }
    table.Steps();
  } catch (const RuntimeException& e) {
    fail("error: " + e.Message());
  }
  kova_MenuBar::SetApplication(nullptr);
  MessageBoxes::setCurrent(nullptr);
  FileDialogs::setCurrent(nullptr);
  DesktopActions::setCurrent(nullptr);

  out << "aims: gaps <= " << kGapAimMilliseconds << " ms in every step, cancel <= " << kCancelAimMilliseconds
      << " ms, database and earlier output unchanged by a cancel"
      << (timingAdvisory ? " (timings advisory)" : "") << '\n';
  const bool missed = table.stateMissed || (table.timingMissed && !timingAdvisory);
  out << (missed ? "MISSED\n" : table.timingMissed ? "timings missed (advisory)\n" : "all aims met\n");
  out.flush();
  return missed ? 1 : 0;
}
