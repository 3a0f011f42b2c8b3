#include "support/TestRegistry.h"
#include "RescanFixture.h"
#include "database/RescanStore.h"
#include "database/zobDatabase.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "platform/sqlite/Transaction.h"
#include "support/TestDatabase.h"
#include "support/sqlite/DatabaseInspection.h"

#include <QtTest>
#include <sqlite3.h>

using namespace RescanFixture;

namespace {

const RescanStore::ScanDetails kDetails{QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)), 77};

const QString kNeedsExport = QStringLiteral("UPDATE docSets SET needsExport=1 WHERE id=1");
const QString kUnacknowledged =
    QStringLiteral("UPDATE docSetSources SET hasUnacknowledgedChanges=1 WHERE docSetID=1 AND sourceID=1");

// Source 1 holds the Rescan project's version 1 and is used by set 1; the
// change list to version 2 adds, changes and removes, so both flags rise.
class StoredVersion1 {
 public:
  StoredVersion1() : source(addSource(database.db())), project(read("v2")) {
    store(database.db(), source, *read("v1"));
    if (!database->ExecuteAll({"INSERT INTO docSets (id, name) VALUES (1, 'Set')",
                               "INSERT INTO docSetSources (docSetID, sourceID) VALUES (1, 1)"}))
      throw RuntimeException(QStringLiteral("no set"));
    changes = database->BuildChangeList(source, project.get());
  }

  RescanStore::Outcome save(const std::optional<RescanStore::ScanDetails>& details,
                            std::optional<qint64> versionAtScan = std::nullopt) {
    return RescanStore::Save(database.db(), source, project.get(), *changes, details, versionAtScan);
  }

  QString text(const QString& sql) {
    RowSetRef rows = database->SQLSelect(sql);
    return rows && !rows->AtEnd() ? rows->TextColumn(rows->ColumnNames().first()) : QStringLiteral("<none>");
  }
  // The three parts of the store, as they are.
  QString contents() { return text("SELECT count(*) AS n FROM elements WHERE name='Canvas'"); }
  QString flags() {
    return text("SELECT needsExport || '|' || hasUnacknowledgedChanges AS f FROM docSets, docSetSources");
  }
  QString details() { return text("SELECT ifnull(modification, '-') || '|' || ifnull(size, '-') AS d FROM sources"); }

  TestDatabase database;
  qint64 source;
  std::unique_ptr<kova_XojoProjectProcessing::xojoProject> project;
  std::shared_ptr<zob_DB_SourceChanges> changes;
};

}  // namespace

class RescanStoreTest : public QObject {
  Q_OBJECT

 private slots:
  void allThreeInOneTransaction();
  void noScanDetailsWithoutTheManifest();
  void aFailedPartKeepsAllThreeOld_data();
  void aFailedPartKeepsAllThreeOld();
  void nothingIsStoredOverAnotherProgramsCommit_data();
  void nothingIsStoredOverAnotherProgramsCommit();
};

// The scan details and both flags are written after the changes and before
// the one commit, so a kill after the commit cannot part them.
void RescanStoreTest::allThreeInOneTransaction() {
  StoredVersion1 f;
  QStringList statements;
  f.database->SetStatementHookForTesting([&](qint64, const QString& sql) {
    statements << sql;
    return SQLITE_OK;
  });
  const RescanStore::Outcome outcome = f.save(kDetails);
  f.database->SetStatementHookForTesting({});
  QVERIFY(outcome.saved);
  QVERIFY(outcome.scanDetailsStored);
  QCOMPARE(outcome.failedStep, QString());
  QCOMPARE(outcome.updates.size(), size_t(1));
  QVERIFY(outcome.updates.at(1).NeedsExport() && outcome.updates.at(1).HasUnacknowledgedDocSetSourceChanges());

  QCOMPARE(statements.first(), QString("BEGIN IMMEDIATE"));
  QCOMPARE(statements.last(), QString("COMMIT"));
  QCOMPARE(statements.count("COMMIT"), 1);
  const qsizetype details = statements.indexOf(QRegularExpression("^UPDATE sources SET modification=.*"));
  QVERIFY(details > 0);
  // The flags come last, the set's first, once the status query has read the new rows.
  QCOMPARE(statements.mid(statements.size() - 3, 2), QStringList({kNeedsExport, kUnacknowledged}));

  f.database.reopen();  // what was committed
  QCOMPARE(f.contents(), QString("1"));
  QCOMPARE(f.flags(), QString("1|1"));
  QCOMPARE(f.details(), QString("2024-01-02 03:04:05|77"));
}

