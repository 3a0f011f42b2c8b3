// Whole builds of the fixture sets on the build thread: the folders and
// pages written, the links between them, old output renamed aside, killed
// builds, the freeing of a build's rendered set behind its thread, and where
// a run's time went.
#include "docbuild/DocSetProcessor.h"
#include "docbuild/DocBuildTestSupport.h"
#include "support/DocBuildFixture.h"
#include "platform/BackgroundRelease.h"
#include "support/TestRegistry.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <future>

using namespace DocBuildTestSupport;

class DocBuildTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { UseTestTemplates(); }
  void cleanup() { KillAtYieldPointForTesting(0); }

  void writesLinkedPagesOfBothSets();
  void buildingAgainRenamesTheOldFoldersAside();
  void customTemplatesIgnoreTheItemsNotDocumented();
  void killedBuildKeepsWhatItWroteAndFails();
  void renderedSetIsFreedAfterTheThreadEnds();
  void phaseTimesShareTheRunsTime();
};

namespace {

// Builds Manual into out/Main and Extra into out/Extra.
struct BothSets {
  BothSets() : fixture("LinkTest", "plain") {
    QDir(out.path()).mkdir("Main");
    QDir(out.path()).mkdir("Extra");
  }
  QString main() const { return out.filePath("Main"); }
  QString extra() const { return out.filePath("Extra"); }

  DocBuildFixture fixture;
  QTemporaryDir out;
};

}  // namespace

void DocBuildTest::writesLinkedPagesOfBothSets() {
  BothSets sets;
  Run extra(sets.fixture.db(), sets.fixture.extraID, sets.extra());
  Run manual(sets.fixture.db(), sets.fixture.manualID, sets.main());
  QVERIFY(extra.finished && manual.finished);
  QVERIFY(extra.thread.FinishedSuccessfully());
  QVERIFY(manual.thread.FinishedSuccessfully());

  QCOMPARE(FilesUnder(sets.main()),
           QStringList({"Drawing/Easel.html", "Drawing/Zobrin_style.css", "Drawing/index.html", "Drawing/site.js",
                        "Shapes/Circle.html", "Shapes/Shape.html", "Shapes/Zobrin_style.css", "Shapes/index.html",
                        "Shapes/site.js"}));
  QCOMPARE(FilesUnder(sets.extra()),
           QStringList({"Extra/Drawing/Brush.html", "Extra/Drawing/Palette.html", "Extra/Drawing/Zobrin_style.css",
                        "Extra/Drawing/index.html", "Extra/Drawing/site.js"}));
  QCOMPARE(Read(sets.main() + "/Shapes/Zobrin_style.css"), QString("body { margin: 0; }\n"));

  // Without a top-level folder each source folder is shown, with its main page.
  QCOMPARE(manual.thread.CountPrimaryFolders(), 2);
  QCOMPARE(manual.thread.PrimaryFolder(2).path(), sets.main() + "/Drawing");
  QCOMPARE(manual.thread.PrimaryIndexFile(1).path(), sets.main() + "/Shapes/index.html");
  QVERIFY(manual.thread.PrimaryFolder(0).isNone() && manual.thread.PrimaryIndexFile(3).isNone());
  QCOMPARE(extra.thread.CountPrimaryFolders(), 1);
  QCOMPARE(extra.thread.PrimaryFolder(1).path(), sets.extra() + "/Extra");

  const struct {
    const char* page;
    const char* link;
  } expected[] = {
      {"Main/Shapes/Circle.html", "Shape.html"},                    // within the source
      {"Main/Shapes/index.html", "Shape.html"},                     // Circle's superclass
      {"Main/Shapes/Shape.html", "../Drawing/Easel.html"},          // into the other source
      {"Main/Drawing/Easel.html", "../Shapes/Circle.html"},
      {"Main/Drawing/Easel.html", "../Shapes/Shape.html"},          // Items() As Shape
      {"Main/Drawing/Easel.html", "../../Extra/Extra/Drawing/Palette.html"},  // into the referenced set
      {"Extra/Extra/Drawing/Palette.html", "Brush.html"},
  };
  for (const auto& entry : expected)
    QVERIFY2(Links(Read(sets.out.filePath(entry.page))).contains(entry.link), entry.page);

  // Every placeholder is resolved, and every link leads to a page written.
  for (const QString& folder : {sets.main(), sets.extra()}) {
    for (const QString& file : FilesUnder(folder)) {
      if (!file.endsWith(".html")) continue;
      const QString path = folder + u'/' + file;
      const QString text = Read(path);
      QVERIFY2(!text.contains("[[ZOB:"), qPrintable(file));
      for (const QString& link : Links(text)) {
        if (link.startsWith("https://")) continue;
        const QString target = QFileInfo(path).dir().filePath(link.section(u'#', 0, 0));
        QVERIFY2(QFileInfo::exists(target), qPrintable(file + ": " + link));
      }
    }
  }
}

