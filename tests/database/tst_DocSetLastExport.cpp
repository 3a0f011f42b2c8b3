// The folder a documentation set was last built into: which folder is
// offered from what the docSets row keeps, and marking a set built, only
// over the contents its build read.

#include "database/ConnectionState.h"
#include "database/DB_Routines.h"
#include "database/DocSetContentsStamp.h"
#include "database/DocSetLastExport.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"
#include "support/sqlite/DatabaseInspection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <thread>

namespace {

qint64 AddDocSet(zobDatabase& db) {
  if (!db.ExecuteWith("INSERT INTO docSets (name, needsExport) VALUES ('Manual', 1)", {})) return 0;
  return db.LastRowID();
}

QVariant Column(zobDatabase& db, qint64 docSetID, const QString& column) {
  RowSetRef row = db.SelectWith("SELECT " + column + " FROM docSets WHERE id=?", {docSetID});
  return row && !row->AtEnd() ? row->Value(column) : QVariant();
}

// A set that takes one source, as a build reads it now.
DocSetContentsStamp SetWithASource(zobDatabase& db, qint64& docSetID) {
  docSetID = AddDocSet(db);
  if (!db.SQLExecute("INSERT INTO sources (id, name) VALUES (1, 'One.xojo_project')") ||
      !db.ExecuteWith("INSERT INTO docSetSources (docSetID, sourceID) VALUES (?, 1)", {docSetID}))
    qFatal("cannot seed the set");
  return DocSetContentsStamp::Read(db, docSetID).value();
}

// Neither half of the mark is there.
void VerifyNotMarked(zobDatabase& db, qint64 docSetID) {
  QCOMPARE(Column(db, docSetID, "needsExport").toInt(), 1);
  QVERIFY(Column(db, docSetID, "lastExportPath").isNull());
  QVERIFY(Column(db, docSetID, "lastExportSaveInfo").isNull());
  QVERIFY(!db.InTransaction());
}

}  // namespace

class DocSetLastExportTest : public QObject {
  Q_OBJECT