void RescanStoreTest::noScanDetailsWithoutTheManifest() {
  StoredVersion1 f;
  const RescanStore::Outcome outcome = f.save(std::nullopt);
  QVERIFY(outcome.saved);
  QVERIFY(!outcome.scanDetailsStored);
  QCOMPARE(f.contents(), QString("1"));
  QCOMPARE(f.flags(), QString("1|1"));
  QCOMPARE(f.details(), QString("-|-"));
}

void RescanStoreTest::aFailedPartKeepsAllThreeOld_data() {
  QTest::addColumn<QString>("failing");
  QTest::addColumn<QString>("step");
  QTest::newRow("the changes") << "INSERT INTO \"elements\"" << "pdc";
  QTest::newRow("the scan details") << "UPDATE sources SET modification" << "pdc";
  QTest::newRow("the status query") << "SELECT id, docSetID from docSetSources" << "pdc";
  QTest::newRow("the rebuild flag") << kNeedsExport << "pdc";
  QTest::newRow("the unreviewed flag") << kUnacknowledged << "pdc";
  QTest::newRow("the commit") << "COMMIT" << Transaction::kCommitStep;
}

// Whichever part fails, the changes, the flags and the scan details all stay
// as they were, the outcome names the step and reports nothing stored.
void RescanStoreTest::aFailedPartKeepsAllThreeOld() {
  QFETCH(QString, failing);
  QFETCH(QString, step);
  StoredVersion1 f;
  const QStringList before = DatabaseInspection::dump(f.database.db());
  bool failed = false;
  f.database->SetStatementHookForTesting([&](qint64, const QString& sql) {
    if (failed || !sql.startsWith(failing)) return SQLITE_OK;
    failed = true;
    return SQLITE_IOERR;
  });
  const RescanStore::Outcome outcome = f.save(kDetails);
  f.database->SetStatementHookForTesting({});
  QVERIFY(failed);
  QVERIFY(!outcome.saved);
  QCOMPARE(outcome.failedStep, step);
  QVERIFY(!outcome.scanDetailsStored);
  QVERIFY(outcome.updates.empty());
  QVERIFY(!DatabaseInspection::transactionOpen(f.database.db()));
  f.database.reopen();
  QCOMPARE(DatabaseInspection::dump(f.database.db()), before);
  QCOMPARE(f.flags(), QString("0|0"));
}

void RescanStoreTest::nothingIsStoredOverAnotherProgramsCommit_data() {
  QTest::addColumn<bool>("otherCommits");
  QTest::addColumn<bool>("ownCommit");  // the store's own connection writes meanwhile
  QTest::newRow("nobody wrote") << false << false;
  QTest::newRow("its own connection wrote") << false << true;
  QTest::newRow("another program wrote") << true << false;
}

// A change list is made against the rows as the scan read them; when
// another program (the application beside a command line, or the other
// way round) committed before the store, the list no longer fits them and
// nothing of it is stored. The store's own commits do not count.
void RescanStoreTest::nothingIsStoredOverAnotherProgramsCommit() {
  QFETCH(bool, otherCommits);
  QFETCH(bool, ownCommit);
  StoredVersion1 f;
  const qint64 versionAtScan = RescanStore::DataVersion(f.database.db());
  QVERIFY(versionAtScan >= 0);
  if (ownCommit) QVERIFY(f.database->SQLExecute("UPDATE docSets SET name='Renamed' WHERE id=1"));
  if (otherCommits) {
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open(f.database.file().nativePath().toUtf8().constData(), &other), SQLITE_OK);
    QCOMPARE(sqlite3_exec(other, "UPDATE docSets SET name='Elsewhere' WHERE id=1", nullptr, nullptr, nullptr),
             SQLITE_OK);
    sqlite3_close(other);
  }
  const QString contentsBefore = f.contents();
  const RescanStore::Outcome outcome = f.save(kDetails, versionAtScan);
  QCOMPARE(outcome.changedMeanwhile, otherCommits);
  QCOMPARE(outcome.saved, !otherCommits);
  if (otherCommits) {
    QCOMPARE(f.contents(), contentsBefore);
    QVERIFY(f.details() != QStringLiteral("2024-01-02 03:04:05|77"));
  } else {
    QVERIFY(f.contents() != contentsBefore);
  }
}

ZOB_REGISTER_TEST(RescanStoreTest)

#include "tst_RescanStore.moc"
