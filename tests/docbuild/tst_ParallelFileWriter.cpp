// Filling many files on several threads: every file whole, the caller's
// yield points as a serial loop would pass them, the texts worked out on the
// writing threads, and a failure or a kill that stops the run only once
// every thread has let go.
#include "docbuild/OutputFiles.h"
#include "docbuild/ParallelFileWriter.h"
#include "platform/KillableThread.h"
#include "platform/RuntimeException.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <exception>
#include <chrono>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

class ParallelFileWriterTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    KillAtYieldPointForTesting(0);
    OutputFiles::FailWritesNamedForTesting(QString());
  }
  void writesEveryFileWhole_data();
  void writesEveryFileWhole();
  void failureStopsTheRunAndIsRaised_data();
  void failureStopsTheRunAndIsRaised();
  void killStopsAtAYieldPoint();
  void textsAreTakenOnTheWritingThreads();
};

namespace {

constexpr qint64 kFiles = 400;

QString NameOf(qint64 index0) { return QStringLiteral("page%1.html").arg(index0, 4, 10, QChar(u'0')); }

// Different lengths, some long enough to take more than one write.
QByteArray TextOf(qint64 index0) {
  return QStringLiteral("<p>Größe %1</p>\n").arg(index0).toUtf8().repeated(1 + index0 % 7 * 300);
}

// The files of a run, each created empty beforehand but `missing`; what
// the threads asked and were told is kept.
class TestFiles : public ParallelFileWriter::Files {
 public:
  TestFiles(const QString& folder, qint64 count, qint64 missing = -1) : written(static_cast<size_t>(count), 0) {
    for (qint64 i = 0; i < count; ++i)
      if (i != missing) OutputFiles::CreateEmptyFile(FileLocation(folder), NameOf(i));
  }
  std::pair<QString, QByteArray> Take(qint64 index0) override {
    {
      std::lock_guard lock(mutex);
      taken.append(index0);
      takenOn.insert(QThread::currentThread());
    }
    if (raiseAt == index0) throw IOException(QStringLiteral("could not be created"));
    if (index0 >= slowFrom) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return {NameOf(index0), TextOf(index0)};
  }
  void Written(qint64 index0) override { ++written[static_cast<size_t>(index0)]; }

  qint64 raiseAt = -1;  // the file whose Take raises, as for a file that could not be created
  qint64 slowFrom = std::numeric_limits<qint64>::max();  // the files from here on are slow to work out
  std::mutex mutex;
  QList<qint64> taken;
  QSet<QThread*> takenOn;
  std::vector<int> written;
};

// Runs the writer on a worker thread, where yield points count and kills
// land, and keeps what it raised.
class WritingThread : public KillableThread {
 public:
  WritingThread(const QString& folder, TestFiles& files, int threads) : folder(folder), files(files), threads(threads) {}
  std::exception_ptr raised;

 protected:
  void Work() override {
    try {
      ParallelFileWriter::FillAll(FileLocation(folder), static_cast<qint64>(files.written.size()), files, threads);
    } catch (const RuntimeException&) {
      raised = std::current_exception();
    }
  }

 private:
  QString folder;
  TestFiles& files;
  int threads;
};

// The files in the folder that are whole; an empty file is left out, any
// other that is not whole is named as such.
QStringList WholeFilesIn(const QString& folder) {
  QStringList whole;
  for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name)) {
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::ReadOnly)) return {"unreadable " + name};
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty()) continue;
    if (bytes != TextOf(name.mid(4, 4).toLongLong())) return {"not whole " + name};
    whole.append(name);
  }
  return whole;
}

