#include "SelectionTestSupport.h"
#include "selection/SelectionStores.h"
#include "support/SyntheticProject.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"
#include "support/sqlite/StatementWork.h"
#include "support/ThreadCpuTime.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

using namespace SelectionTestSupport;

namespace {

constexpr int kMembers = 25;
constexpr int kRuns = 3;

// What SQLite did for one load (StatementWork's counts).
struct Work {
  qint64 statements = 0;
  qint64 rows = 0;
  qint64 steps = 0;
};

// A generated project stored as a source, and a documentation set that takes
// every second element of it whole.
struct StoredSynthetic {
  explicit StoredSynthetic(int elements) {
    QTemporaryDir folder;
    SyntheticProject(elements, kMembers).Write(folder.path(), 0);
    source = storeProject(database.db(), QDir(folder.path()).filePath(SyntheticProject::ManifestName()));
    docSet = addDocSet(database.db(), "Half");
    const auto whole = zobElementSet::Load(&database.db(), source, 0, zobElementSet::AllOfSource, false);
    const ElementVector all = whole->GetAllElements();
    for (qsizetype i = 1; i < all.size(); i += 2) whole->RemoveElement(all[i]->GetTypeID(), all[i]->GetDBID());
    if (!StoreDocSetSelection(&database.db(), source, docSet, *whole)) throw RuntimeException("no selection stored");
  }

  // One load, its work counted and its time kept when it is the best; the
  // elements loaded.
  qint64 load(zobElementSet::eContentsMode mode, Work& work, double& best) {
    const StatementWork counted(&database.db());
    const double start = ThreadSeconds();
    const auto set = zobElementSet::Load(&database.db(), source, docSet, mode, false);
    best = std::min(best, ThreadSeconds() - start);
    work = {counted.Statements(), counted.Rows(), counted.Steps()};
    return set->GetAllElements().size();
  }

  TestDatabase database;
  qint64 source = 0;
  qint64 docSet = 0;
};

}  // namespace

class LoadTimeTest : public QObject {
  Q_OBJECT

 private slots:
  void loadTimeGrowsLinearly();
};

// Twice the elements may cost about twice the work; a load that queried or
// searched per element against the whole source would cost about four
// times. The work is counted, not timed, so a loaded machine cannot fail
// it: the statements do not grow with the elements (no query per element),
// and the rows given and the steps SQLite took for them grow at most
// linearly. The times are printed beside, for a person to compare.
void LoadTimeTest::loadTimeGrowsLinearly() {
  StoredSynthetic small(2000);
  StoredSynthetic large(4000);
  for (auto mode : {zobElementSet::AllOfSource, zobElementSet::InDocSet, zobElementSet::NotInDocSet}) {
    // The set takes half the elements; the whole source has them all.
    const int shares = mode == zobElementSet::AllOfSource ? 2 : 1;
    double smallTime = 1e9;
    double largeTime = 1e9;
    for (int run = 0; run < kRuns; ++run) {
      Work smallWork, largeWork;
      QCOMPARE(small.load(mode, smallWork, smallTime), 1000 * shares);
      QCOMPARE(large.load(mode, largeWork, largeTime), 2000 * shares);
      const QString line = QStringLiteral("mode %1: statements %2 / %3, rows %4 / %5, steps %6 / %7")
                               .arg(qint64(mode))
                               .arg(smallWork.statements)
                               .arg(largeWork.statements)
                               .arg(smallWork.rows)
                               .arg(largeWork.rows)
                               .arg(smallWork.steps)
                               .arg(largeWork.steps);
      if (run == 0) qInfo("%s", qPrintable(line));
      QVERIFY2(smallWork.rows > 1000 * shares && smallWork.steps > smallWork.rows, qPrintable(line));
      QVERIFY2(largeWork.statements <= smallWork.statements + 2, qPrintable(line));
      QVERIFY2(largeWork.rows <= 2.2 * smallWork.rows, qPrintable(line));
      QVERIFY2(largeWork.steps <= 2.2 * smallWork.steps, qPrintable(line));
    }
    qInfo("mode %lld: %.3f s for 2000 elements, %.3f s for 4000, ratio %.2f (not checked)", qint64(mode), smallTime,
          largeTime, largeTime / smallTime);
  }
}

ZOB_REGISTER_TEST(LoadTimeTest)
#include "tst_LoadTime.moc"
