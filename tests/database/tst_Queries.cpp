/*
 * Runs the query and update routines of DB_Routines against a freshly seeded database and checks
 * their results, their order and their answer to bad input. The expected values rest on the seeded
 * rows: set 61 is Manual with sources 1 and 2, set 62 is Reference with source 1, and set 63 is
 * Index with source 2. Extra rows are added by SQL where a case needs them. Failures are provoked
 * by rules attached to the connection, which refuse chosen statements while they are in scope. The
 * routines do not report failure alike: some throw, others return false or an empty list, and the
 * tests pin which.
 */
#include "support/TestRegistry.h"
#include "FailureRule.h"
#include "SeededDatabase.h"
#include "database/DB_Routines.h"
#include "platform/SharedExceptions.h"
#include "support/sqlite/DatabaseInspection.h"

#include <QtTest>
#include <functional>

namespace {

using NameList = std::function<QStringList(SQLiteDatabase*, qint64)>;
using StatusUpdate = std::function<bool(SQLiteDatabase&)>;

// Holds whole seconds and no time zone, so a stored time loses its milliseconds and reads back as
// local time.
const QString kSqlDateTime = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// One column of one row, as stored.
QVariant stored(SQLiteDatabase& db, const QString& column, const QString& table, qint64 id) {
  // A failed query, a missing row and a NULL column all come back as an invalid QVariant. A test
  // that expects NULL therefore has to know that the row exists.
  RowSetRef rows = db.SQLSelect("SELECT " + column + " FROM " + table + " WHERE id=" + QString::number(id));
  return rows && !rows->AtEnd() ? rows->Value(column) : QVariant();
}

// Rows changed by the last INSERT, UPDATE or DELETE on the connection.
qint64 rowsChanged(SQLiteDatabase& db) { return db.SQLSelect("SELECT changes() AS n")->Int64Column("n"); }

}  // namespace

// Lets QTest::addColumn and QFETCH carry the std::function types. The macro specialises a Qt
// template and has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(NameList)
Q_DECLARE_METATYPE(StatusUpdate)

class QueriesTest : public QObject {
  Q_OBJECT

 private slots:
  void countSourcesForDocSet();
  void countSourcesForDocSetFailures();
  void nameLists_data();
  void nameLists();
  void nameListFailures_data();
  void nameListFailures();
  void docSetSourceHasContents_data();
  void docSetSourceHasContents();
  void docSetSourceHasContentsFailures();
  void loadInfoModuleDocs();
  void setDocSetNeedsExport();
  void updateSourceUpdatedDetails();
  void clearLastUpdated();
  void scanStateOwnersRollBackEveryFailure_data();
  void scanStateOwnersRollBackEveryFailure();
};

// Set 64 is added without sources to show that an empty set counts as 0 and is not an error.
void QueriesTest::countSourcesForDocSet() {
  SeededDatabase db;
  db.execute({"INSERT INTO docSets(id, name) VALUES (64, 'Empty')"});
  QCOMPARE(DB_Routines::CountSourcesForDocSet(&db.db(), 61), 2);
  QCOMPARE(DB_Routines::CountSourcesForDocSet(&db.db(), 62), 1);
  QCOMPARE(DB_Routines::CountSourcesForDocSet(&db.db(), 64), 0);
}

void QueriesTest::countSourcesForDocSetFailures() {
  SeededDatabase db;
  QVERIFY_THROWS_EXCEPTION(BadParametersException, DB_Routines::CountSourcesForDocSet(nullptr, 61));
  QVERIFY_THROWS_EXCEPTION(BadParametersException, DB_Routines::CountSourcesForDocSet(&db.db(), 0));
  QVERIFY_THROWS_EXCEPTION(BadParametersException, DB_Routines::CountSourcesForDocSet(&db.db(), -5));

  // Attached after the parameter checks, so the refused read is the sole reason for the last
  // exception. Bad arguments and a failed query are told apart by the exception type.
  auto failure = StatementFailure::readFrom("docSetSources");
  failure.attach(db.db());
  QVERIFY_THROWS_EXCEPTION(DatabaseOperationFailedException, DB_Routines::CountSourcesForDocSet(&db.db(), 61));
}