// The files the threads told as written, each once.
QStringList WrittenFiles(const TestFiles& files) {
  QStringList names;
  for (size_t i = 0; i < files.written.size(); ++i) {
    if (files.written[i] > 1) return {"twice " + NameOf(static_cast<qint64>(i))};
    if (files.written[i] == 1) names.append(NameOf(static_cast<qint64>(i)));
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
  TestFiles files(folder.path(), kFiles);
  constexpr qint64 kFar = 1000000000;
  KillAtYieldPointForTesting(kFar);
  WritingThread writer(folder.path(), files, threads);
  writer.start();
  QVERIFY(writer.wait(60000));
  // One yield point per file, however many threads wrote them.
  QCOMPARE(kFar - YieldPointsBeforeKillForTesting(), kFiles);
  QVERIFY(!writer.raised);
  const QStringList whole = WholeFilesIn(folder.path());
  QCOMPARE(whole.size(), kFiles);
  QCOMPARE(whole.first(), NameOf(0));
  QCOMPARE(whole.last(), NameOf(kFiles - 1));
  QCOMPARE(WrittenFiles(files), whole);
}

void ParallelFileWriterTest::failureStopsTheRunAndIsRaised_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("the write fails") << "write";
  QTest::newRow("the file is not there") << "missing";
  QTest::newRow("the text cannot be had") << "take";
}

void ParallelFileWriterTest::failureStopsTheRunAndIsRaised() {
  QFETCH(QString, how);
  constexpr qint64 kFailing = 100;
  QTemporaryDir folder;
  TestFiles files(folder.path(), kFiles, how == "missing" ? kFailing : -1);
  if (how == "write") OutputFiles::FailWritesNamedForTesting(NameOf(kFailing));
  if (how == "take") files.raiseAt = kFailing;
  WritingThread writer(folder.path(), files, 4);
  writer.start();
  QVERIFY(writer.wait(60000));
  QVERIFY(writer.raised);
  QVERIFY_THROWS_EXCEPTION(IOException, std::rethrow_exception(writer.raised));
  if (how != "take") {
    try {
      std::rethrow_exception(writer.raised);
    } catch (const OutputFileException& error) {
      QCOMPARE(error.File().name(), NameOf(kFailing));
    }
  }
  // Everything before the failing file is whole; the run stopped soon
  // after; a file is never made, and the failing one stays as it was.
  const QStringList whole = WholeFilesIn(folder.path());
  for (qint64 i = 0; i < kFailing; ++i) QVERIFY2(whole.contains(NameOf(i)), qPrintable(NameOf(i)));
  QVERIFY(!whole.contains(NameOf(kFailing)));
  QCOMPARE(QFileInfo::exists(folder.filePath(NameOf(kFailing))), how != "missing");
  QVERIFY(whole.size() < kFiles - 1);
  QCOMPARE(WrittenFiles(files), whole);
}

void ParallelFileWriterTest::killStopsAtAYieldPoint() {
  QTemporaryDir folder;
  TestFiles files(folder.path(), kFiles);
  // The later files are slow, so the threads cannot have written them all
  // before the calling thread passes its fiftieth yield point, however
  // long a busy machine keeps that thread waiting.
  files.slowFrom = 100;
  KillAtYieldPointForTesting(50);
  WritingThread writer(folder.path(), files, 4);
  writer.start();
  QVERIFY(writer.wait(60000));
  QVERIFY(writer.EndedByKill());
  QVERIFY(!writer.raised);
  // The files written by then are whole and told, and no thread writes on
  // afterwards.
  const QStringList whole = WholeFilesIn(folder.path());
  QVERIFY(whole.size() >= 50);
  QVERIFY(whole.size() < kFiles);
  QCOMPARE(WrittenFiles(files), whole);
  QTest::qWait(100);
  QCOMPARE(WholeFilesIn(folder.path()), whole);
}

void ParallelFileWriterTest::textsAreTakenOnTheWritingThreads() {
  // A build works a page's links out as the page is taken, on the thread
  // that writes it: the calling thread only passes yield points.
  QTemporaryDir folder;
  TestFiles files(folder.path(), kFiles);
  WritingThread writer(folder.path(), files, 4);
  writer.start();
  QVERIFY(writer.wait(60000));
  QVERIFY(!writer.raised);
  QVERIFY(!files.takenOn.contains(&writer));
  std::sort(files.taken.begin(), files.taken.end());
  QCOMPARE(files.taken.size(), kFiles);
  for (qint64 i = 0; i < kFiles; ++i) QCOMPARE(files.taken[i], i);
  QCOMPARE(WholeFilesIn(folder.path()).size(), kFiles);
}

ZOB_REGISTER_TEST(ParallelFileWriterTest)
#include "tst_ParallelFileWriter.moc"
