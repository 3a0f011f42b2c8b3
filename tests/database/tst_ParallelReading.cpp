#include "support/TestRegistry.h"

#include "../../tools/projectdump/ProjectDump.h"
#include "database/RescanFixture.h"
#include "database/zobDatabase.h"
#include "platform/KillableThread.h"
#include "platform/RuntimeException.h"
#include "support/sqlite/DatabaseInspection.h"

#include <QTemporaryDir>
#include <QtTest>

using kova_XojoProjectProcessing::xojoProject;

// A project read with its item files on several threads must give what the
// read on one gives: the same elements and members in the same order, the
// same problems, file records and stored rows, and, for a file that does not
// read, the same failure (the first in manifest order). The fixtures are
// small, so the thread count is forced.
class ParallelReadingTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup();

  void severalThreadsReadAsOne_data();
  void severalThreadsReadAsOne();
  void yieldPointsDoNotDependOnThreads_data();
  void yieldPointsDoNotDependOnThreads();
};

namespace {

const int kThreadCounts[] = {2, 3, 8};

// Everything a read leaves, or the failure that ended it, followed by the
// rows a first store of it writes.
QStringList readingOf(const RescanFixture::Project& fixture, int threads) {
  xojoProject::SetReadThreadsForTesting(threads);
  std::unique_ptr<xojoProject> project;
  try {
    project = fixture.read();
  } catch (const RuntimeException& failure) {
    return {QStringLiteral("Raised: ") + failure.Message()};
  }
  QStringList lines = DumpProject(*project);
  lines.append(QStringLiteral("Errors: ") + project->ProcessingErrors(QStringLiteral(" | ")));
  for (const ItemFile& file : project->ReadItemFiles())
    lines.append(QStringLiteral("File: %1 %2 %3 %4 %5")
                     .arg(file.name, file.path, file.saveInfo, file.modification, QString::number(file.size)));

  QTemporaryDir folder;
  zobDatabase db(zobDatabase::CreateNewFile, FileLocation(folder.filePath("read.zobrin")));
  const qint64 sourceID = RescanFixture::addSource(db);
  RescanFixture::store(db, sourceID, *project);
  lines += DatabaseInspection::dump(db);
  return lines;
}

std::unique_ptr<RescanFixture::Project> fixtureFor(const QString& name, const RescanFixture::Edits& edits) {
  if (name == u"v1" || name == u"v2") return std::make_unique<RescanFixture::Project>(name, edits);
  return RescanFixture::Project::OfFixture(name, edits);
}

// A worker that reads one project, so that the read passes a worker's yield
// points.
class ReadingThread : public KillableThread {
 public:
  explicit ReadingThread(const RescanFixture::Project& fixture) : fixture(fixture) {}
  bool failed = false;

 protected:
  void Work() override {
    try {
      fixture.read();
    } catch (const RuntimeException&) {
      failed = true;
    }
  }

 private:
  const RescanFixture::Project& fixture;
};

// The yield points a whole read on a worker passes.
qint64 yieldPointsOfRead(const RescanFixture::Project& fixture, int threads) {
  constexpr qint64 kFar = 1000000000;
  xojoProject::SetReadThreadsForTesting(threads);
  KillAtYieldPointForTesting(kFar);
  ReadingThread thread(fixture);
  thread.start();
  thread.wait();
  const qint64 passed = kFar - YieldPointsBeforeKillForTesting();
  KillAtYieldPointForTesting(0);
  return passed;
}

const QString kRefusedMethod = QStringLiteral("Public Sub Refused()");

}  // namespace

void ParallelReadingTest::cleanup() {
  xojoProject::SetReadThreadsForTesting(0);
  KillAtYieldPointForTesting(0);
}

void ParallelReadingTest::severalThreadsReadAsOne_data() {
  QTest::addColumn<QString>("fixture");
  QTest::addColumn<RescanFixture::Edits>("edits");
  for (const char* name : {"AttributedHeaders", "AwkwardNames", "CurrentIDEProject", "DeclarationForms",
                           "DescribedProject", "DocumentedProject", "HostileTexts", "NestedModules", "NotesProject",
                           "SampleProject", "ShapeLibrary", "TemplateProject", "TwinMembers", "v1", "v2"})
    QTest::newRow(name) << QString::fromLatin1(name) << RescanFixture::Edits();
  // Files that cannot be found or hold no element leave problems between
  // the elements of the files that read.
  QTest::newRow("missing and empty item files")
      << "v2"
      << RescanFixture::Edits{{"Rescan.xojo_project", "Shapes/Shape.xojo_code", "Shapes/Gone.xojo_code"},
                              {"Canvas.xojo_code", "#tag Class", "#tag Nothing"}};
  // A refused block ends the read; with two, the first in manifest order is
  // the one raised, whichever thread met it first.
  QTest::newRow("one broken item file")
      << "v1" << RescanFixture::Edits{{"Helper.xojo_code", "Sub Help()", kRefusedMethod}};
  QTest::newRow("two broken item files")
      << "v1"
      << RescanFixture::Edits{{"Helper.xojo_code", "Sub Help()", kRefusedMethod},
                              {"Shapes/Shape.xojo_code", "Sub Draw()", kRefusedMethod}};
}

void ParallelReadingTest::severalThreadsReadAsOne() {
  QFETCH(QString, fixture);
  QFETCH(RescanFixture::Edits, edits);
  const auto project = fixtureFor(fixture, edits);
  const QStringList one = readingOf(*project, 1);
  QVERIFY(one.size() > 1 || one.value(0).startsWith(u"Raised: "));
  for (const int threads : kThreadCounts) QCOMPARE(readingOf(*project, threads), one);
}

void ParallelReadingTest::yieldPointsDoNotDependOnThreads_data() {
  QTest::addColumn<RescanFixture::Edits>("edits");
  QTest::addColumn<bool>("fails");
  QTest::newRow("reads") << RescanFixture::Edits() << false;
  QTest::newRow("broken item file") << RescanFixture::Edits{{"Helper.xojo_code", "Sub Help()", kRefusedMethod}}
                                    << true;
}

// The kill sweeps count on a fixed number of yield points however the
// threads ran; and a kill at any of them ends the read as a kill.
void ParallelReadingTest::yieldPointsDoNotDependOnThreads() {
  QFETCH(RescanFixture::Edits, edits);
  QFETCH(bool, fails);
  const RescanFixture::Project project(QStringLiteral("v1"), edits);
  QVERIFY(yieldPointsOfRead(project, 1) > 0);
  const qint64 total = yieldPointsOfRead(project, 2);
  QVERIFY(total > 0);
  for (const int threads : kThreadCounts)
    for (int again = 0; again < 3; ++again) QCOMPARE(yieldPointsOfRead(project, threads), total);

  for (qint64 n = 1; n <= total; n += std::max<qint64>(1, total / 40)) {
    xojoProject::SetReadThreadsForTesting(4);
    KillAtYieldPointForTesting(n);
    ReadingThread thread(project);
    thread.start();
    QVERIFY(thread.wait(60000));
    QVERIFY2(thread.EndedByKill(), qPrintable(QString::number(n)));
    QVERIFY(!thread.failed);
  }
  ReadingThread whole(project);
  whole.start();
  QVERIFY(whole.wait(60000));
  QCOMPARE(whole.failed, fails);
}

ZOB_REGISTER_TEST(ParallelReadingTest)
#include "tst_ParallelReading.moc"