// The setup statements run on top of the seeded rows before the routine is called. The expected
// lists are compared in order, so the order of the names is part of what is tested.
void QueriesTest::nameLists_data() {
  QTest::addColumn<NameList>("routine");
  QTest::addColumn<qint64>("id");
  QTest::addColumn<QStringList>("setup");
  QTest::addColumn<QStringList>("expected");

  // Stored as NameList so that the value streamed into a row has exactly the type of its column; a
  // bare function pointer would not match.
  const NameList linkingToSet = DB_Routines::DocSetNamesWithOtherReferencedDocSet;
  const NameList linkingToSource = DB_Routines::DocSetNamesWithOtherReferencedSource;
  const NameList withSource = DB_Routines::DocSetNamesWithSource;

  QTest::newRow("sets linking to a set") << linkingToSet << qint64(62) << QStringList{}
                                         << QStringList{"Manual", "Index"};
  QTest::newRow("nobody links to the set") << linkingToSet << qint64(63) << QStringList{} << QStringList{};
  QTest::newRow("no such set") << linkingToSet << qint64(999) << QStringList{} << QStringList{};
  // Set 62, Reference, already links to set 61 and row 135 adds a second link, which gives the
  // name twice. Row 134 comes from set 65, whose name is NULL, and row 136 from set 999, which
  // does not exist; neither adds an entry.
  QTest::newRow("a set that links twice is listed twice, a nameless one dropped")
      << linkingToSet << qint64(61)
      << QStringList{"INSERT INTO docSets(id, name) VALUES (65, NULL)",
                     "INSERT INTO docSetOtherReferencedDocSets(id, primaryDocSetID, otherDocSetID) VALUES"
                     " (134, 65, 61), (135, 62, 61), (136, 999, 61)"}
      << QStringList{"Reference", "Reference"};

  // Source 1 is in sets 61 and 62. Reference links to the first, Manual and Index link to the
  // second, and the result joins both groups.
  QTest::newRow("sets linking to the sets of source 1")
      << linkingToSource << qint64(1) << QStringList{} << QStringList{"Reference", "Manual", "Index"};
  QTest::newRow("sets linking to the sets of source 2")
      << linkingToSource << qint64(2) << QStringList{} << QStringList{"Reference"};
  QTest::newRow("source in no set") << linkingToSource << qint64(3) << QStringList{} << QStringList{};

  QTest::newRow("sets of source 1") << withSource << qint64(1) << QStringList{}
                                    << QStringList{"Manual", "Reference"};
  // Unlike the linking lists, this one keeps an entry for a set that is gone: row 75 points to set
  // 999 and yields an empty name. Row 76 attaches source 2 to set 61 again and yields Manual a
  // second time.
  QTest::newRow("attached twice, and to a set that is gone")
      << withSource << qint64(2)
      << QStringList{"INSERT INTO docSetSources(id, docSetID, sourceID) VALUES (75, 999, 2), (76, 61, 2)"}
      << QStringList{"Manual", "Index", "", "Manual"};
  QTest::newRow("source in no set at all") << withSource << qint64(3) << QStringList{} << QStringList{};
}

void QueriesTest::nameLists() {
  QFETCH(NameList, routine);
  QFETCH(qint64, id);
  QFETCH(QStringList, setup);
  QFETCH(QStringList, expected);

  // Each data row gets its own database, so the setup of one row cannot affect the next.
  SeededDatabase db;
  db.execute(setup);
  QCOMPARE(routine(&db.db(), id), expected);
}

void QueriesTest::nameListFailures_data() {
  QTest::addColumn<NameList>("routine");
  QTest::newRow("DocSetNamesWithOtherReferencedDocSet")
      << NameList(DB_Routines::DocSetNamesWithOtherReferencedDocSet);
  QTest::newRow("DocSetNamesWithOtherReferencedSource")
      << NameList(DB_Routines::DocSetNamesWithOtherReferencedSource);
  QTest::newRow("DocSetNamesWithSource") << NameList(DB_Routines::DocSetNamesWithSource);
}

// A failed query ends in the same exception type as a null database, so a caller cannot tell these
// two apart by type. A bad id is reported differently.
void QueriesTest::nameListFailures() {
  QFETCH(NameList, routine);

  SeededDatabase db;
  QVERIFY_THROWS_EXCEPTION(BadParametersException, routine(&db.db(), 0));
  QVERIFY_THROWS_EXCEPTION(BadParametersException, routine(nullptr, -1));  // the id is checked first
  QVERIFY_THROWS_EXCEPTION(NilObjectException, routine(nullptr, 1));

  auto failure = StatementFailure::readFrom("docSets");
  failure.attach(db.db());
  QVERIFY_THROWS_EXCEPTION(NilObjectException, routine(&db.db(), 1));
}