void DocBuildTest::buildingAgainRenamesTheOldFoldersAside() {
  BothSets sets;
  Run first(sets.fixture.db(), sets.fixture.manualID, sets.main());
  QFile marker(sets.main() + "/Shapes/mine.txt");
  QVERIFY(marker.open(QIODevice::WriteOnly));
  marker.close();
  Run second(sets.fixture.db(), sets.fixture.manualID, sets.main());
  QVERIFY(second.finished && second.thread.FinishedSuccessfully());

  const QStringList entries = EntriesOf(sets.main());
  QCOMPARE(entries.size(), 4);
  const QRegularExpression stamped("^(Drawing|Shapes)-(\\d{14})(\\d+)$");
  QStringList dates;
  for (const QString& entry : entries) {
    if (entry == "Drawing" || entry == "Shapes") continue;
    const auto match = stamped.match(entry);
    QVERIFY2(match.hasMatch(), qPrintable(entry));
    dates.append(match.captured(2));
    // The old folder is kept whole: nothing inside it is touched.
    if (match.captured(1) == "Shapes") QVERIFY(QFileInfo::exists(sets.main() + u'/' + entry + "/mine.txt"));
  }
  QCOMPARE(dates.size(), 2);
  QCOMPARE(dates[0], dates[1]);  // one date for every rename of a run
  QVERIFY(!QFileInfo::exists(sets.main() + "/Shapes/mine.txt"));
  QVERIFY(QFileInfo::exists(sets.main() + "/Shapes/Circle.html"));

  // A top-level folder is renamed aside as a whole.
  Run extra1(sets.fixture.db(), sets.fixture.extraID, sets.extra());
  Run extra2(sets.fixture.db(), sets.fixture.extraID, sets.extra());
  const QStringList tops = EntriesOf(sets.extra());
  QCOMPARE(tops.size(), 2);
  QVERIFY(QRegularExpression("^Extra-\\d{14}\\d+$").match(tops[1]).hasMatch());
  QCOMPARE(FilesUnder(sets.extra() + u'/' + tops[1]), FilesUnder(sets.extra() + "/Extra"));
}

// A template set that does not ask for the source's items not documented
// writes the same bytes whether the source lists any or not, one named like
// the superclass of a class of the set included.
void DocBuildTest::customTemplatesIgnoreTheItemsNotDocumented() {
  BothSets sets;
  Run before(sets.fixture.db(), sets.fixture.manualID, sets.main());
  QVERIFY(before.finished && before.thread.FinishedSuccessfully());
  const QString drawing = QString::number(sets.fixture.drawingID);
  QVERIFY(sets.fixture.db()->ExecuteAll(
      {"INSERT INTO sourceInfoModuleDocs (sourceID, type, name, contents) VALUES (" + drawing +
           ", 100, 'Canvas', 'Class;binary item format')",
       "INSERT INTO sourceInfoModuleDocs (sourceID, type, name, contents) VALUES (" + drawing +
           ", 100, 'Shape', 'Class;file missing')"}));
  Run after(sets.fixture.db(), sets.fixture.manualID, sets.extra());
  QVERIFY(after.finished && after.thread.FinishedSuccessfully());
  const QStringList files = FilesUnder(sets.main());
  QCOMPARE(FilesUnder(sets.extra()), files);
  for (const QString& file : files)
    QVERIFY2(Read(sets.main() + u'/' + file) == Read(sets.extra() + u'/' + file), qPrintable(file));
}

