#include "support/TestRegistry.h"
#include "RescanFixture.h"
#include "SeededDatabase.h"
#include "database/DB_Routines.h"
#include "database/RescanStore.h"
#include "database/SourceSubFiles.h"
#include "database/kova_SQLiteDBInfo.h"
#include "database/zobDatabase.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "platform/sqlite/Transaction.h"
#include "support/FaultSweep.h"
#include "support/TestDatabase.h"
#include "support/sqlite/DatabaseInspection.h"
#include "support/sqlite/StatementFault.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using FaultSweep::Operation;
using FaultSweep::Preparation;
using Kind = StatementFault::Kind;

namespace {

// Where a sweep starts: the seeded database of SeededDatabase, or a source
// (id 1) that is empty or holds the Rescan project's version 1 with the item
// files of that scan and is attached to documentation set 1.
enum class Start { Seeded, EmptySource, Version1Stored };

std::unique_ptr<TestDatabase> emptySource() {
  auto database = std::make_unique<TestDatabase>();
  if (RescanFixture::addSource(database->db()) != 1) throw RuntimeException(QStringLiteral("source id"));
  return database;
}

// A routine that runs inside its caller's transaction, run in one.
Operation inATransaction(std::function<bool(zobDatabase&)> steps) {
  return [steps](zobDatabase& db) { return Transaction(db).Run([&] { return steps(db); }); };
}

// A rescan's change list against what source 1 holds, built afresh before
// every run: applying a list sets the ids of its items.
struct Rescan {
  std::unique_ptr<kova_XojoProjectProcessing::xojoProject> project;
  std::shared_ptr<zob_DB_SourceChanges> changes;
};

Preparation rescanOf(const std::shared_ptr<Rescan>& rescan, const QString& version) {
  return [rescan, version](zobDatabase& db) {
    rescan->project = RescanFixture::read(version);
    rescan->changes = db.BuildChangeList(1, rescan->project.get());
    if (!rescan->changes) throw RuntimeException(QStringLiteral("no change list"));
  };
}

// The save of an accepted change list: applied in one transaction.
Operation savingTheChanges(const std::shared_ptr<Rescan>& rescan) {
  return [rescan](zobDatabase& db) {
    Transaction save(db);
    return save.Run([&] { return save.Step("pdc", db.ProcessChanges(1, rescan->project.get(), rescan->changes.get())); });
  };
}

// The whole store of an accepted rescan: the changes, the scan details and
// the flags of set 1, which uses the source.
Operation storingTheRescan(const std::shared_ptr<Rescan>& rescan) {
  return [rescan](zobDatabase& db) {
    const RescanStore::ScanDetails details{QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)), 77};
    return RescanStore::Save(db, 1, rescan->project.get(), *rescan->changes, details).saved;
  };
}

}  // namespace

Q_DECLARE_METATYPE(Start)
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(Preparation)
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(zobDatabase::eCreationType)
Q_DECLARE_METATYPE(std::function<void(SeededDatabase&)>)

// Every operation that writes, with each of its statements in turn failing,
// raising or meeting a full disk: it reports the fault, leaves no transaction
// open and leaves every table as it was.
class FaultSweepTest : public QObject {
  Q_OBJECT

 private slots:
  void creatingADatabase_data();
  void creatingADatabase();
  void writingOperations_data();
  void writingOperations();
  void failedReadsRaiseWithSQLitesMessage_data();
  void failedReadsRaiseWithSQLitesMessage();
};

void FaultSweepTest::creatingADatabase_data() {
  QTest::addColumn<zobDatabase::eCreationType>("type");
  QTest::addColumn<Kind>("kind");
  QTest::newRow("new file, failed") << zobDatabase::CreateNewFile << Kind::Fail;
  QTest::newRow("new file, raised") << zobDatabase::CreateNewFile << Kind::Raise;
  QTest::newRow("memory only, failed") << zobDatabase::MemoryOnly << Kind::Fail;
  QTest::newRow("memory only, raised") << zobDatabase::MemoryOnly << Kind::Raise;
}

