#include "support/TestRegistry.h"

#include "../../tools/projectdump/ProjectDump.h"
#include "database/RescanFixture.h"
#include "database/StoredSourceRows.h"
#include "database/zobDatabase.h"
#include "database/zobDatabaseException.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "platform/KillableThread.h"
#include "platform/RuntimeException.h"
#include "platform/ThreadBudget.h"
#include "support/sqlite/DatabaseInspection.h"

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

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
  void storedMembersReadInSlicesAsInOne_data();
  void storedMembersReadInSlicesAsInOne();
  void aSliceNotReadBesideIsReadOnTheConnection();
  void aKillDuringASlicedReadLetsEveryConnectionGo();
};

namespace {

const int kThreadCounts[] = {2, 3, 8};

// Everything a read leaves, or the failure that ended it, followed by the
// rows a first store of it writes.
QStringList readingOf(const RescanFixture::Project& fixture, int threads) {
  ThreadBudget::SetThreadsForTesting(threads);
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
  ThreadBudget::SetThreadsForTesting(threads);
  KillAtYieldPointForTesting(kFar);
  ReadingThread thread(fixture);
  thread.start();
  thread.wait();
  const qint64 passed = kFar - YieldPointsBeforeKillForTesting();
  KillAtYieldPointForTesting(0);
  return passed;
}

const QString kRefusedMethod = QStringLiteral("Public Sub Refused()");

// A database holding the first version of the rescan fixture as a first scan
// stores it, with the given statements run after.
struct StoredV1 {
  explicit StoredV1(const QStringList& damage = {})
      : db(zobDatabase::CreateNewFile, FileLocation(folder.filePath("v1.zobrin"))) {
    sourceID = RescanFixture::addSource(db);
    RescanFixture::store(db, sourceID, *RescanFixture::read(QStringLiteral("v1")));
    for (const QString& sql : damage)
      if (!db.SQLExecute(sql)) throw RuntimeException(db.ErrorMessage());
  }
  QTemporaryDir folder;
  zobDatabase db;
  qint64 sourceID = 0;
};

// Every cell of the stored member rows, row by row in their order, typed.
QStringList memberCells(SQLiteDatabase& db, qint64 sourceID) {
  const StoredSourceRows stored = StoredSourceRows::ForSource(db, sourceID);
  RowSet& rows = *stored.MemberRows();
  QStringList cells;
  for (rows.MoveFirst(); !rows.AtEnd(); rows.MoveNext()) {
    QStringList row;
    for (const QString& column : rows.ColumnNames()) {
      const QVariant value = rows.Value(column);
      row.append(column + u'=' + QString::fromLatin1(value.typeName()) + u':' + value.toString());
    }
    cells.append(row.join(u' '));
  }
  return cells;
}

// The change list of the second version against the stored rows, or what
// kept it from being made.
QStringList changesAgainstV2(zobDatabase& db, qint64 sourceID) {
  const auto project = RescanFixture::read(QStringLiteral("v2"));
  try {
    return RescanFixture::describe(*db.BuildChangeList(sourceID, project.get()));
  } catch (const RuntimeException& failure) {
    return {QStringLiteral("Raised: ") + failure.Message()};
  }
}

// A worker that makes the change list of the second version.
class ComparingThread : public KillableThread {
 public:
  ComparingThread(zobDatabase& db, qint64 sourceID) : db(db), sourceID(sourceID) {}

 protected:
  void Work() override { changesAgainstV2(db, sourceID); }

 private:
  zobDatabase& db;
  const qint64 sourceID;
};

}  // namespace

