// The folder a documentation set was last built into: which folder is
// offered from what the docSets row keeps, and marking a set built.

#include "database/DocSetLastExport.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

qint64 AddDocSet(zobDatabase& db) {
  if (!db.ExecuteWith("INSERT INTO docSets (name, needsExport) VALUES ('Manual', 1)", {})) return 0;
  return db.LastRowID();
}

QVariant Column(zobDatabase& db, qint64 docSetID, const QString& column) {
  RowSetRef row = db.SelectWith("SELECT " + column + " FROM docSets WHERE id=?", {docSetID});
  return row && !row->AtEnd() ? row->Value(column) : QVariant();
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
    QVERIFY(!DocSetLastExport::MarkBuilt(&database.db(), id, parent.filePath("Gone"), parent.path()));
    QCOMPARE(Column(database.db(), id, "needsExport").toInt(), 1);
    QVERIFY(Column(database.db(), id, "lastExportPath").isNull());
    QVERIFY(Column(database.db(), id, "lastExportSaveInfo").isNull());

    QVERIFY(DocSetLastExport::MarkBuilt(&database.db(), id, parent.path(), parent.path()));
    QCOMPARE(Column(database.db(), id, "needsExport").toInt(), 0);
    QCOMPARE(Column(database.db(), id, "lastExportPath").toString(), parent.path());
    QVERIFY(!database->InTransaction());
  }
};

ZOB_REGISTER_TEST(DocSetLastExportTest)
#include "tst_DocSetLastExport.moc"
