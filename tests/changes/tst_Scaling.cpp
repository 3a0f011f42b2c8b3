#include "support/TestRegistry.h"

#include "database/RescanFixture.h"
#include "database/zobDatabase.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "projectreader/kova_FileProcessing.h"
#include "projectreader/xojoProject.h"
#include "support/SyntheticProject.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <array>
#include <ctime>

using kova_XojoProjectProcessing::xojoProject;

// The road from a project on disk to its stored rows, at two sizes of a
// generated project, the larger four times the smaller: each step must take
// at most five times as long at the larger size, so a step that grows with
// the square of the project fails here rather than in a benchmark run.
//
// The times are processor time of this process, so the disk's flushes at each
// commit do not count, and each ratio is the least of a few pairs of runs of
// the two sizes: on a busy machine a burst of other work can double one run,
// but a step that truly grows faster than the project does so in every pair.
class ScalingTest : public QObject {
  Q_OBJECT

 private slots:
  void growsLinearly_data();
  void growsLinearly();
};

namespace {

constexpr int kRuns = 5;
constexpr double kMaxRatio = 5.0;  // for four times the size

enum Step { Read, FirstStore, UnchangedRescan, ChangedRescan, RemovingRescan, kStepCount };
const std::array<const char*, kStepCount> kStepNames = {"read", "first store", "unchanged rescan",
                                                        "rescan of 1% changed, applied",
                                                        "rescan of half the elements and members removed, applied"};
using Seconds = std::array<double, kStepCount>;

double processorSeconds() { return double(std::clock()) / CLOCKS_PER_SEC; }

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

// One pass over the road in a new folder and database; the time of each step.
Seconds timeTheRoad(const SyntheticProject& synthetic) {
  QTemporaryDir folder;
  require(folder.isValid(), "no temporary folder");
  const QString projectFolder = folder.filePath("project");
  synthetic.Write(projectFolder, 0);
  zobDatabase db(zobDatabase::CreateNewFile, FileLocation(folder.filePath("scaling.zobrin")));
  const qint64 sourceID = RescanFixture::addSource(db);
  Seconds seconds{};
  double start = 0;
  const auto begin = [&] { start = processorSeconds(); };
  const auto end = [&](Step step) { seconds[step] = processorSeconds() - start; };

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
  return seconds;
}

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

  // The ratio of each pair of runs, the two sizes one after the other.
  std::array<std::array<double, kRuns>, kStepCount> ratios{};
  try {
    for (int run = 0; run < kRuns; ++run) {
      // Which size goes first alternates, so a slow drift favours neither.
      const bool smallFirst = run % 2 == 0;
      const Seconds first = timeTheRoad(smallFirst ? small : large);
      const Seconds second = timeTheRoad(smallFirst ? large : small);
      const Seconds& smallRun = smallFirst ? first : second;
      const Seconds& largeRun = smallFirst ? second : first;
      for (int step = 0; step < kStepCount; ++step) ratios[step][run] = largeRun[step] / std::max(smallRun[step], 1e-6);
    }
  } catch (const RuntimeException& failure) {
    QFAIL(qPrintable(failure.Message()));
  }

  for (int step = 0; step < kStepCount; ++step) {
    std::array<double, kRuns> sorted = ratios[step];
    std::sort(sorted.begin(), sorted.end());
    const QString line = QString("%1: least ratio %2, median %3, greatest %4")
                             .arg(kStepNames[step])
                             .arg(sorted.front(), 0, 'f', 2)
                             .arg(sorted[kRuns / 2], 0, 'f', 2)
                             .arg(sorted.back(), 0, 'f', 2);
    qInfo("%s", qPrintable(line));
    QVERIFY2(sorted.front() <= kMaxRatio, qPrintable(line));
  }
}

ZOB_REGISTER_TEST(ScalingTest)
#include "tst_Scaling.moc"