// A creation that does not complete raises and leaves no table behind, and
// its exception carries SQLite's message.
void FaultSweepTest::creatingADatabase() {
  QFETCH(zobDatabase::eCreationType, type);
  QFETCH(Kind, kind);
  QTemporaryDir folder;
  const qint64 runs = FaultSweep::SweepStatements(kind, [&](StatementFault& fault) {
    const FileLocation file(folder.filePath(QString("run%1.zobrin").arg(fault.N())));
    try {
      zobDatabase db(type, file);
      QVERIFY2(!fault.Fired(), qPrintable("created although this failed: " + fault.FailedStatement()));
      return;
    } catch (const zobDatabaseException& e) {
      QVERIFY(kind == Kind::Fail && fault.Fired());
      QCOMPARE(e.SpecificProblem(), zobDatabaseException::CreationFailed);
      QCOMPARE(e.Message(), StatementFault::Message());
    } catch (const ThreadEndException&) {
      QVERIFY(kind == Kind::Raise && fault.Fired());
    }
    if (type == zobDatabase::CreateNewFile)
      QCOMPARE(DatabaseInspection::schema(*DatabaseInspection::openPlain(file)), QList<DatabaseInspection::SchemaEntry>());
    else
      QVERIFY(!file.exists());
  });
  // BEGIN, the version table and its row, sixteen tables, COMMIT.
  QCOMPARE(runs, qint64(20));
}

void FaultSweepTest::writingOperations_data() {
  QTest::addColumn<Start>("start");
  QTest::addColumn<Preparation>("prepare");
  QTest::addColumn<Operation>("operation");
  QTest::addColumn<Kind>("kind");

  const auto add = [](const char* name, Start start, const Preparation& prepare, const Operation& operation) {
    QTest::addRow("%s, failed", name) << start << prepare << operation << Kind::Fail;
    QTest::addRow("%s, raised", name) << start << prepare << operation << Kind::Raise;
    QTest::addRow("%s, disk full", name) << start << prepare << operation << Kind::FillDisk;
  };
  const Start seeded = Start::Seeded;

  const auto firstScan = std::make_shared<Rescan>();
  add("storing a source", Start::EmptySource, rescanOf(firstScan, "v1"), savingTheChanges(firstScan));
  const auto rescan = std::make_shared<Rescan>();
  add("applying a change list", Start::Version1Stored, rescanOf(rescan, "v2"), savingTheChanges(rescan));
  const auto stored = std::make_shared<Rescan>();
  add("storing a rescan", Start::Version1Stored, rescanOf(stored, "v2"), storingTheRescan(stored));
  // With a cache of two pages the store's pages go to the file before its
  // commit, so a full disk meets a file already half written.
  const auto spilled = std::make_shared<Rescan>();
  const Preparation spilledScan = [spilled, scan = rescanOf(spilled, "v2")](zobDatabase& db) {
    scan(db);
    if (!db.SQLExecute(QStringLiteral("PRAGMA cache_size=2"))) throw RuntimeException(db.ErrorMessage());
  };
  QTest::addRow("storing a rescan, disk full, pages written early")
      << Start::Version1Stored << spilledScan << storingTheRescan(spilled) << Kind::FillDisk;

  add("element delete", seeded, {}, inATransaction([](zobDatabase& db) { return db.DeleteElement(1, 11); }));
  add("member delete", seeded, {}, inATransaction([](zobDatabase& db) { return db.DeleteSubElement(1, 11, 21); }));
  add("documentation set delete", seeded, {},
      [](zobDatabase& db) { return DB_Routines::DeleteDocSet(61, "Manual", &db); });
  add("source delete", seeded, {},
      [](zobDatabase& db) { return DB_Routines::DeleteSource(1, "One.xojo_project", &db); });
  add("filter delete", seeded, {},
      [](zobDatabase& db) { return DB_Routines::DeleteFilter(41, "Everything", &db); });
  add("contents removal", seeded, {}, inATransaction([](zobDatabase& db) {
        return DB_Routines::RemoveContentsFromSource(1, "One.xojo_project", &db);
      }));
  add("attachment delete", seeded, {},
      inATransaction([](zobDatabase& db) { return DB_Routines::DeleteDocSetSource(&db, 61, 1); }));
  add("selections delete", seeded, {},
      inATransaction([](zobDatabase& db) { return DB_Routines::DeleteDocSetSourceComponents(&db, 61, 1); }));
  add("reference delete", seeded, {},
      inATransaction([](zobDatabase& db) { return DB_Routines::DeleteOtherReferencedDocSet(&db, 61, 62); }));

  add("scan state cleared", seeded, {}, [](zobDatabase& db) { return DB_Routines::ClearLastUpdated(&db, 1); });
  add("scan details stored", seeded, {}, [](zobDatabase& db) {
    return DB_Routines::UpdateSourceUpdatedDetails(&db, 1, QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)), 77);
  });
  const auto unchanged = std::make_shared<Rescan>();
  add("storing a scan without changes", Start::Version1Stored, rescanOf(unchanged, "v1"), [unchanged](zobDatabase& db) {
    return SourceSubFiles::StoreUnchangedScan(&db, 1, unchanged->project->ReadItemFiles(),
                                              QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)), 77);
  });
  add("needs-export flag", seeded, {}, [](zobDatabase& db) { return DB_Routines::SetDocSetNeedsExport(&db, 61, true); });
  // The queries that decide which sets the flags go to.
  const auto statusScan = std::make_shared<Rescan>();
  add("status updates", Start::Version1Stored, rescanOf(statusScan, "v2"), [statusScan](zobDatabase& db) {
    return !statusScan->changes->GetDocSetStatusUpdates(&db, 1).empty();
  });
}

