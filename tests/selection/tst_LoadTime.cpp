#include "SelectionTestSupport.h"
#include "selection/SelectionStores.h"
#include "support/SyntheticProject.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"
#include "support/ThreadCpuTime.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

using namespace SelectionTestSupport;

namespace {

constexpr int kMembers = 25;
constexpr int kRuns = 5;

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

  // One load, in seconds, keeping the best time; the elements loaded.
  qint64 load(zobElementSet::eContentsMode mode, double& best) {
    const double start = ThreadSeconds();
    const auto set = zobElementSet::Load(&database.db(), source, docSet, mode, false);
    best = std::min(best, ThreadSeconds() - start);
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

// Twice the elements may take about twice as long; a load that queried or
// searched per element against the whole source would take about four times.
void LoadTimeTest::loadTimeGrowsLinearly() {
  StoredSynthetic small(2000);
  StoredSynthetic large(4000);
  for (auto mode : {zobElementSet::AllOfSource, zobElementSet::InDocSet, zobElementSet::NotInDocSet}) {
    // The set takes half the elements; the whole source has them all.
    const int shares = mode == zobElementSet::AllOfSource ? 2 : 1;
    double smallTime = 1e9;
    double largeTime = 1e9;
    // Taken in turn, so a busy spell of the machine slows both sizes alike.
    for (int run = 0; run < kRuns; ++run) {
      QCOMPARE(small.load(mode, smallTime), 1000 * shares);
      QCOMPARE(large.load(mode, largeTime), 2000 * shares);
    }
    const double ratio = largeTime / smallTime;
    qInfo("mode %lld: %.3f s for 2000 elements, %.3f s for 4000, ratio %.2f", qint64(mode), smallTime, largeTime, ratio);
    QVERIFY2(ratio < 3.0, qPrintable(QString("ratio %1").arg(ratio)));
  }
}

ZOB_REGISTER_TEST(LoadTimeTest)
#include "tst_LoadTime.moc"