 private slots:
  // What the row keeps, what happened to the folder since, and the folder
  // offered ("" none, "kept" the folder written, "moved" its new place).
  void folderOffered_data() {
    QTest::addColumn<QString>("since");
    QTest::addColumn<QString>("offered");
    QTest::newRow("never built (NULL columns)") << "never" << "";
    QTest::newRow("kept and still there") << "nothing" << "kept";
    QTest::newRow("renamed beside itself") << "renamed" << "moved";
    QTest::newRow("saved location damaged, path still there") << "damaged" << "kept";
    QTest::newRow("removed") << "removed" << "";
    QTest::newRow("a file in its place") << "replaced by a file" << "";
  }
  void folderOffered() {
    QFETCH(QString, since);
    QFETCH(QString, offered);
    TestDatabase database;
    QTemporaryDir parent;
    const QString kept = parent.filePath("Site");
    const QString moved = parent.filePath("Published");
    QVERIFY(QDir().mkpath(kept));
    const qint64 id = AddDocSet(database.db());
    const QString base = parent.path();
    if (since != "never") QVERIFY(DocSetLastExport::Write(&database.db(), id, kept, base));
    if (since == "renamed") QVERIFY(QDir().rename(kept, moved));
    if (since == "damaged")
      QVERIFY(database->ExecuteWith("UPDATE docSets SET lastExportSaveInfo='not a saved location' WHERE id=?", {id}));
    if (since == "removed" || since == "replaced by a file") QVERIFY(QDir(kept).removeRecursively());
    if (since == "replaced by a file") {
      QFile file(kept);
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString expected = offered == "kept" ? kept : offered == "moved" ? moved : QString();
    QCOMPARE(DocSetLastExport::Folder(&database.db(), id, base), expected);
  }

  // Marking a set built clears its flag and keeps the folder together, or
  // does neither when the folder cannot be kept.
  void markingBuiltIsOneChange() {
    TestDatabase database;
    QTemporaryDir parent;
    const qint64 id = AddDocSet(database.db());
    const auto read = DocSetContentsStamp::Read(database.db(), id);
    QVERIFY(read);
    QCOMPARE(DocSetLastExport::MarkBuilt(&database.db(), id, parent.filePath("Gone"), parent.path(), *read),
             DocSetLastExport::Mark::Failed);
    VerifyNotMarked(database.db(), id);

    QCOMPARE(DocSetLastExport::MarkBuilt(&database.db(), id, parent.path(), parent.path(), *read),
             DocSetLastExport::Mark::Built);
    QCOMPARE(Column(database.db(), id, "needsExport").toInt(), 0);
    QCOMPARE(Column(database.db(), id, "lastExportPath").toString(), parent.path());
    QVERIFY(!database->InTransaction());
  }

  // A rescan stored after the build read the set leaves the set to rebuild
  // and no folder kept; read again, the same contents are marked.
  void aMarkOverNewerContentsWritesNothing() {
    TestDatabase database;
    QTemporaryDir parent;
    qint64 id = 0;
    const DocSetContentsStamp read = SetWithASource(database.db(), id);
    QVERIFY(DB_Routines::WriteSourceUpdatedDetails(&database.db(), 1, QDateTime::currentDateTime(), 10));
    QCOMPARE(DocSetLastExport::MarkBuilt(&database.db(), id, parent.path(), parent.path(), read),
             DocSetLastExport::Mark::ContentsChanged);
    VerifyNotMarked(database.db(), id);

    const auto again = DocSetContentsStamp::Read(database.db(), id);
    QVERIFY(again);
    QCOMPARE(DocSetLastExport::MarkBuilt(&database.db(), id, parent.path(), parent.path(), *again),
             DocSetLastExport::Mark::Built);
    QCOMPARE(Column(database.db(), id, "needsExport").toInt(), 0);
  }

  // The contents are compared once the mark holds the write lock: another
  // connection is writing a store when the mark begins, and the mark waits
  // for it. A store it commits then is seen; one it gives up is not.
  void theMarkComparesAfterTheWaitForTheLock_data() {
    QTest::addColumn<bool>("commits");
    QTest::newRow("the store committed") << true;
    QTest::newRow("the store given up") << false;
  }
  void theMarkComparesAfterTheWaitForTheLock() {
    QFETCH(bool, commits);
    TestDatabase database;
    QTemporaryDir parent;
    qint64 id = 0;
    const DocSetContentsStamp read = SetWithASource(database.db(), id);
    const std::unique_ptr<SQLiteDatabase> other = DatabaseInspection::openPlain(database.file());
    QVERIFY(other);
    QVERIFY(ConnectionState::SetBusyTimeout(*other, 10000));
    QVERIFY(ConnectionState::SetBusyTimeout(database.db(), 10000));
    QVERIFY(other->SQLExecute("BEGIN IMMEDIATE"));
    QVERIFY(other->SQLExecute("UPDATE sources SET lastUpdated='2031-01-01 00:00:00' WHERE id=1"));
    bool ended = false;
    std::thread store([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      ended = commits ? other->Commit() : other->Rollback();
    });
    const DocSetLastExport::Mark mark = DocSetLastExport::MarkBuilt(&database.db(), id, parent.path(), parent.path(), read);
    store.join();
    QVERIFY(ended);
    if (commits) {
      QCOMPARE(mark, DocSetLastExport::Mark::ContentsChanged);
      VerifyNotMarked(database.db(), id);
    } else {
      QCOMPARE(mark, DocSetLastExport::Mark::Built);
      QCOMPARE(Column(database.db(), id, "lastExportPath").toString(), parent.path());
    }
  }
};

ZOB_REGISTER_TEST(DocSetLastExportTest)
#include "tst_DocSetLastExport.moc"
