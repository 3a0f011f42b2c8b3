// The rows of documentation sets as the main window and the set's panel
// read and write them: the sources a set takes and the sets it references,
// in their order; the option a referencing set starts from; the review
// marks; and the rows an attachment adds.

#include "support/TestRegistry.h"
#include "SeededDatabase.h"
#include "database/DocSetRows.h"
#include "database/DocSetSourceRows.h"
#include "database/ReferencedDocSetRows.h"
#include "support/sqlite/StatementFailure.h"

#include <QtTest>
#include <sqlite3.h>

namespace {

// The set's sources as "source id|name|display name|folder name|marked".
QStringList sourcesOf(SQLiteDatabase& db, qint64 docSetID) {
  QStringList shown;
  const auto entries = DocSetSourceRows::ListForDocSet(db, docSetID);
  if (!entries) return {"<unread>"};
  for (const DocSetSourceRows::Entry& entry : *entries)
    shown << QStringLiteral("%1|%2|%3|%4|%5")
                 .arg(entry.sourceID)
                 .arg(entry.name, entry.displayName, entry.folderName)
                 .arg(entry.hasUnacknowledgedChanges);
  return shown;
}

QStringList referencedBy(SQLiteDatabase& db, qint64 docSetID) {
  QStringList shown;
  const auto entries = ReferencedDocSetRows::ListForDocSet(db, docSetID);
  if (!entries) return {"<unread>"};
  for (const ReferencedDocSetRows::Entry& entry : *entries)
    shown << QString::number(entry.otherDocSetID) + '|' + entry.name + '|' + entry.path;
  return shown;
}

// The review marks of every docSetSources row, by id.
QString marks(SQLiteDatabase& db) {
  QString shown;
  RowSetRef rows = db.SQLSelect("SELECT hasUnacknowledgedChanges FROM docSetSources ORDER BY id");
  for (; rows && !rows->AtEnd(); rows->MoveNext()) shown += rows->TextColumn("hasUnacknowledgedChanges");
  return shown;
}

}  // namespace

class DocSetRowsTest : public QObject {
  Q_OBJECT

 private slots:
  // The panel lists a set's sources by their sort order, then by row, with
  // the names the set gives them; an attachment whose source is gone has
  // neither id nor name. Referenced sets list with their paths.
  void panelLists() {
    SeededDatabase db;
    db.execute({"UPDATE docSetSources SET sortOrder=1, displayName='First', folderName='one' WHERE id=71",
                "UPDATE docSetSources SET hasUnacknowledgedChanges=1 WHERE id=72",
                "INSERT INTO docSetSources(id, docSetID, sourceID) VALUES (75, 61, 9)",
                "UPDATE docSetOtherReferencedDocSets SET path='../Reference' WHERE id=131",
                "INSERT INTO docSetOtherReferencedDocSets(id, primaryDocSetID, otherDocSetID, path) "
                "VALUES (134, 61, 99, 'gone')"});
    QCOMPARE(sourcesOf(db.db(), 61),
             QStringList({"2|Two.xojo_project|||1", "0||||0", "1|One.xojo_project|First|one|0"}));
    QCOMPARE(sourcesOf(db.db(), 64), QStringList());
    QCOMPARE(referencedBy(db.db(), 61), QStringList({"62|Reference|../Reference", "0||gone"}));
    QCOMPARE(referencedBy(db.db(), 63), QStringList({"62|Reference|"}));

    StatementFailure failure = StatementFailure::readFrom("docSetSources");
    failure.attach(db.db());
    QCOMPARE(DocSetSourceRows::ListForDocSet(db.db(), 61), std::nullopt);
    QCOMPARE(DocSetSourceRows::IsAttached(db.db(), 61, 1), std::nullopt);
    QCOMPARE(DocSetSourceRows::HasUnacknowledgedChanges(db.db(), 61), std::nullopt);
  }