void QueriesTest::docSetSourceHasContents_data() {
  QTest::addColumn<qint64>("docSetID");
  QTest::addColumn<qint64>("sourceID");
  QTest::addColumn<QStringList>("setup");
  QTest::addColumn<bool>("expected");

  // Picks a member without a row for its element in docSetElements, so the answer has to come from
  // the second table.
  const QStringList memberOnly = {
      "INSERT INTO docSetSubElements(id, docSetID, sourceID, elementID, subElementID) VALUES (115, 63, 2, 13, 24)"};
  QTest::newRow("elements and members") << qint64(61) << qint64(1) << QStringList{} << true;
  QTest::newRow("members only") << qint64(63) << qint64(2) << memberOnly << true;
  // Deleting the picked members of set 62 leaves its picked elements, which are enough for a true
  // answer.
  QTest::newRow("elements only")
      << qint64(62) << qint64(1) << QStringList{"DELETE FROM docSetSubElements WHERE docSetID=62"} << true;
  QTest::newRow("attached, nothing picked") << qint64(63) << qint64(2) << QStringList{} << false;
  QTest::newRow("source not in the set") << qint64(62) << qint64(2) << QStringList{} << false;
}

void QueriesTest::docSetSourceHasContents() {
  QFETCH(qint64, docSetID);
  QFETCH(qint64, sourceID);
  QFETCH(QStringList, setup);
  QFETCH(bool, expected);

  SeededDatabase db;
  db.execute(setup);
  QCOMPARE(DB_Routines::DocSetSourceHasContents(&db.db(), docSetID, sourceID), expected);
}

// This routine never throws in the cases below; bad arguments and failed reads give false. False
// therefore does not prove that the set has picked nothing from the source.
void QueriesTest::docSetSourceHasContentsFailures() {
  SeededDatabase db;
  // Set 63 has picked a member of source 2 and no element.
  db.execute(
      {"INSERT INTO docSetSubElements(id, docSetID, sourceID, elementID, subElementID) VALUES (115, 63, 2, 13, 24)"});
  SQLiteDatabase* connection = &db.db();

  QVERIFY(!DB_Routines::DocSetSourceHasContents(nullptr, 61, 1));
  {
    // The block ends this rule before the next one is attached. Otherwise the read of
    // docSetElements would still be refused below and the query for members would not be reached.
    auto reads = StatementFailure::readFrom("docSetElements");
    reads.attach(db.db());
    QVERIFY(!DB_Routines::DocSetSourceHasContents(connection, 3, 0));
    QVERIFY(!DB_Routines::DocSetSourceHasContents(connection, 0, 1));
    QCOMPARE(reads.matches(), 0);  // no query for ids below 1

    // A failed first query answers False without asking for the members.
    QVERIFY(!DB_Routines::DocSetSourceHasContents(connection, 63, 2));
    QCOMPARE(reads.refusals(), 1);
  }
  {
    // The read of docSetElements now succeeds and finds nothing, so the routine goes on to the
    // members. The refused read there gives false although a matching row exists.
    auto reads = StatementFailure::readFrom("docSetSubElements");
    reads.attach(db.db());
    QVERIFY(!DB_Routines::DocSetSourceHasContents(connection, 63, 2));
    QCOMPARE(reads.refusals(), 1);
  }
}

void QueriesTest::loadInfoModuleDocs() {
  SeededDatabase db;
  // Inserted out of order and in mixed case beside the seeded page Intro. A plain byte order would
  // put Intro before b and c; ignoring case puts it last. Page z comes first because type 6 sorts
  // before type 7.
  db.execute({"INSERT INTO sourceInfoModuleDocs(id, sourceID, type, name, contents) VALUES"
              " (153, 1, 7, 'b', 'bee'), (154, 1, 7, 'A', 'ay'), (155, 1, 7, 'c', 'see'), (156, 1, 6, 'z', 'zed')"});
  const QList<zobInfoModuleDoc> docs = DB_Routines::LoadInfoModuleDocs(&db.db(), 1);
  QStringList read;
  for (const zobInfoModuleDoc& doc : docs)
    read.append(QString::number(doc.Type()) + ' ' + doc.Name() + '=' + doc.Contents());
  // By type, then by name without regard to case; only the source's pages.
  QCOMPARE(read, (QStringList{"6 z=zed", "7 A=ay", "7 b=bee", "7 c=see", "7 Intro=one"}));
  QCOMPARE(docs.at(1).TypeName(), QString("Note"));

  // A null database, an id of 0 and a source without pages all give an empty list, whereas a
  // failed query throws.
  QVERIFY(DB_Routines::LoadInfoModuleDocs(nullptr, 1).isEmpty());
  QVERIFY(DB_Routines::LoadInfoModuleDocs(&db.db(), 0).isEmpty());
  QVERIFY(DB_Routines::LoadInfoModuleDocs(&db.db(), 9).isEmpty());
  auto failure = StatementFailure::readFrom("sourceInfoModuleDocs");
  failure.attach(db.db());
  QVERIFY_THROWS_EXCEPTION(DatabaseOperationFailedException, DB_Routines::LoadInfoModuleDocs(&db.db(), 1));
}