void FaultSweepTest::writingOperations() {
  QFETCH(Start, start);
  QFETCH(Preparation, prepare);
  QFETCH(Operation, operation);
  QFETCH(Kind, kind);

  std::unique_ptr<SeededDatabase> seeded;
  std::unique_ptr<TestDatabase> own;
  TestDatabase* database = nullptr;
  if (start == Start::Seeded) {
    seeded = std::make_unique<SeededDatabase>();
    database = &seeded->testDatabase();
  } else {
    own = emptySource();
    database = own.get();
    if (start == Start::Version1Stored) {
      const auto version1 = RescanFixture::read("v1");
      RescanFixture::store(own->db(), 1, *version1);
      QVERIFY(SourceSubFiles::Replace(&own->db(), 1, version1->ReadItemFiles()));
      QVERIFY(own->db().ExecuteAll({"INSERT INTO docSets (id, name) VALUES (1, 'Set')",
                                    "INSERT INTO docSetSources (docSetID, sourceID) VALUES (1, 1)"}));
    }
  }
  const qint64 runs = FaultSweep::SweepOperation(*database, kind, operation, prepare);
  QVERIFY(runs > 0);
}

void FaultSweepTest::failedReadsRaiseWithSQLitesMessage_data() {
  using Read = std::function<void(SeededDatabase&)>;
  QTest::addColumn<Read>("read");
  QTest::newRow("opening a file") << Read([](SeededDatabase& db) { db.reopen(); });
  QTest::newRow("table structure") << Read([](SeededDatabase& db) { kova_SQLiteDBInfo structure(db.db()); });
  QTest::newRow("change list") << Read([](SeededDatabase& db) { db->BuildChangeList(1, RescanFixture::read("v1").get()); });
  QTest::newRow("source count") << Read([](SeededDatabase& db) { DB_Routines::CountSourcesForDocSet(&db.db(), 61); });
  QTest::newRow("names of sets") << Read([](SeededDatabase& db) { DB_Routines::DocSetNamesWithSource(&db.db(), 1); });
  QTest::newRow("info-module pages") << Read([](SeededDatabase& db) { DB_Routines::LoadInfoModuleDocs(&db.db(), 1); });
}

// The first statement of each read fails: whatever the error's kind, its
// message is what SQLite said.
void FaultSweepTest::failedReadsRaiseWithSQLitesMessage() {
  using Read = std::function<void(SeededDatabase&)>;
  QFETCH(Read, read);
  SeededDatabase db;
  StatementFault fault(1);
  fault.Attach(db.db());
  QString message = QStringLiteral("<nothing raised>");
  try {
    read(db);
  } catch (const RuntimeException& e) {
    message = e.Message();
  }
  QVERIFY(fault.Fired());
  QCOMPARE(message, StatementFault::Message());
}

ZOB_REGISTER_TEST(FaultSweepTest)

#include "tst_FaultSweep.moc"
