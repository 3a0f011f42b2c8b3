// The stamp of what a documentation set's pages are made from: which writes
// of another program move it (the stores of its sources' rescans, edits of
// the set and of the sets it references) and which leave it (the set's own
// mark, the review flags, what other sets and the side bar hold).

#include "SeededDatabase.h"

#include "database/DB_Routines.h"
#include "database/DocSetContentsStamp.h"
#include "database/SourceSubFiles.h"
#include "support/TestRegistry.h"

#include <QtTest>

namespace {

// Manual (61) takes sources 1 and 2 and references Reference (62), which
// takes source 1 and references Manual back; Index (63) takes source 2 and
// references Reference.
constexpr qint64 kManual = 61;

// "store N": source N's rescan stored as one that found no change stores it
// (its scan details and its item files); anything else is a statement.
void Apply(SeededDatabase& db, const QStringList& writes) {
  for (const QString& write : writes) {
    if (!write.startsWith("store ")) {
      db.execute({write});
      continue;
    }
    ItemFile file;
    file.name = "Alpha.xojo_code";
    file.path = "/p/Alpha.xojo_code";
    file.modification = "2020-01-01 10:00:00";
    file.size = 10;
    QVERIFY(SourceSubFiles::StoreUnchangedScan(&db.db(), write.mid(6).toLongLong(), {file},
                                               QDateTime(QDate(2020, 1, 1), QTime(10, 0)), 100));
  }
}

}  // namespace

class DocSetContentsStampTest : public QObject {
  Q_OBJECT