void ParallelReadingTest::cleanup() {
  ThreadBudget::SetThreadsForTesting(0);
  SQLiteDatabase::SetConnectionOpenedHookForTesting({});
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
    ThreadBudget::SetThreadsForTesting(4);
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

void ParallelReadingTest::storedMembersReadInSlicesAsInOne_data() {
  QTest::addColumn<QStringList>("damage");
  QTest::newRow("as stored") << QStringList();
  // Member rows no element row owns, whose element ids lie below, between
  // and above the elements' or are no number at all: each must be read once,
  // in its place, so the change list fails on the same row.
  const QString orphan = QStringLiteral(
      "INSERT INTO subElements (sourceID, elementID, type, name) VALUES (1, %1, 4, 'Orphan%2')");
  QTest::newRow("members of no element")
      << QStringList{orphan.arg("NULL").arg(1), orphan.arg("-5").arg(2), orphan.arg("999999").arg(3),
                     orphan.arg("'text'").arg(4), orphan.arg("x'00'").arg(5), orphan.arg("2.5").arg(6)};
  QTest::newRow("an element without members")
      << QStringList{"DELETE FROM subElements WHERE elementID=(SELECT MIN(elementID) FROM subElements)"};
}

// However many slices the stored member rows are read in, the rows, their
// order and the change list made from them are those of one read.
void ParallelReadingTest::storedMembersReadInSlicesAsInOne() {
  QFETCH(QStringList, damage);
  StoredV1 stored(damage);
  QVERIFY(stored.db.ReadableBeside());
  ThreadBudget::SetThreadsForTesting(1);
  const QStringList cells = memberCells(stored.db, stored.sourceID);
  const QStringList changes = changesAgainstV2(stored.db, stored.sourceID);
  QVERIFY(cells.size() > 10);
  QVERIFY(!changes.isEmpty());
  for (const int slices : {2, 3, 8, 1000}) {
    ThreadBudget::SetThreadsForTesting(slices);
    QCOMPARE(memberCells(stored.db, stored.sourceID), cells);
    QCOMPARE(changesAgainstV2(stored.db, stored.sourceID), changes);
  }
}

// A slice that cannot be read on a connection of its own is read on the
// database's own: the read is the one read's, and only that connection's
// failure fails it.
void ParallelReadingTest::aSliceNotReadBesideIsReadOnTheConnection() {
  StoredV1 stored;
  ThreadBudget::SetThreadsForTesting(1);
  const QStringList cells = memberCells(stored.db, stored.sourceID);
  ThreadBudget::SetThreadsForTesting(3);
  // Only the slices' connections open from here on.
  SQLiteDatabase::SetConnectionOpenedHookForTesting([](SQLiteDatabase& connection) {
    sqlite3_set_authorizer(
        connection.RawConnection()->getHandle(),
        [](void*, int action, const char*, const char*, const char*, const char*) {
          return action == SQLITE_READ ? SQLITE_DENY : SQLITE_OK;
        },
        nullptr);
  });
  QCOMPARE(memberCells(stored.db, stored.sourceID), cells);
  SQLiteDatabase::SetConnectionOpenedHookForTesting({});

  // The file renamed while open, and another database put in its place: the
  // slices read the file the connection has open, not the one its path names.
  const QString path = stored.db.DatabaseFile().nativePath();
  QVERIFY(QFile::rename(path, stored.folder.filePath("renamed.zobrin")));
  { zobDatabase other(zobDatabase::CreateNewFile, FileLocation(path)); }
  QCOMPARE(memberCells(stored.db, stored.sourceID), cells);
  QVERIFY(QFile::remove(path));
  QCOMPARE(memberCells(stored.db, stored.sourceID), cells);
}

// A kill at any yield point of a change list read in slices ends it as a
// kill, and no slice's connection keeps the file locked after: a write
// commits at once.
void ParallelReadingTest::aKillDuringASlicedReadLetsEveryConnectionGo() {
  StoredV1 stored;
  ThreadBudget::SetThreadsForTesting(4);
  constexpr qint64 kFar = 1000000000;
  KillAtYieldPointForTesting(kFar);
  {
    ComparingThread whole(stored.db, stored.sourceID);
    whole.start();
    QVERIFY(whole.wait(60000));
  }
  const qint64 total = kFar - YieldPointsBeforeKillForTesting();
  QVERIFY(total > 20);
  for (qint64 n = 1; n <= total; n += std::max<qint64>(1, total / 20)) {
    KillAtYieldPointForTesting(n);
    ComparingThread thread(stored.db, stored.sourceID);
    thread.start();
    QVERIFY(thread.wait(60000));
    QVERIFY2(thread.EndedByKill(), qPrintable(QString::number(n)));
    QVERIFY2(stored.db.SQLExecute("UPDATE sources SET name=name"), qPrintable(stored.db.ErrorMessage()));
  }
}

ZOB_REGISTER_TEST(ParallelReadingTest)
#include "tst_ParallelReading.moc"
