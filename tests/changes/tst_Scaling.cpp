#include "support/TestRegistry.h"

#include "database/RescanFixture.h"
#include "database/zobDatabase.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "projectreader/kova_FileProcessing.h"
#include "projectreader/xojoProject.h"
#include "support/SyntheticProject.h"
#include "support/ThreadCpuTime.h"
#include "support/WorkSteps.h"
#include "support/sqlite/StatementWork.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <array>
#include <memory>

using kova_XojoProjectProcessing::xojoProject;

// The road from a project on disk to its stored rows, at two sizes of a
// generated project, the larger four times the smaller: each step may cost
// at most five times the work at the larger size, so a step that grows
// with the square of the project fails here rather than in a benchmark run.
//
// The work is counted, not timed, so a busy machine cannot decide it: the
// steps the engine's loops take (their yield points, one per line, item,
// member and row they walk) and what SQLite did (statements, rows given and
// the steps of its virtual machine, which count the rows it searched). The
// processor times are printed beside, for a person to compare;
// changelist_bench times the same road.
class ScalingTest : public QObject {
  Q_OBJECT

 private slots:
  void growsLinearly_data();
  void growsLinearly();
};

namespace {

constexpr double kMaxRatio = 5.0;  // of the counts, for four times the size

enum Step { Read, FirstStore, UnchangedRescan, ChangedRescan, RemovingRescan, kStepCount };
const std::array<const char*, kStepCount> kStepNames = {"read", "first store", "unchanged rescan",
                                                        "rescan of 1% changed, applied",
                                                        "rescan of half the elements and members removed, applied"};

// What one step of the road cost.
struct Cost {
  double seconds = 0;     // the thread's processor time, not checked
  qint64 steps = 0;       // yield points passed
  qint64 statements = 0;  // SQLite's
  qint64 rows = 0;
  qint64 sqlSteps = 0;
};
using Costs = std::array<Cost, kStepCount>;

void require(bool condition, const QString& what) {
  if (!condition) throw RuntimeException(what);
}

std::unique_ptr<xojoProject> readProject(const QString& folder) {
  const FileLocation manifest(QDir(folder).filePath(SyntheticProject::ManifestName()));
  return std::make_unique<xojoProject>(kova_FileProcessing::LoadTextFileContents(manifest).toQString(),
                                       manifest.parent());
}

qint64 countRows(zobDatabase& db, const QString& table) {
  RowSetRef rows = db.SQLSelect("SELECT COUNT(*) AS n FROM " + table);
  require(bool(rows), "cannot count " + table);
  return rows->Int64Column("n");
}

// One pass over the road in a new folder and database; the cost of each step.
Costs countTheRoad(const SyntheticProject& synthetic) {
  QTemporaryDir folder;
  require(folder.isValid(), "no temporary folder");
  const QString projectFolder = folder.filePath("project");
  synthetic.Write(projectFolder, 0);
  zobDatabase db(zobDatabase::CreateNewFile, FileLocation(folder.filePath("scaling.zobrin")));
  const qint64 sourceID = RescanFixture::addSource(db);
  Costs costs{};
  double start = 0;
  std::unique_ptr<WorkSteps> counted;
  std::unique_ptr<StatementWork> asked;
  const auto begin = [&] {
    counted = std::make_unique<WorkSteps>();
    asked = std::make_unique<StatementWork>(&db);
    start = ThreadSeconds();
  };
  const auto end = [&](Step step) {
    costs[step] = {ThreadSeconds() - start, counted->Steps(), asked->Statements(), asked->Rows(), asked->Steps()};
    asked.reset();
    counted.reset();
  };

  begin();
  auto project = readProject(projectFolder);
  end(Read);
  require(project->CountElements() == synthetic.Elements(), "the project did not read whole");

  begin();
  RescanFixture::store(db, sourceID, *project);
  end(FirstStore);
  require(countRows(db, "subelements") == qint64(synthetic.Elements()) * synthetic.MembersPerElement(),
          "the first store is incomplete");

  project = readProject(projectFolder);
  begin();
  const bool unchanged = !db.BuildChangeList(sourceID, project.get())->HasChanges();
  end(UnchangedRescan);
  require(unchanged, "an unchanged project has changes");

  synthetic.Write(projectFolder, 100);
  project = readProject(projectFolder);
  begin();
  RescanFixture::store(db, sourceID, *project);
  end(ChangedRescan);
  require(!db.BuildChangeList(sourceID, readProject(projectFolder).get())->HasChanges(),
          "changes are left after the rescan was applied");

  // The first half of the elements with the first half of their members: the
  // rest are gone from the project.
  const SyntheticProject half(synthetic.Elements() / 2, synthetic.MembersPerElement() / 2);
  half.Write(projectFolder, 0);
  project = readProject(projectFolder);
  begin();
  RescanFixture::store(db, sourceID, *project);
  end(RemovingRescan);
  require(countRows(db, "subelements") == qint64(half.Elements()) * half.MembersPerElement(),
          "the removals were not applied");
  return costs;
}

QString describe(const Cost& small, const Cost& large) {
  return QString("steps %1 / %2, statements %3 / %4, rows %5 / %6, SQLite steps %7 / %8; %9 s / %10 s (not checked)")
      .arg(small.steps)
      .arg(large.steps)
      .arg(small.statements)
      .arg(large.statements)
      .arg(small.rows)
      .arg(large.rows)
      .arg(small.sqlSteps)
      .arg(large.sqlSteps)
      .arg(small.seconds, 0, 'f', 3)
      .arg(large.seconds, 0, 'f', 3);
}

// Within the ratio, with room for a constant part that does not grow.
bool grewLinearly(qint64 small, qint64 large) { return large <= kMaxRatio * small + 100; }

}  // namespace

