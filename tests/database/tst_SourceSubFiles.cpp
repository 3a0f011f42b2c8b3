#include "support/TestRegistry.h"
#include "RescanFixture.h"
#include "database/RescanStore.h"
#include "database/SourceSubFiles.h"
#include "database/zobDatabase.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "platform/SavedLocation.h"
#include "support/TestDatabase.h"
#include "support/sqlite/DatabaseInspection.h"

#include <QtTest>
#include <sqlite3.h>

using namespace RescanFixture;

namespace {

const QStringList kVersion1 = {"Shapes/Shape.xojo_code", "Drawable.xojo_code", "Util.xojo_code",
                               "Helper.xojo_code",       "MainWindow.xojo_window", "zob_Info.xojo_code"};
const QStringList kVersion2 = {"Shapes/Shape.xojo_code", "Util.xojo_code",     "Helper.xojo_code",
                               "MainWindow.xojo_window", "Canvas.xojo_code", "zob_Info.xojo_code"};
const QDateTime kManifestDate(QDate(2024, 1, 2), QTime(3, 4, 5));

QString SqlDate(const QDateTime& moment) { return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// Source 1 (and a second source whose rows no store of source 1 may touch),
// with a version of the Rescan project kept on disk while the test runs.
class TwoSources {
 public:
  TwoSources() : source(addSource(database.db())), other(addSource(database.db())) {
    if (!SourceSubFiles::Replace(&database.db(), other, {ItemFile{"Other.xojo_code", "/elsewhere/Other.xojo_code", {},
                                                                   SqlDate(kManifestDate), 9}}))
      throw RuntimeException(QStringLiteral("no rows for the other source"));
  }

  // The scan of a version stored as an accepted rescan stores it.
  RescanStore::Outcome storeRescan(const Project& version) {
    const auto project = version.read();
    const auto changes = database->BuildChangeList(source, project.get());
    return RescanStore::Save(database.db(), source, project.get(), *changes,
                             RescanStore::ScanDetails{kManifestDate, 77});
  }
  bool storeUnchangedScan(const Project& version) {
    return SourceSubFiles::StoreUnchangedScan(&database.db(), source, version.read()->ReadItemFiles(), kManifestDate, 77);
  }

  QString Text(const QString& sql) {
    RowSetRef rows = database->SQLSelect(sql);
    return rows && !rows->AtEnd() ? rows->TextColumn(rows->ColumnNames().first()) : QStringLiteral("<none>");
  }
  QStringList names(qint64 id) {
    QStringList names;
    for (const ItemFile& file : SourceSubFiles::Load(&database.db(), id)) names << file.name;
    return names;
  }

  TestDatabase database;
  qint64 source;
  qint64 other;
};

}  // namespace

// The item files a stored scan records for the source status: what each
// row holds, that every store replaces the source's rows and only them,
// and that a store that does not finish leaves the rows it found.
class SourceSubFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void aStoredScanRecordsTheFilesItRead() {
    TwoSources f;
    const Project version1("v1");
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    QVERIFY(f.storeRescan(version1).saved);

    RowSetRef rows = f.database->SQLSelect(
        "SELECT name, saveinfo, path, modification, size, lastUpdated FROM sourceSubFiles WHERE sourceID=1 ORDER BY id");
    QVERIFY(rows);
    QStringList names;
    for (; !rows->AtEnd(); rows->MoveNext()) {
      const QString path = rows->TextColumn("path");
      const QFileInfo file(path);
      QVERIFY2(file.isFile(), qPrintable(path));
      names << rows->TextColumn("name");
      QVERIFY(path.endsWith(u'/' + names.last()));
      QCOMPARE(rows->TextColumn("modification"), SqlDate(file.lastModified()));
      QCOMPARE(rows->Int64Column("size"), file.size());
      QCOMPARE(SavedLocation::FromBase64(rows->TextColumn("saveinfo")).Resolve(), path);
      const QDateTime stored = QDateTime::fromString(rows->TextColumn("lastUpdated"), "yyyy-MM-dd HH:mm:ss");
      QVERIFY(stored >= before.addMSecs(-before.time().msec()) && stored <= QDateTime::currentDateTime());
    }
    QCOMPARE(names, kVersion1);
    // Read back as the status check reads them.
    const ItemFiles loaded = SourceSubFiles::Load(&f.database.db(), 1);
    QCOMPARE(f.names(1), kVersion1);
    for (const ItemFile& file : loaded) {
      QCOMPARE(file.modification, SqlDate(QFileInfo(file.path).lastModified()));
      QCOMPARE(file.size, QFileInfo(file.path).size());
    }
  }

  // Whichever store comes next, the source's rows are the files that scan
  // read, no more, and the other source keeps its own.
  void everyStoredScanReplacesTheRows() {
    TwoSources f;
    QVERIFY(f.storeRescan(Project("v1")).saved);
    QVERIFY(f.storeRescan(Project("v2")).saved);
    QCOMPARE(f.names(1), kVersion2);
    QVERIFY(f.storeUnchangedScan(Project("v1")));
    QCOMPARE(f.names(1), kVersion1);
    QCOMPARE(f.Text("SELECT modification || '|' || size FROM sources WHERE id=1"), QString("2024-01-02 03:04:05|77"));
    QCOMPARE(f.names(2), QStringList{"Other.xojo_code"});
  }

  void aStoreThatFailsKeepsTheEarlierRows_data() {
    QTest::addColumn<bool>("rescan");
    QTest::addColumn<QString>("failing");
    for (const bool rescan : {true, false}) {
      const char* store = rescan ? "rescan" : "unchanged scan";
      QTest::addRow("%s: clearing the old rows", store) << rescan << "DELETE FROM sourceSubFiles";
      QTest::addRow("%s: a new row", store) << rescan << "INSERT INTO sourceSubFiles";
      QTest::addRow("%s: the scan details", store) << rescan << "UPDATE sources SET modification";
      QTest::addRow("%s: the commit", store) << rescan << "COMMIT";
    }
  }

  // Rows, scan details and contents stay together: a store that fails at
  // any statement leaves every table as it was.
  void aStoreThatFailsKeepsTheEarlierRows() {
    QFETCH(bool, rescan);
    QFETCH(QString, failing);
    TwoSources f;
    QVERIFY(f.storeRescan(Project("v1")).saved);
    const QStringList before = DatabaseInspection::dump(f.database.db());
    bool failed = false;
    f.database->SetStatementHookForTesting([&](qint64, const QString& sql) {
      if (failed || !sql.startsWith(failing)) return SQLITE_OK;
      failed = true;
      return SQLITE_IOERR;
    });
    const Project version2("v2");
    const bool stored = rescan ? f.storeRescan(version2).saved : f.storeUnchangedScan(version2);
    f.database->SetStatementHookForTesting({});
    QVERIFY(failed);
    QVERIFY(!stored);
    QVERIFY(!DatabaseInspection::transactionOpen(f.database.db()));
    f.database.reopen();
    QCOMPARE(DatabaseInspection::dump(f.database.db()), before);
    QCOMPARE(f.names(1), kVersion1);
  }
};

ZOB_REGISTER_TEST(SourceSubFilesTest)

#include "tst_SourceSubFiles.moc"