// True means that the statement ran, not that a row changed: a flag that is already set and a set
// that does not exist both give true.
void QueriesTest::setDocSetNeedsExport() {
  SeededDatabase db;
  SQLiteDatabase* connection = &db.db();
  // A NULL flag or a missing row would also read as 0 here, because an invalid QVariant converts
  // to 0.
  auto flagOf = [&](qint64 id) { return stored(db.db(), "needsExport", "docSets", id).toLongLong(); };

  QVERIFY(DB_Routines::SetDocSetNeedsExport(connection, 62, true));
  // Must follow the update directly, since changes() reports the latest INSERT, UPDATE or DELETE
  // on the connection. The SELECT that fetches it does not alter the count.
  QCOMPARE(rowsChanged(db.db()), 1);
  QVERIFY(DB_Routines::SetDocSetNeedsExport(connection, 62, true));
  QCOMPARE(rowsChanged(db.db()), 0);  // already set: the row is not written again
  QCOMPARE(flagOf(62), 1);
  QCOMPARE(flagOf(61), 0);
  QCOMPARE(flagOf(63), 0);

  QVERIFY(DB_Routines::SetDocSetNeedsExport(connection, 62, false));
  QCOMPARE(rowsChanged(db.db()), 1);
  QCOMPARE(flagOf(62), 0);
  QVERIFY(DB_Routines::SetDocSetNeedsExport(connection, 999, true));  // no such set

  QVERIFY(!DB_Routines::SetDocSetNeedsExport(nullptr, 62, true));
  QVERIFY(!DB_Routines::SetDocSetNeedsExport(connection, 0, true));
  // The flag was cleared above, so setting it needs a real write for the rule to refuse. The flag
  // has to remain 0 afterwards.
  auto failure = StatementFailure::updateOf("docSets");
  failure.attach(db.db());
  QVERIFY(!DB_Routines::SetDocSetNeedsExport(connection, 62, true));
  QCOMPARE(flagOf(62), 0);
}

void QueriesTest::updateSourceUpdatedDetails() {
  SeededDatabase db;
  // Keeps the dumped row of the second source, to show later that updating source 1 left it alone.
  const QStringList otherSource = [&] {
    QStringList rows = DatabaseInspection::dump(db.db());
    return rows.filter("name='Two.xojo_project'");
  }();

  const QDateTime modification(QDate(2023, 4, 5), QTime(6, 7, 8));
  // The second taken off makes up for the milliseconds lost in storage: a call at 10:00:00.700 is
  // stored as 10:00:00, which is earlier than the moment just before the call.
  const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
  // The size does not fit into 32 bits, so a narrowing on the way to the column or back would
  // show.
  QVERIFY(DB_Routines::UpdateSourceUpdatedDetails(&db.db(), 1, modification, 1234567890123ULL));
  const QDateTime after = QDateTime::currentDateTime().addSecs(1);

  db.reopen();  // committed
  QCOMPARE(stored(db.db(), "modification", "sources", 1).toString(), QString("2023-04-05 06:07:08"));
  QCOMPARE(stored(db.db(), "size", "sources", 1).toLongLong(), 1234567890123LL);
  const QString lastUpdated = stored(db.db(), "lastUpdated", "sources", 1).toString();
  const QDateTime now = QDateTime::fromString(lastUpdated, kSqlDateTime);
  QVERIFY2(now.isValid() && before <= now && now <= after, qPrintable(lastUpdated));
  QCOMPARE(DatabaseInspection::dump(db.db()).filter("name='Two.xojo_project'"), otherSource);

  // The date is stored in local time, whatever zone it was given in.
  const QDateTime utc(QDate(2023, 4, 5), QTime(6, 7, 8), Qt::UTC);
  QVERIFY(DB_Routines::UpdateSourceUpdatedDetails(&db.db(), 1, utc, 0));
  QCOMPARE(stored(db.db(), "modification", "sources", 1).toString(), utc.toLocalTime().toString(kSqlDateTime));

  // A source without a row is no failure.
  QVERIFY(DB_Routines::UpdateSourceUpdatedDetails(&db.db(), 999, modification, 1));
  QVERIFY(!db->Rollback());  // committed, nothing left open

  // An invalid date is turned down with false, and the equal dumps show that neither the size nor
  // the update time was written on its own.
  const QStringList dump = DatabaseInspection::dump(db.db());
  QVERIFY(!DB_Routines::UpdateSourceUpdatedDetails(&db.db(), 1, QDateTime(), 1));
  QCOMPARE(DatabaseInspection::dump(db.db()), dump);
  QVERIFY_THROWS_EXCEPTION(NilObjectException,
                           DB_Routines::UpdateSourceUpdatedDetails(nullptr, 1, modification, 1));
}