  void defaultReferencingPath_data() {
    QTest::addColumn<QStringList>("options");  // values of the option rows for set 62
    QTest::addColumn<bool>("readFails");
    QTest::addColumn<QString>("path");  // "<none>" when nothing is answered
    QTest::newRow("no option") << QStringList() << false << "";
    QTest::newRow("one option") << QStringList({"../Reference"}) << false << "../Reference";
    QTest::newRow("an empty option") << QStringList({""}) << false << "";
    QTest::newRow("two options") << QStringList({"a", "b"}) << false << "<none>";
    QTest::newRow("read fails") << QStringList({"a"}) << true << "<none>";
  }
  // Only the set's own defaultReferencingPath row counts (the seed gives
  // set 61 other options, and set 61 one of its own here).
  void defaultReferencingPath() {
    QFETCH(QStringList, options);
    QFETCH(bool, readFails);
    QFETCH(QString, path);
    SeededDatabase db;
    db.execute({"INSERT INTO docSetOptions(docSetID, name, value) VALUES (61, 'defaultReferencingPath', 'x')"});
    for (const QString& value : options)
      QVERIFY(db->ExecuteWith("INSERT INTO docSetOptions(docSetID, name, value) VALUES (62, 'defaultReferencingPath', ?)",
                              {value}));
    std::optional<StatementFailure> failure;
    if (readFails) {
      failure.emplace(SQLITE_READ, "docSetOptions");
      failure->attach(db.db());
    }
    const std::optional<QString> answered = DocSetRows::DefaultReferencingPath(db.db(), 62);
    QCOMPARE(answered.value_or("<none>"), path);
  }

  // A mark written for one source of a set changes that row alone; the
  // set's question sees it; clearing a set leaves the other sets' marks.
  void reviewMarks() {
    SeededDatabase db;
    db.execute({"UPDATE docSetSources SET hasUnacknowledgedChanges=1 WHERE id=73"});
    QCOMPARE(marks(db.db()), QString("0010"));
    QCOMPARE(DocSetSourceRows::HasUnacknowledgedChanges(db.db(), 61), std::optional<bool>(false));

    QVERIFY(DocSetSourceRows::WriteUnacknowledgedChanges(db.db(), 61, 2, true));
    QCOMPARE(marks(db.db()), QString("0110"));
    QCOMPARE(DocSetSourceRows::HasUnacknowledgedChanges(db.db(), 61), std::optional<bool>(true));
    QVERIFY(DocSetSourceRows::WriteUnacknowledgedChanges(db.db(), 61, 1, true));
    QCOMPARE(marks(db.db()), QString("1110"));

    QVERIFY(DocSetSourceRows::ClearUnacknowledgedChanges(db.db(), 61));
    QCOMPARE(marks(db.db()), QString("0010"));
    QCOMPARE(DocSetSourceRows::HasUnacknowledgedChanges(db.db(), 62), std::optional<bool>(true));
  }

  // What an attachment and a reference store: the mark as 0 or 1, a path
  // the set had none for as the empty text (never NULL), names as typed;
  // the look-ups see the new rows.
  void attachingStoresItsRows() {
    SeededDatabase db;
    QCOMPARE(DocSetSourceRows::IsAttached(db.db(), 63, 1), std::optional<bool>(false));
    QVERIFY(DocSetSourceRows::Insert(db.db(), 63, 1, true));
    QVERIFY(DocSetSourceRows::Insert(db.db(), 62, 2, false));
    QCOMPARE(DocSetSourceRows::IsAttached(db.db(), 63, 1), std::optional<bool>(true));
    QVERIFY(DocSetSourceRows::WriteNames(db.db(), 63, 1, "Ü's \"pages\"", ""));
    RowSetRef added = db->SQLSelect(
        "SELECT hasUnacknowledgedChanges || typeof(hasUnacknowledgedChanges) AS mark, typeof(displayName) AS t, "
        "displayName, typeof(folderName) AS f FROM docSetSources WHERE id>74 ORDER BY id");
    QVERIFY(added && added->RowCount() == 2);
    QCOMPARE(added->TextColumn("mark"), QString("1integer"));
    QCOMPARE(added->TextColumn("displayName"), QString("Ü's \"pages\""));
    QCOMPARE(added->TextColumn("f"), QString("text"));
    added->MoveNext();
    QCOMPARE(added->TextColumn("mark"), QString("0integer"));
    QCOMPARE(added->TextColumn("t"), QString("null"));

    QCOMPARE(ReferencedDocSetRows::IsReferenced(db.db(), 63, 61), std::optional<bool>(false));
    QVERIFY(ReferencedDocSetRows::Insert(db.db(), 63, 61, QString()));
    QCOMPARE(ReferencedDocSetRows::IsReferenced(db.db(), 63, 61), std::optional<bool>(true));
    RowSetRef path = db->SQLSelect("SELECT typeof(path) AS t FROM docSetOtherReferencedDocSets WHERE id>133");
    QCOMPARE(path->TextColumn("t"), QString("text"));
    QVERIFY(ReferencedDocSetRows::WritePath(db.db(), 63, 61, "../It's here"));
    QCOMPARE(referencedBy(db.db(), 63), QStringList({"62|Reference|", "61|Manual|../It's here"}));
    QCOMPARE(referencedBy(db.db(), 61), QStringList({"62|Reference|"}));
  }
};

ZOB_REGISTER_TEST(DocSetRowsTest)
#include "tst_DocSetRows.moc"
