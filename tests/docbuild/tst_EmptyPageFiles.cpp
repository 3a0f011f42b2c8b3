// The pages' files made empty ahead of their fill: made in the order the
// pages are named, the likely ones ahead of it, kept when the pages are
// named again, and removed when they were made and never filled, while
// nothing the build did not make is touched.
#include "docbuild/EmptyPageFiles.h"
#include "docbuild/OutputFiles.h"
#include "docbuild/ParallelFileWriter.h"
#include "platform/BackgroundRelease.h"
#include "platform/ThreadBudget.h"
#include "support/TestRegistry.h"
#include "templates/ParallelPasses.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>

class EmptyPageFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void namedFilesAreMadeAndTheUnfilledRemoved();
  void likelyFilesAreMadeAheadAndRemovedWhenNeverNamed();
  void namingAgainKeepsWhatIsMade();
  void aFileThatCannotBeMadeFailsItsPageAndThoseAfter();
  void aHeldFolderCreatesWhereItWasOpened();
  void itsThreadSharesTheCoresUntilEveryPageHasItsFile();
};

namespace {

QStringList EntriesOf(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

// Whether the file came to be within a few seconds.
bool Appears(const QString& path) {
  QElapsedTimer waited;
  waited.start();
  while (!QFileInfo::exists(path) && waited.elapsed() < 5000) QTest::qWait(5);
  return QFileInfo::exists(path);
}

}  // namespace

// While the pages render, their files are made on a core of the budget, and
// the render's loops get the others; once every page is named and has its
// file, the writer gets every core.
void EmptyPageFilesTest::itsThreadSharesTheCoresUntilEveryPageHasItsFile() {
  BackgroundRelease::WaitUntilIdle();
  ThreadBudget& machine = ThreadBudget::Machine();
  QCOMPARE(machine.Held(), 0);
  const int cores = machine.Cores();
  constexpr qint64 kMany = 100000;
  QTemporaryDir out;
  {
    EmptyPageFiles files;
    QCOMPARE(machine.Held(), 1);
    QCOMPARE(ParallelPasses::ThreadsFor(kMany, cores).Threads(), std::clamp(cores - 1, 1, 16));
    // A loop of few passes renders on its own thread, whatever is free.
    QCOMPARE(ParallelPasses::ThreadsFor(7, cores).Threads(), 1);
    const int folder = files.AddFolder(FileLocation(out.path()));
    for (const char* name : {"a.html", "b.html"}) files.Named(folder, name);
    files.WaitUntilCreated(folder, 1);
    QCOMPARE(machine.Held(), 1);  // named pages may still come
    files.AllNamed();
    QCOMPARE(machine.Held(), 0);
    QCOMPARE(ParallelFileWriter::ThreadsFor(kMany).Threads(), std::min(cores, 16));
    QCOMPARE(ParallelFileWriter::ThreadsFor(2).Threads(), std::min(cores, 2));
  }
  QCOMPARE(machine.Held(), 0);
}

void EmptyPageFilesTest::namedFilesAreMadeAndTheUnfilledRemoved() {
  QTemporaryDir out;
  {
    EmptyPageFiles files;
    const int folder = files.AddFolder(FileLocation(out.path()));
    for (const char* name : {"a.html", "b.html", "c.html"}) files.Named(folder, name);
    files.WaitUntilCreated(folder, 2);
    QCOMPARE(EntriesOf(out.path()), QStringList({"a.html", "b.html", "c.html"}));
    QCOMPARE(QFileInfo(out.filePath("a.html")).size(), 0);
    // The first and the last are filled; the one between never is.
    OutputFiles::FillEmptyFile(FileLocation(out.path()), "a.html", "<p>a</p>");
    OutputFiles::FillEmptyFile(FileLocation(out.path()), "c.html", "<p>c</p>");
    files.Filled(folder, {1, 0, 1});
  }
  QCOMPARE(EntriesOf(out.path()), QStringList({"a.html", "c.html"}));
  QCOMPARE(QFileInfo(out.filePath("c.html")).size(), 8);
}

void EmptyPageFilesTest::likelyFilesAreMadeAheadAndRemovedWhenNeverNamed() {
  QTemporaryDir out;
  {
    EmptyPageFiles files;
    const int folder = files.AddFolder(FileLocation(out.path()));
    files.Listener(folder)->PageLikely("later.html");
    files.Listener(folder)->PageLikely("renamed.html");
    QVERIFY(Appears(out.filePath("renamed.html")));
    // Named at last under the name told, its file is there already; the
    // other name is never given.
    files.Listener(folder)->PageAdded("later.html");
    files.WaitUntilCreated(folder, 0);
    // Once every page is named, the name never given is free again at once:
    // a file written after the pages (the template set's, the search
    // index) may take it, and it stays.
    files.AllNamed();
    QCOMPARE(EntriesOf(out.path()), QStringList({"later.html"}));
    files.Listener(folder)->PageLikely("late.html");
    OutputFiles::WriteNewUtf8File(FileLocation(out.path()), "renamed.html", "aux");
    OutputFiles::FillEmptyFile(FileLocation(out.path()), "later.html", "x");
    files.Filled(folder, {1});
  }
  QCOMPARE(EntriesOf(out.path()), QStringList({"later.html", "renamed.html"}));
}

void EmptyPageFilesTest::namingAgainKeepsWhatIsMade() {
  QTemporaryDir out;
  {
    EmptyPageFiles files;
    const int folder = files.AddFolder(FileLocation(out.path()));
    files.Named(folder, "a.html");
    files.Named(folder, "b.html");
    files.WaitUntilCreated(folder, 1);
    OutputFiles::FillEmptyFile(FileLocation(out.path()), "b.html", "early");
    // The set renders again and names its pages anew: a file made before
    // is not made again (it would fail, the name being taken).
    files.NamedAgain(folder);
    files.Named(folder, "b.html");
    files.Named(folder, "c.html");
    files.WaitUntilCreated(folder, 1);
    files.Filled(folder, {1, 0});
  }
  QCOMPARE(EntriesOf(out.path()), QStringList({"b.html"}));
}

void EmptyPageFilesTest::aFileThatCannotBeMadeFailsItsPageAndThoseAfter() {
  QTemporaryDir out;
  // A file the build did not make, under a page's name.
  {
    QFile taken(out.filePath("taken.html"));
    QVERIFY(taken.open(QIODevice::WriteOnly));
    taken.write("not ours");
  }
  {
    EmptyPageFiles files;
    const int folder = files.AddFolder(FileLocation(out.path()));
    for (const char* name : {"first.html", "taken.html", "after.html"}) files.Named(folder, name);
    files.WaitUntilCreated(folder, 0);
    for (const qint64 index0 : {1, 2}) {
      try {
        files.WaitUntilCreated(folder, index0);
        QFAIL("a page after a file that could not be made waited for nothing");
      } catch (const OutputFileException& error) {
        QCOMPARE(error.File().name(), QString("taken.html"));
        QVERIFY(!error.Message().isEmpty());
      }
    }
  }
  // The file made is removed, the other one left as it was, and nothing is
  // made after the failure.
  QCOMPARE(EntriesOf(out.path()), QStringList({"taken.html"}));
  QFile taken(out.filePath("taken.html"));
  QVERIFY(taken.open(QIODevice::ReadOnly));
  QCOMPARE(taken.readAll(), QByteArray("not ours"));
}

// A folder held open creates its files in itself, by name, and fails as a
// create by path does, naming the file; one that could not be opened
// creates by path.
void EmptyPageFilesTest::aHeldFolderCreatesWhereItWasOpened() {
  QTemporaryDir out;
  QVERIFY(QDir(out.path()).mkdir("pages"));
  const OutputFiles::OpenFolder held(FileLocation(out.filePath("pages")));
  OutputFiles::CreateEmptyFile(held, QString::fromUtf8("Größe.html"));
  QCOMPARE(EntriesOf(out.filePath("pages")), QStringList({QString::fromUtf8("Größe.html")}));
  QCOMPARE(QFileInfo(out.filePath(QString::fromUtf8("pages/Größe.html"))).size(), 0);
  try {
    OutputFiles::CreateEmptyFile(held, QString::fromUtf8("Größe.html"));
    QFAIL("a name taken was created again");
  } catch (const OutputFileException& taken) {
    QCOMPARE(taken.File().path(), out.filePath(QString::fromUtf8("pages/Größe.html")));
  }

  const OutputFiles::OpenFolder missing(FileLocation(out.filePath("missing")));
  QVERIFY_THROWS_EXCEPTION(OutputFileException, OutputFiles::CreateEmptyFile(missing, "a.html"));
  QVERIFY(QDir(out.path()).mkdir("missing"));
  OutputFiles::CreateEmptyFile(missing, "a.html");
  QVERIFY(QFileInfo::exists(out.filePath("missing/a.html")));
}

ZOB_REGISTER_TEST(EmptyPageFilesTest)
#include "tst_EmptyPageFiles.moc"