void ScalingTest::growsLinearly_data() {
  QTest::addColumn<int>("elements");
  QTest::addColumn<int>("members");
  QTest::addColumn<int>("elementFactor");
  QTest::addColumn<int>("memberFactor");
  // 2,000 members at the smaller size; the larger has more elements, or more
  // members in each, for the two ways a walk can nest.
  QTest::newRow("4x the elements") << 80 << 25 << 4 << 1;
  QTest::newRow("4x the members of each element") << 80 << 25 << 1 << 4;
}

void ScalingTest::growsLinearly() {
  QFETCH(int, elements);
  QFETCH(int, members);
  QFETCH(int, elementFactor);
  QFETCH(int, memberFactor);
  const SyntheticProject small(elements, members);
  const SyntheticProject large(elements * elementFactor, members * memberFactor);

  Costs smallRun{}, largeRun{};
  try {
    smallRun = countTheRoad(small);
    largeRun = countTheRoad(large);
  } catch (const RuntimeException& failure) {
    QFAIL(qPrintable(failure.Message()));
  }

  for (int step = 0; step < kStepCount; ++step) {
    const Cost& smallCost = smallRun[step];
    const Cost& largeCost = largeRun[step];
    const QString line = QString("%1: %2").arg(kStepNames[step], describe(smallCost, largeCost));
    qInfo("%s", qPrintable(line));
    // The count sees the step's work: a step per member at least.
    QVERIFY2(smallCost.steps >= qint64(small.Elements()) * small.MembersPerElement() / 100, qPrintable(line));
    QVERIFY2(grewLinearly(smallCost.steps, largeCost.steps), qPrintable(line));
    QVERIFY2(grewLinearly(smallCost.statements, largeCost.statements), qPrintable(line));
    QVERIFY2(grewLinearly(smallCost.rows, largeCost.rows), qPrintable(line));
    QVERIFY2(grewLinearly(smallCost.sqlSteps, largeCost.sqlSteps), qPrintable(line));
  }
}

ZOB_REGISTER_TEST(ScalingTest)
#include "tst_Scaling.moc"