// The reopened database shows what was committed. Source 2 keeps its time and source 1 keeps its
// modification date, so the update is limited to one column of one row.
void QueriesTest::clearLastUpdated() {
  SeededDatabase db;
  QVERIFY(DB_Routines::ClearLastUpdated(&db.db(), 1));
  QVERIFY(DB_Routines::ClearLastUpdated(&db.db(), 999));
  db.reopen();
  QVERIFY(!stored(db.db(), "lastUpdated", "sources", 1).isValid());  // NULL
  QCOMPARE(stored(db.db(), "lastUpdated", "sources", 2).toString(), QString("2021-03-05 05:06:07"));
  QCOMPARE(stored(db.db(), "modification", "sources", 1).toString(), QString("2020-01-01 10:00:00"));
  QVERIFY_THROWS_EXCEPTION(NilObjectException, DB_Routines::ClearLastUpdated(nullptr, 1));
}

// Each routine is run against a failure at each stage of its transaction: the begin, the update
// and the commit. The fourth row has no failure rule; there the obstacle is a transaction the
// caller already holds.
void QueriesTest::scanStateOwnersRollBackEveryFailure_data() {
  QTest::addColumn<StatusUpdate>("routine");
  QTest::addColumn<FailureRule>("failure");
  QTest::addColumn<bool>("callerHoldsATransaction");

  // The lambdas fix the remaining arguments, so that routines with different parameters fit the
  // one StatusUpdate signature. The values are valid, which leaves the provoked failure as the
  // reason for a false result.
  const StatusUpdate clear = [](SQLiteDatabase& db) { return DB_Routines::ClearLastUpdated(&db, 1); };
  const StatusUpdate update = [](SQLiteDatabase& db) {
    return DB_Routines::UpdateSourceUpdatedDetails(&db, 1, QDateTime(QDate(2023, 4, 5), QTime(6, 7, 8)), 5);
  };
  const QList<std::pair<const char*, StatusUpdate>> routines = {{"ClearLastUpdated", clear},
                                                                {"UpdateSourceUpdatedDetails", update}};
  for (const auto& [name, routine] : routines) {
    QTest::addRow("%s: begin", name) << routine << FailureRule::transaction("BEGIN") << false;
    QTest::addRow("%s: update", name) << routine << FailureRule::updateOf("sources") << false;
    QTest::addRow("%s: commit", name) << routine << FailureRule::transaction("COMMIT") << false;
    // SQLite does not start a transaction inside another, so the routine has to answer false and
    // must not roll back work that belongs to its caller.
    QTest::addRow("%s: caller's transaction open", name) << routine << FailureRule::none() << true;
  }
}

void QueriesTest::scanStateOwnersRollBackEveryFailure() {
  QFETCH(StatusUpdate, routine);
  QFETCH(FailureRule, failure);
  QFETCH(bool, callerHoldsATransaction);

  SeededDatabase db;
  // The uncommitted change to source 2 acts as a witness: a rollback by the routine would undo it
  // and make the dumps differ.
  if (callerHoldsATransaction) {
    QVERIFY(db->BeginTransaction());
    QVERIFY(db->SQLExecute("UPDATE sources SET name='Pending' WHERE id=2"));
  }
  // Taken after the caller's change, so the expected state includes it.
  const QStringList before = DatabaseInspection::dump(db.db());
  {
    auto rule = failure.make();
    rule.attach(db.db());
    QVERIFY(!routine(db.db()));
  }
  // The dump uses the same connection and sees uncommitted changes too, so equal dumps alone do
  // not show whether a transaction is still open. The result of Rollback settles that: false in
  // the first three cases, true when the caller holds one.
  QCOMPARE(DatabaseInspection::dump(db.db()), before);
  // Their own transaction is gone; the caller's is still open, with its change.
  QCOMPARE(db->Rollback(), callerHoldsATransaction);
}

ZOB_REGISTER_TEST(QueriesTest)

#include "tst_Queries.moc"
