#include "support/TestRegistry.h"

#include "changes/BuildChangeListThread.h"
#include "database/RescanFixture.h"
#include "database/zobDatabase.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "support/sqlite/DatabaseInspection.h"

#include <QTemporaryDir>
#include <QtTest>

using kova_XojoProjectProcessing::xojoProject_Core;

// A rescan killed at each of its yield points in turn, the first, the second
// and so on until a run ends before reaching the chosen one. Every kill must
// end the run by ThreadEndException with no results and no error text, leave
// the database as it was with no transaction open, and leave nothing behind
// that changes the next run's change list.
class KillSweepTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup();

  void killAtEveryYieldPoint_data();
  void killAtEveryYieldPoint();
};

namespace {

// Where the kill count starts: with the run, or when the comparison with the
// stored rows begins. Reading the project never touches the database and
// does not depend on what is stored, so one sweep from the start covers it;
// the other stored states sweep their comparisons alone, which keeps the
// number of runs down (each run is a thread of its own).
enum class CountFrom { Run, Comparison };

class CountingDatabase : public zobDatabase {
 public:
  using zobDatabase::zobDatabase;

  std::shared_ptr<zob_DB_SourceChanges> BuildChangeList(qint64 sourceID, const xojoProject_Core* project) override {
    if (killAtComparisonYieldPoint > 0) KillAtYieldPointForTesting(killAtComparisonYieldPoint);
    return zobDatabase::BuildChangeList(sourceID, project);
  }

  qint64 killAtComparisonYieldPoint = 0;
};

FileLocation manifestOf(const QString& version) {
  return FileLocation(QStringLiteral(ZOBRIN_FIXTURES_DIR "/Rescan/") + version + QStringLiteral("/Rescan.xojo_project"));
}

}  // namespace

Q_DECLARE_METATYPE(CountFrom)

void KillSweepTest::cleanup() { KillAtYieldPointForTesting(0); }

void KillSweepTest::killAtEveryYieldPoint_data() {
  QTest::addColumn<QString>("stored");  // the version stored before the rescan; empty for none
  QTest::addColumn<QString>("scanned");
  QTest::addColumn<CountFrom>("countFrom");
  QTest::newRow("first scan, whole run") << QString() << "v1" << CountFrom::Run;
  QTest::newRow("unchanged, comparison") << "v1" << "v1" << CountFrom::Comparison;
  QTest::newRow("added, removed, modified, pages, comparison") << "v1" << "v2" << CountFrom::Comparison;
}

void KillSweepTest::killAtEveryYieldPoint() {
  QFETCH(QString, stored);
  QFETCH(QString, scanned);
  QFETCH(CountFrom, countFrom);

  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  const auto db =
      std::make_shared<CountingDatabase>(zobDatabase::CreateNewFile, FileLocation(folder.filePath("kill.zobrin")));
  const qint64 sourceID = RescanFixture::addSource(*db);
  if (!stored.isEmpty()) RescanFixture::store(*db, sourceID, *RescanFixture::read(stored));
  const QStringList before = DatabaseInspection::dump(*db);
  const FileLocation manifest = manifestOf(scanned);

  // What a run that is not killed gives.
  BuildChangeListThread whole(manifest, sourceID, db);
  whole.start();
  QVERIFY(whole.wait(60000));
  QCOMPARE(whole.Errors(), QStringList());
  QVERIFY(whole.GetChangeList());
  const QStringList expected = RescanFixture::describe(*whole.GetChangeList());

  for (qint64 n = 1;; ++n) {
    const QByteArray at = "killed at yield point " + QByteArray::number(n);
    BuildChangeListThread thread(manifest, sourceID, db);
    if (countFrom == CountFrom::Run)
      KillAtYieldPointForTesting(n);
    else
      db->killAtComparisonYieldPoint = n;
    thread.start();
    QVERIFY2(thread.wait(60000), at);
    const bool reached = YieldPointsBeforeKillForTesting() == 0;
    KillAtYieldPointForTesting(0);
    db->killAtComparisonYieldPoint = 0;

    if (!reached) {
      // The run passed fewer than n yield points: it is the whole run again.
      QVERIFY(n > 1);
      QVERIFY(!thread.WasKilled() && !thread.EndedByKill());
      QCOMPARE(thread.Errors(), QStringList());
      QVERIFY(thread.GetChangeList());
      QCOMPARE(RescanFixture::describe(*thread.GetChangeList()), expected);
      QCOMPARE(thread.GetSkippedExternalFiles(), whole.GetSkippedExternalFiles());
      break;
    }
    QVERIFY2(thread.EndedByKill() && thread.WasKilled(), at);
    QVERIFY2(thread.Errors().isEmpty(), at + ": " + thread.Errors().join(" / ").toUtf8());
    QVERIFY2(!thread.GetChangeList(), at);
    QVERIFY2(thread.GetSkippedExternalFiles().isEmpty(), at);
    QVERIFY2(!DatabaseInspection::transactionOpen(*db), at);
    QVERIFY2(DatabaseInspection::dump(*db) == before, at);
  }
}

ZOB_REGISTER_TEST(KillSweepTest)
#include "tst_KillSweep.moc"
