#include "platform/ThreadBudget.h"
#include "support/TestRegistry.h"
#include "templates/ParallelChunks.h"

#include <QScopeGuard>
#include <QtTest>
#include <atomic>
#include <stdexcept>
#include <vector>

// Work cut into chunks on several threads: every item worked out exactly
// once, in chunks that lie in order end to end, whatever the threads; the
// failure raised is that of the first failing chunk, as one loop would
// raise it; a side job runs beside the main one and its failure is kept.
class ParallelChunksTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { ThreadBudget::SetThreadsForTesting(0); }
  void chunksCoverTheItemsOnceInOrder_data();
  void chunksCoverTheItemsOnceInOrder();
  void firstFailingChunkIsRaised_data();
  void firstFailingChunkIsRaised();
  void sideRunsBesideMain_data();
  void sideRunsBesideMain();
};

void ParallelChunksTest::chunksCoverTheItemsOnceInOrder_data() {
  QTest::addColumn<qint64>("items");
  QTest::addColumn<int>("threads");
  QTest::newRow("none") << qint64(0) << 4;
  QTest::newRow("one item, many threads") << qint64(1) << 16;
  QTest::newRow("fewer items than threads") << qint64(5) << 8;
  QTest::newRow("one thread, several chunks") << qint64(1000) << 1;
  QTest::newRow("uneven last chunk") << qint64(1001) << 3;
  QTest::newRow("large") << qint64(50000) << 16;
}

void ParallelChunksTest::chunksCoverTheItemsOnceInOrder() {
  QFETCH(qint64, items);
  QFETCH(int, threads);
  ThreadBudget::SetThreadsForTesting(threads);
  const ParallelChunks chunks(items, ParallelChunks::ThreadsFor(items, threads));
  qint64 next = 0;
  for (qint64 c = 0; c < chunks.Count(); ++c) {
    QCOMPARE(chunks.First(c), next);
    QVERIFY(chunks.End(c) > chunks.First(c));
    next = chunks.End(c);
  }
  QCOMPARE(next, items);
  std::vector<std::atomic<int>> worked(static_cast<size_t>(items));
  std::atomic<qint64> calls{0};
  chunks.Run([&](qint64 chunk0) {
    ++calls;
    for (qint64 i = chunks.First(chunk0); i < chunks.End(chunk0); ++i) ++worked[static_cast<size_t>(i)];
  });
  QCOMPARE(calls.load(), chunks.Count());
  for (qint64 i = 0; i < items; ++i) QCOMPARE(worked[static_cast<size_t>(i)].load(), 1);
}

void ParallelChunksTest::firstFailingChunkIsRaised_data() {
  QTest::addColumn<int>("threads");
  QTest::newRow("one thread") << 1;
  QTest::newRow("four threads") << 4;
  QTest::newRow("sixteen threads") << 16;
}

// Chunks 3 and every one from 7 fail; the later ones fail at once, the
// third only after a while, so that on several threads the later failures
// come first in time.
void ParallelChunksTest::firstFailingChunkIsRaised() {
  QFETCH(int, threads);
  ThreadBudget::SetThreadsForTesting(threads);
  const ParallelChunks chunks(640, ParallelChunks::ThreadsFor(640, threads));
  QVERIFY(chunks.Count() > 8);
  QString raised;
  try {
    chunks.Run([](qint64 chunk0) {
      if (chunk0 == 3) {
        QThread::msleep(50);
        throw std::runtime_error("chunk 3");
      }
      if (chunk0 >= 7) throw std::runtime_error("a later chunk");
    });
  } catch (const std::runtime_error& failure) {
    raised = QString::fromLatin1(failure.what());
  }
  QCOMPARE(raised, QStringLiteral("chunk 3"));
}

void ParallelChunksTest::sideRunsBesideMain_data() {
  QTest::addColumn<int>("wanted");
  QTest::addColumn<bool>("mainFails");
  QTest::addColumn<bool>("sideFails");
  QTest::addColumn<QString>("raised");
  for (const int wanted : {1, 4}) {
    const QByteArray threads = wanted == 1 ? "one thread: " : "beside: ";
    QTest::newRow(threads + "both done") << wanted << false << false << QString();
    QTest::newRow(threads + "side fails") << wanted << false << true << QStringLiteral("side");
    QTest::newRow(threads + "main fails first") << wanted << true << true << QStringLiteral("main");
  }
}

void ParallelChunksTest::sideRunsBesideMain() {
  QFETCH(int, wanted);
  QFETCH(bool, mainFails);
  QFETCH(bool, sideFails);
  QFETCH(QString, raised);
  std::atomic<bool> sideDone{false};
  bool mainDone = false;
  QString failure;
  try {
    ParallelChunks::RunBeside(
        wanted,
        [&] {
          if (sideFails) throw std::runtime_error("side");
          sideDone = true;
        },
        [&] {
          if (mainFails) throw std::runtime_error("main");
          mainDone = true;
        });
  } catch (const std::runtime_error& error) {
    failure = QString::fromLatin1(error.what());
  }
  QCOMPARE(failure, raised);
  QCOMPARE(mainDone, !mainFails);
  // The side job is done whenever the call returns, however main ended.
  if (!sideFails && (wanted > 1 || !mainFails)) QVERIFY(sideDone.load());
}

ZOB_REGISTER_TEST(ParallelChunksTest)

#include "tst_ParallelChunks.moc"