void DocBuildTest::killedBuildKeepsWhatItWroteAndFails() {
  BothSets sets;
  Run earlier(sets.fixture.db(), sets.fixture.manualID, sets.main());
  const QStringList complete = FilesUnder(sets.main());

  // The yield points of a whole build, counted by a kill that never comes.
  QTemporaryDir counting;
  constexpr qint64 kFar = 1000000000;
  KillAtYieldPointForTesting(kFar);
  Run counted(sets.fixture.db(), sets.fixture.manualID, counting.path());
  const qint64 total = kFar - YieldPointsBeforeKillForTesting();
  KillAtYieldPointForTesting(0);
  QVERIFY(total > 20);

  // A kill while the pages are written (the last yields of the run), and a
  // sweep over the rest of the run.
  QList<qint64> points = {total, total - 1, total - 3};
  for (qint64 n = 1; n < total - 3; n += qMax<qint64>(1, total / 25)) points.append(n);
  for (const qint64 n : points) {
    QTemporaryDir folder;
    QDir(folder.path()).mkdir("Shapes");
    KillAtYieldPointForTesting(n);
    Run killed(sets.fixture.db(), sets.fixture.manualID, folder.path());
    KillAtYieldPointForTesting(0);
    QVERIFY(killed.finished);
    QVERIFY2(killed.thread.WasKilled(), qPrintable(QString::number(n)));
    QVERIFY(!killed.thread.FinishedSuccessfully());
    // The old folder is there, under its name or renamed aside.
    const QStringList entries = EntriesOf(folder.path());
    QVERIFY(entries.filter(QRegularExpression("^Shapes(-\\d+)?$")).size() >= 1);
    // The pages' files are made while the pages render and filled at the
    // end: whatever was made and never filled is gone.
    QVERIFY2(EmptyPagesUnder(folder.path()).isEmpty(), qPrintable(QString::number(n)));
    if (n == total) {
      // Killed at the very end: everything was written, old folder aside.
      QCOMPARE(entries.size(), 3);
      QCOMPARE(FilesUnder(folder.path()), complete);
    }
  }
}

void DocBuildTest::renderedSetIsFreedAfterTheThreadEnds() {
  BothSets sets;
  BackgroundRelease::WaitUntilIdle();
  // An object that waits for the gate holds up the freeing of everything
  // handed over after it, so nothing a build hands over is freed yet.
  struct Gate {
    std::shared_future<void> opened;
    ~Gate() { opened.wait(); }
  };
  std::promise<void> open;
  auto gate = std::make_unique<Gate>();
  gate->opened = open.get_future().share();
  BackgroundRelease::Release(std::move(gate));
  {
    const auto openGate = qScopeGuard([&open] { open.set_value(); });
    Run first(sets.fixture.db(), sets.fixture.manualID, sets.main());
    QVERIFY(first.finished && first.thread.FinishedSuccessfully());
    QCOMPARE(BackgroundRelease::Pending(), 2);

    // A build runs while the last one's set still waits to be freed.
    QTemporaryDir again;
    Run second(sets.fixture.db(), sets.fixture.manualID, again.path());
    QVERIFY(second.finished && second.thread.FinishedSuccessfully());
    QCOMPARE(FilesUnder(again.path()), FilesUnder(sets.main()));
    QCOMPARE(BackgroundRelease::Pending(), 3);

    // One killed while it loads hands over what it had loaded.
    QTemporaryDir stopped;
    KillAtYieldPointForTesting(1);
    Run killed(sets.fixture.db(), sets.fixture.manualID, stopped.path());
    KillAtYieldPointForTesting(0);
    QVERIFY(killed.finished && killed.thread.WasKilled());
    QCOMPARE(BackgroundRelease::Pending(), 4);
  }
  BackgroundRelease::WaitUntilIdle();
  QCOMPARE(BackgroundRelease::Pending(), 0);
}

void DocBuildTest::phaseTimesShareTheRunsTime() {
  BothSets sets;
  QElapsedTimer wall;
  wall.start();
  // Manual loads the referenced Extra with its own sources.
  Run manual(sets.fixture.db(), sets.fixture.manualID, sets.main());
  const qint64 elapsed = wall.nsecsElapsed();
  QVERIFY(manual.finished && manual.thread.FinishedSuccessfully());
  const BuildDocFilesThread::PhaseTimes times = manual.thread.Times();
  QVERIFY(times.loadingNanoseconds > 0);
  QVERIFY(times.renderingNanoseconds > 0);
  QVERIFY(times.writingNanoseconds > 0);
  QVERIFY(times.loadingNanoseconds + times.renderingNanoseconds + times.writingNanoseconds <= elapsed);

  // A set whose template set is missing stops after loading: nothing was
  // rendered or written, so no phase counts.
  DocBuildFixture missing("NoSuchSet", "plain");
  QTemporaryDir out;
  Run failed(missing.db(), missing.manualID, out.path());
  QVERIFY(failed.finished && !failed.thread.FinishedSuccessfully());
  QCOMPARE(failed.thread.Times().loadingNanoseconds, 0);
  QCOMPARE(failed.thread.Times().renderingNanoseconds, 0);
  QCOMPARE(failed.thread.Times().writingNanoseconds, 0);
}

ZOB_REGISTER_TEST(DocBuildTest)
#include "tst_DocBuild.moc"
