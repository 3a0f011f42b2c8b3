#include "SelectionTestSupport.h"
#include "selection/SelectionStores.h"
#include "support/SyntheticProject.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"
#include "support/ThreadCpuTime.h"

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <atomic>

using namespace SelectionTestSupport;

namespace {

constexpr int kMembers = 25;
constexpr int kRuns = 3;

// What SQLite did for one load, on the set's connection and on any it
// opened beside for the load's length: statements begun, rows they gave
// and steps of its virtual machine, which count the rows a statement
// searched as well as those it gave.
struct Work {
  std::atomic<qint64> statements{0};
  std::atomic<qint64> rows{0};
  std::atomic<qint64> steps{0};
};

int CountWork(unsigned type, void* context, void* statement, void*) {
  auto& work = *static_cast<Work*>(context);
  if (type == SQLITE_TRACE_STMT) ++work.statements;
  if (type == SQLITE_TRACE_ROW) ++work.rows;
  // Read and reset as each run ends: a kept statement runs again.
  if (type == SQLITE_TRACE_PROFILE)
    work.steps += sqlite3_stmt_status(static_cast<sqlite3_stmt*>(statement), SQLITE_STMTSTATUS_VM_STEP, 1);
  return 0;
}

void Watch(SQLiteDatabase& connection, Work* work) {
  sqlite3_trace_v2(connection.RawConnection()->getHandle(),
                   work ? SQLITE_TRACE_STMT | SQLITE_TRACE_ROW | SQLITE_TRACE_PROFILE : 0, work ? CountWork : nullptr,
                   work);
}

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
    Watch(database.db(), &work);
    SQLiteDatabase::SetConnectionOpenedHookForTesting([&work](SQLiteDatabase& beside) { Watch(beside, &work); });
    const double start = ThreadSeconds();
    const auto set = zobElementSet::Load(&database.db(), source, docSet, mode, false);
    best = std::min(best, ThreadSeconds() - start);
    SQLiteDatabase::SetConnectionOpenedHookForTesting({});
    Watch(database.db(), nullptr);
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