 private slots:
  void writesOfAnotherProgram_data() {
    QTest::addColumn<QStringList>("setUp");  // before the stamp is read
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<bool>("moves");

    // A store of a source of the set, or of a set it references: whether it
    // found changes or not, and twice within one second.
    QTest::newRow("a rescan of a source of the set stored") << QStringList() << QStringList{"store 2"} << true;
    QTest::newRow("a second rescan stored within the same second")
        << QStringList{"store 2"} << QStringList{"store 2"} << true;
    QTest::newRow("a rescan of a source only a referenced set takes")
        << QStringList{"INSERT INTO sources (id, name) VALUES (3, 'Three.xojo_project')",
                       "INSERT INTO docSetSources (docSetID, sourceID) VALUES (62, 3)"}
        << QStringList{"store 3"} << true;
    QTest::newRow("a source's scan forgotten") << QStringList()
                                               << QStringList{"UPDATE sources SET lastUpdated=NULL WHERE id=2"} << true;
    QTest::newRow("a forgotten scan's time written as an empty text")
        << QStringList{"UPDATE sources SET lastUpdated=NULL WHERE id=2"}
        << QStringList{"UPDATE sources SET lastUpdated='' WHERE id=2"} << true;
    QTest::newRow("a source renamed") << QStringList() << QStringList{"UPDATE sources SET name='Uno' WHERE id=1"}
                                      << true;

    // Edits of the set in a window.
    QTest::newRow("the set renamed") << QStringList() << QStringList{"UPDATE docSets SET name='Handbook' WHERE id=61"}
                                     << true;
    QTest::newRow("its options stored again as they were")
        << QStringList()
        << QStringList{"DELETE FROM docSetOptions WHERE docSetID=61",
                       "INSERT INTO docSetOptions (docSetID, name, value) VALUES (61, 'style', 'a'), "
                       "(61, 'templateSet', 'b')"}
        << true;
    QTest::newRow("a source's folder name in the set")
        << QStringList() << QStringList{"UPDATE docSetSources SET folderName='Second' WHERE id=72"} << true;
    QTest::newRow("the order of its sources") << QStringList()
                                              << QStringList{"UPDATE docSetSources SET sortOrder=3 WHERE id=71"}
                                              << true;
    QTest::newRow("a source taken out of the set") << QStringList() << QStringList{"DELETE FROM docSetSources WHERE id=72"}
                                                   << true;
    QTest::newRow("a selection stored again as it was")
        << QStringList()
        << QStringList{"DELETE FROM docSetElements WHERE docSetID=61 AND sourceID=2",
                       "INSERT INTO docSetElements (docSetID, sourceID, elementID, type) VALUES (61, 2, 13, 1)"}
        << true;
    QTest::newRow("a member left out") << QStringList() << QStringList{"DELETE FROM docSetSubElements WHERE id=112"}
                                       << true;
    QTest::newRow("a reference's path") << QStringList()
                                        << QStringList{"UPDATE docSetOtherReferencedDocSets SET path='../r' WHERE id=131"}
                                        << true;
    QTest::newRow("another set referenced")
        << QStringList()
        << QStringList{"INSERT INTO docSetOtherReferencedDocSets (primaryDocSetID, otherDocSetID) VALUES (61, 63)"}
        << true;
    QTest::newRow("the set removed") << QStringList() << QStringList{"DELETE FROM docSets WHERE id=61"} << true;

    // Edits of the referenced set: the set's links point into its pages.
    QTest::newRow("an option of the referenced set")
        << QStringList() << QStringList{"UPDATE docSetOptions SET value='d' WHERE id=83"} << true;
    QTest::newRow("a member the referenced set takes")
        << QStringList()
        << QStringList{"INSERT INTO docSetSubElements (docSetID, sourceID, elementID, subElementID, type) "
                       "VALUES (62, 1, 11, 21, 1)"}
        << true;

    // What the pages are not made from.
    QTest::newRow("the set marked built") << QStringList()
                                          << QStringList{"UPDATE docSets SET needsExport=1, lastExportPath='/out', "
                                                         "lastExportSaveInfo='c2F2ZWQ=' WHERE id=61"}
                                          << false;
    QTest::newRow("the changes of its sources acknowledged")
        << QStringList{"UPDATE docSetSources SET hasUnacknowledgedChanges=1"}
        << QStringList{"UPDATE docSetSources SET hasUnacknowledgedChanges=0 WHERE docSetID=61"} << false;
    QTest::newRow("a rescan of a source only another set takes")
        << QStringList{"INSERT INTO sources (id, name) VALUES (3, 'Three.xojo_project')",
                       "INSERT INTO docSetSources (docSetID, sourceID) VALUES (63, 3)"}
        << QStringList{"store 3"} << false;
    QTest::newRow("a set it does not reference edited")
        << QStringList()
        << QStringList{"INSERT INTO docSetOptions (docSetID, name, value) VALUES (63, 'style', 'x')",
                       "INSERT INTO docSetElements (docSetID, sourceID, elementID, type) VALUES (63, 2, 13, 1)",
                       "UPDATE docSetSources SET folderName='Other' WHERE id=74"}
        << false;
    QTest::newRow("the referenced set's own references")
        << QStringList() << QStringList{"UPDATE docSetOtherReferencedDocSets SET path='../m' WHERE id=132"} << false;
    QTest::newRow("the side bar's order and a project moved")
        << QStringList() << QStringList{"UPDATE sources SET sortOrder=5, path='/q/One.xojo_project' WHERE id=1"}
        << false;
    QTest::newRow("a filter") << QStringList() << QStringList{"UPDATE filterSettings SET value=9 WHERE id=51"} << false;
  }
  void writesOfAnotherProgram() {
    QFETCH(QStringList, setUp);
    QFETCH(QStringList, writes);
    QFETCH(bool, moves);
    SeededDatabase db;
    Apply(db, setUp);
    const std::optional<DocSetContentsStamp> before = DocSetContentsStamp::Read(db.db(), kManual);
    QVERIFY2(before, qPrintable(db->ErrorMessage()));
    Apply(db, writes);
    const std::optional<DocSetContentsStamp> after = DocSetContentsStamp::Read(db.db(), kManual);
    QVERIFY2(after, qPrintable(db->ErrorMessage()));
    QVERIFY2((*after != *before) == moves, qPrintable(after->Rows().join('\n')));
  }

  // Read twice with nothing written between, it is the same; a set that has
  // nothing but its row still has a stamp, and a connection that cannot
  // read has none.
  void readsAlike() {
    SeededDatabase db;
    const auto first = DocSetContentsStamp::Read(db.db(), kManual);
    QVERIFY(first);
    QCOMPARE(DocSetContentsStamp::Read(db.db(), kManual), first);
    db.execute({"INSERT INTO docSets (id, name) VALUES (64, 'Bare')"});
    const auto bare = DocSetContentsStamp::Read(db.db(), 64);
    QVERIFY(bare);
    QVERIFY(*bare != *first);
    db.execute({"DROP TABLE sourceSubFiles"});
    QVERIFY(!DocSetContentsStamp::Read(db.db(), kManual));
  }
};

ZOB_REGISTER_TEST(DocSetContentsStampTest)
#include "tst_DocSetContentsStamp.moc"
