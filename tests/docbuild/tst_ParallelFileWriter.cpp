// Writing many files on several threads: every file whole, the caller's yield
// points as a serial loop would pass them, and a failure or a kill that
// stops the run only once every thread has let go.
#include "docbuild/OutputFiles.h"
#include "docbuild/ParallelFileWriter.h"
#include "platform/KillableThread.h"
#include "platform/RuntimeException.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <exception>

class ParallelFileWriterTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    KillAtYieldPointForTesting(0);
    OutputFiles::FailWritesNamedForTesting(QString());
  }
  void writesEveryFileWhole_data();
  void writesEveryFileWhole();
  void failureStopsTheRunAndIsRaised();
  void killStopsAtAYieldPoint();
  void filesAreMadeReadyInOrderOnTheCallingThread();
  void killWhileAFileIsMadeReadyStopsTheThreads();
};

namespace {

constexpr qint64 kFiles = 400;

QString NameOf(qint64 index0) { return QStringLiteral("page%1.html").arg(index0, 4, 10, QChar(u'0')); }

// Different lengths, some long enough to take more than one write.
QByteArray TextOf(qint64 index0) {
  return QStringLiteral("<p>Größe %1</p>\n").arg(index0).toUtf8().repeated(1 + index0 % 7 * 300);
}

const ParallelFileWriter::FileAt kFileAt = [](qint64 index0) { return std::pair(NameOf(index0), TextOf(index0)); };

// Runs the writer on a worker thread, where yield points count and kills
// land, and keeps what it raised.
class WritingThread : public KillableThread {
 public:
  WritingThread(const QString& folder, qint64 count, int threads,
                const ParallelFileWriter::FileAt& fileAt = kFileAt)
      : folder(folder), count(count), threads(threads), fileAt(fileAt) {}
  std::exception_ptr raised;

 protected:
  void Work() override {
    try {
      ParallelFileWriter::WriteAll(FileLocation(folder), count, fileAt, threads);
    } catch (const RuntimeException&) {
      raised = std::current_exception();
    }
  }

 private:
  QString folder;
  qint64 count;
  int threads;
  ParallelFileWriter::FileAt fileAt;
};

// The files in the folder, each checked to be whole.
QStringList WholeFilesIn(const QString& folder) {
  const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
  for (const QString& name : names) {
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::ReadOnly)) return {"unreadable " + name};
    const qint64 index0 = name.mid(4, 4).toLongLong();
    if (file.readAll() != TextOf(index0)) return {"not whole " + name};
  }
  return names;
}

}  // namespace

void ParallelFileWriterTest::writesEveryFileWhole_data() {
  QTest::addColumn<int>("threads");
  QTest::newRow("one thread") << 1;
  QTest::newRow("four threads") << 4;
  QTest::newRow("more threads than files") << int(kFiles + 5);
}

void ParallelFileWriterTest::writesEveryFileWhole() {
  QFETCH(int, threads);
  QTemporaryDir folder;
  constexpr qint64 kFar = 1000000000;
  KillAtYieldPointForTesting(kFar);
  WritingThread writer(folder.path(), kFiles, threads);
  writer.start();
  QVERIFY(writer.wait(60000));
  // One yield point per file, however many threads wrote them.
  QCOMPARE(kFar - YieldPointsBeforeKillForTesting(), kFiles);
  QVERIFY(!writer.raised);
  const QStringList files = WholeFilesIn(folder.path());
  QCOMPARE(files.size(), kFiles);
  QCOMPARE(files.first(), NameOf(0));
  QCOMPARE(files.last(), NameOf(kFiles - 1));
}

void ParallelFileWriterTest::failureStopsTheRunAndIsRaised() {
  QTemporaryDir folder;
  OutputFiles::FailWritesNamedForTesting(NameOf(100));
  WritingThread writer(folder.path(), kFiles, 4);
  writer.start();
  QVERIFY(writer.wait(60000));
  QVERIFY(writer.raised);
  QVERIFY_THROWS_EXCEPTION(IOException, std::rethrow_exception(writer.raised));
  // Everything before the failing file is whole; the run stopped soon after.
  OutputFiles::FailWritesNamedForTesting(QString());
  QDir(folder.path()).remove(NameOf(100));
  const QStringList files = WholeFilesIn(folder.path());
  for (qint64 i = 0; i < 100; ++i) QVERIFY2(files.contains(NameOf(i)), qPrintable(NameOf(i)));
  QVERIFY(files.size() < kFiles - 1);
}

void ParallelFileWriterTest::killStopsAtAYieldPoint() {
  QTemporaryDir folder;
  KillAtYieldPointForTesting(50);
  WritingThread writer(folder.path(), kFiles, 4);
  writer.start();
  QVERIFY(writer.wait(60000));
  QVERIFY(writer.EndedByKill());
  QVERIFY(!writer.raised);
  // The files written by then are whole, and no thread writes on afterwards.
  const QStringList files = WholeFilesIn(folder.path());
  QVERIFY(files.size() >= 50);
  QTest::qWait(100);
  QCOMPARE(WholeFilesIn(folder.path()), files);
}

void ParallelFileWriterTest::filesAreMadeReadyInOrderOnTheCallingThread() {
  // A build works a page's links out as it makes the page ready, with
  // lookups that only its own thread may make, and keeps only a few ready
  // pages at a time.
  QTemporaryDir folder;
  QList<qint64> asked;
  QList<qint64> lagging;  // files asked for while too few stood in the folder
  QThread* askedOn = nullptr;
  bool otherThread = false;
  const ParallelFileWriter::FileAt recording = [&](qint64 index0) {
    if (askedOn == nullptr) askedOn = QThread::currentThread();
    otherThread = otherThread || QThread::currentThread() != askedOn;
    asked.append(index0);
    if (index0 - QDir(folder.path()).entryList(QDir::Files).size() > 160) lagging.append(index0);
    return kFileAt(index0);
  };
  WritingThread writer(folder.path(), kFiles, 4, recording);
  writer.start();
  QVERIFY(writer.wait(60000));
  QVERIFY(!writer.raised);
  QCOMPARE(askedOn, &writer);
  QVERIFY(!otherThread);
  QCOMPARE(asked.size(), kFiles);
  for (qint64 i = 0; i < kFiles; ++i) QCOMPARE(asked[i], i);
  QCOMPARE(lagging, QList<qint64>());
  QCOMPARE(WholeFilesIn(folder.path()).size(), kFiles);
}

void ParallelFileWriterTest::killWhileAFileIsMadeReadyStopsTheThreads() {
  QTemporaryDir folder;
  // Each file passes yield points of its own as it is made ready, so the
  // kill lands there rather than between files written.
  const ParallelFileWriter::FileAt yielding = [](qint64 index0) {
    for (int k = 0; k < 3; ++k) yieldPoint();
    return kFileAt(index0);
  };
  KillAtYieldPointForTesting(200);
  WritingThread writer(folder.path(), kFiles, 4, yielding);
  writer.start();
  QVERIFY(writer.wait(60000));
  QVERIFY(writer.EndedByKill());
  QVERIFY(!writer.raised);
  const QStringList files = WholeFilesIn(folder.path());
  QVERIFY(files.size() < kFiles);
  QTest::qWait(100);
  QCOMPARE(WholeFilesIn(folder.path()), files);
}

ZOB_REGISTER_TEST(ParallelFileWriterTest)
#include "tst_ParallelFileWriter.moc"
