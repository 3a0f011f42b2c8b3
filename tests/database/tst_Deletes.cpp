/*
 * Runs the routines that delete sources, elements, members, documentation sets and filters on
 * seeded databases and compares the row ids of the tables before and after. The data functions
 * supply the routines as closures, with the rows they are to remove or the statement that is to
 * fail. Some routines work inside a transaction the caller has opened, others begin and commit
 * their own, and the two groups differ in who rolls back after a failure. transactionWasOpen ends
 * the transaction it asks about, so its place among the id comparisons decides whether uncommitted
 * deletes are still seen.
 */
#include "support/TestRegistry.h"
#include "FailureRule.h"
#include "SeededDatabase.h"
#include "database/DB_Routines.h"
#include "database/zobDatabase.h"

#include <QtTest>
#include <functional>

namespace {

using Delete = std::function<bool(zobDatabase&)>;
// A routine that checks a name, called with a connection that may be null.
using NamedDelete = std::function<bool(SQLiteDatabase*)>;

// Who opens the transaction around a routine. With Caller the test begins and commits it; with Own
// the routine does both and must have none open when it returns.
enum class Transaction { Caller, Own };

// Is a transaction open? A rollback succeeds only then (and ends it).
bool transactionWasOpen(SQLiteDatabase& db) { return db.Rollback(); }

}  // namespace

// addColumn and QFETCH need these metatypes, and the macro has to stand at global scope. Delete
// and NamedDelete are different function types; two aliases of one type would define the same
// specialization twice.
Q_DECLARE_METATYPE(Delete)
Q_DECLARE_METATYPE(NamedDelete)
Q_DECLARE_METATYPE(Transaction)

class DeletesTest : public QObject {
  Q_OBJECT

 private slots:
  void removesItsRowsAndKeepsTheRest_data();
  void removesItsRowsAndKeepsTheRest();
  void nameCheckRefuses_data();
  void nameCheckRefuses();
  void deleteSourceWithoutValidIdQueriesNothing();
  void pairRoutinesNeedAConnection();
  void ownersRollBackEveryFailure_data();
  void ownersRollBackEveryFailure();
  void ownersLeaveTheCallersTransactionAlone_data();
  void ownersLeaveTheCallersTransactionAlone();
  void failureInTheCallersTransactionLeavesTheRollbackToIt_data();
  void failureInTheCallersTransactionLeavesTheRollbackToIt();
};

// A row's removed lists the ids that must be gone, by table; whatever it does not name must still
// be there. An empty list with expected true stands for a delete that matches nothing and still
// succeeds, one with expected false for ids the routine refuses.
void DeletesTest::removesItsRowsAndKeepsTheRest_data() {
  QTest::addColumn<Delete>("routine");
  QTest::addColumn<Transaction>("transaction");
  QTest::addColumn<bool>("expected");
  QTest::addColumn<RowIds>("removed");

  const auto caller = Transaction::Caller;
  const auto own = Transaction::Own;

  // The selections go from both sets: 101 and 111 belong to set 61, as the rows for that set below
  // show, 103 and 113 to another one.
  QTest::newRow("element with members, instances and selections in two sets")
      << Delete([](zobDatabase& db) { return db.DeleteElement(1, 11); }) << caller << true
      << RowIds{{"elements", {11}},
                {"subelements", {21, 22}},
                {"constantInstances", {31, 32}},
                {"docSetElements", {101, 103}},
                {"docSetSubElements", {111, 113}}};
  // Element 13 lies in source 2, so source and element id have to match together. A mismatch
  // removes nothing and is not an error.
  QTest::newRow("element of another source")
      << Delete([](zobDatabase& db) { return db.DeleteElement(1, 13); }) << caller << true << RowIds{};
  QTest::newRow("element without a row")
      << Delete([](zobDatabase& db) { return db.DeleteElement(1, 999); }) << caller << true << RowIds{};
  QTest::newRow("element, source id 0")
      << Delete([](zobDatabase& db) { return db.DeleteElement(0, 11); }) << caller << false << RowIds{};
  QTest::newRow("element, element id 0")
      << Delete([](zobDatabase& db) { return db.DeleteElement(1, 0); }) << caller << false << RowIds{};

  QTest::newRow("constant with its instances; element and its selections stay")
      << Delete([](zobDatabase& db) { return db.DeleteSubElement(1, 11, 21); }) << caller << true
      << RowIds{{"subelements", {21}}, {"constantInstances", {31, 32}}, {"docSetSubElements", {111}}};
  QTest::newRow("method")
      << Delete([](zobDatabase& db) { return db.DeleteSubElement(1, 11, 22); }) << caller << true
      << RowIds{{"subelements", {22}}, {"docSetSubElements", {113}}};
  QTest::newRow("member under another element")
      << Delete([](zobDatabase& db) { return db.DeleteSubElement(1, 12, 21); }) << caller << true << RowIds{};
  QTest::newRow("member of another source")
      << Delete([](zobDatabase& db) { return db.DeleteSubElement(2, 11, 21); }) << caller << true << RowIds{};
  QTest::newRow("member, source id 0")
      << Delete([](zobDatabase& db) { return db.DeleteSubElement(0, 11, 21); }) << caller << false << RowIds{};
  QTest::newRow("member, element id 0")
      << Delete([](zobDatabase& db) { return db.DeleteSubElement(1, 0, 21); }) << caller << false << RowIds{};
  QTest::newRow("member, member id -1")
      << Delete([](zobDatabase& db) { return db.DeleteSubElement(1, 11, -1); }) << caller << false << RowIds{};

  // The stored name is Manual: the name check ignores letter case. Reference 131 leads from set 61
  // to set 62 and 132 leads back; both go here, while DeleteOtherReferencedDocSet removes 131
  // alone.
  QTest::newRow("documentation set named in another case, references both ways")
      << Delete([](zobDatabase& db) { return DB_Routines::DeleteDocSet(61, "mANUAL", &db); }) << own << true
      << RowIds{{"docSets", {61}},
                {"docSetSources", {71, 72}},
                {"docSetOptions", {81, 82}},
                {"docSetSourceOptions", {91, 92}},
                {"docSetElements", {101, 102}},
                {"docSetSubElements", {111, 112}},
                {"docSetFields", {121}},
                {"docSetOtherReferencedDocSets", {131, 132}}};
  QTest::newRow("source with its contents and attachments; the sets stay")
      << Delete([](zobDatabase& db) { return DB_Routines::DeleteSource(1, "One.xojo_project", &db); }) << own << true
      << RowIds{{"sources", {1}},
                {"sourceSubFiles", {141}},
                {"sourceInfoModuleDocs", {151}},
                {"elements", {11, 12}},
                {"subelements", {21, 22, 23}},
                {"constantInstances", {31, 32}},
                {"docSetSources", {71, 73}},
                {"docSetSourceOptions", {91, 93}},
                {"docSetElements", {101, 103, 104}},
                {"docSetSubElements", {111, 113, 114}}};
  // Unlike DeleteSource, this routine runs in the caller's transaction. The tables sources,
  // docSetSources and docSetSourceOptions are not listed, so source 2's row, its attachments and
  // their options must survive.
  QTest::newRow("contents of a source with its recorded item files; the source stays attached")
      << Delete([](zobDatabase& db) { return DB_Routines::RemoveContentsFromSource(2, "two.XOJO_PROJECT", &db); })
      << caller << true
      << RowIds{{"sourceSubFiles", {142}},
                {"sourceInfoModuleDocs", {152}},
                {"elements", {13}},
                {"subelements", {24}},
                {"constantInstances", {33}},
                {"docSetElements", {102}},
                {"docSetSubElements", {112}}};
  QTest::newRow("filter with its settings")
      << Delete([](zobDatabase& db) { return DB_Routines::DeleteFilter(41, "everything", &db); }) << own << true
      << RowIds{{"filters", {41}}, {"filterSettings", {51, 52}}};

  // Detaching a source and dropping its selections are separate calls: 101 and 111 stay here, and
  // the next row removes just those two while attachment 71 stays.
  QTest::newRow("attachment of a source; its selections stay")
      << Delete([](zobDatabase& db) { return DB_Routines::DeleteDocSetSource(&db, 61, 1); }) << caller << true
      << RowIds{{"docSetSources", {71}}, {"docSetSourceOptions", {91}}};
  QTest::newRow("selections of a set from a source")
      << Delete([](zobDatabase& db) { return DB_Routines::DeleteDocSetSourceComponents(&db, 61, 1); }) << caller
      << true << RowIds{{"docSetElements", {101}}, {"docSetSubElements", {111}}};
  QTest::newRow("reference in one direction only")
      << Delete([](zobDatabase& db) { return DB_Routines::DeleteOtherReferencedDocSet(&db, 61, 62); }) << caller
      << true << RowIds{{"docSetOtherReferencedDocSets", {131}}};
  QTest::newRow("pair routines on pairs without rows") << Delete([](zobDatabase& db) {
    return DB_Routines::DeleteDocSetSource(&db, 63, 1) && DB_Routines::DeleteDocSetSourceComponents(&db, 63, 1) &&
           DB_Routines::DeleteOtherReferencedDocSet(&db, 63, 61);
  }) << caller << true << RowIds{};
}

// The ids are read once before any transaction and once after reopening, so a routine that deletes
// too much, too little or without committing fails the last comparison.
void DeletesTest::removesItsRowsAndKeepsTheRest() {
  QFETCH(Delete, routine);
  QFETCH(Transaction, transaction);
  QFETCH(bool, expected);
  QFETCH(RowIds, removed);

  SeededDatabase db;
  const RowIds before = db.ids();
  if (transaction == Transaction::Caller) QVERIFY(db->BeginTransaction());
  QCOMPARE(routine(db.db()), expected);
  // Under Own the rollback must fail, which shows that the routine closed what it opened. This has
  // to be asked before the reopen, since a new connection has no transaction to find.
  if (transaction == Transaction::Caller)
    QVERIFY(db->Commit());
  else
    QVERIFY(!transactionWasOpen(db.db()));

  db.reopen();  // what was committed
  QCOMPARE(db.ids(), without(before, removed));
}

// Crosses four routines with seven ways to fail the name check, 28 rows in all. The name has to
// confirm the id, so each of these cases must end in a refusal.
void DeletesTest::nameCheckRefuses_data() {
  QTest::addColumn<NamedDelete>("routine");
  QTest::addColumn<QStringList>("setup");

  struct Kind {
    const char* name;
    std::function<bool(qint64, const QString&, SQLiteDatabase*)> call;
    const char* table;
    qint64 id;
    QString storedName;
    QString otherRowsName;
  };
  const QList<Kind> kinds = {
      {"DeleteDocSet", DB_Routines::DeleteDocSet, "docSets", 61, "Manual", "Reference"},
      {"DeleteSource", DB_Routines::DeleteSource, "sources", 1, "One.xojo_project", "Two.xojo_project"},
      {"RemoveContentsFromSource", DB_Routines::RemoveContentsFromSource, "sources", 1, "One.xojo_project",
       "Two.xojo_project"},
      {"DeleteFilter", DB_Routines::DeleteFilter, "filters", 41, "Everything", "Public only"},
  };
  for (const Kind& k : kinds) {
    const auto call = k.call;
    const qint64 id = k.id;
    const QString clearName = QString("UPDATE %1 SET name='' WHERE id=%2").arg(k.table).arg(id);
    const QString nullName = QString("UPDATE %1 SET name=NULL WHERE id=%2").arg(k.table).arg(id);
    const QString name = k.storedName;
    const QString other = k.otherRowsName;
    QTest::addRow("%s: another row's name", k.name)
        << NamedDelete([=](SQLiteDatabase* db) { return call(id, other, db); }) << QStringList{};
    QTest::addRow("%s: empty name", k.name)
        << NamedDelete([=](SQLiteDatabase* db) { return call(id, "", db); }) << QStringList{};
    QTest::addRow("%s: name with a trailing blank", k.name)
        << NamedDelete([=](SQLiteDatabase* db) { return call(id, name + " ", db); }) << QStringList{};
    // The setup clears the stored name first, so the empty name passed here equals it. Equality is
    // not enough: an empty name confirms nothing.
    QTest::addRow("%s: empty stored name", k.name)
        << NamedDelete([=](SQLiteDatabase* db) { return call(id, "", db); }) << QStringList{clearName};
    QTest::addRow("%s: NULL stored name", k.name)
        << NamedDelete([=](SQLiteDatabase* db) { return call(id, "", db); }) << QStringList{nullName};
    QTest::addRow("%s: no row with the id", k.name)
        << NamedDelete([=](SQLiteDatabase* db) { return call(999, name, db); }) << QStringList{};
    // The closure ignores the connection it is handed and passes null. The routine has to return
    // false, where the pair routines further down throw.
    QTest::addRow("%s: no connection", k.name)
        << NamedDelete([=](SQLiteDatabase*) { return call(id, name, nullptr); }) << QStringList{};
  }
}

// No transaction is opened here, not even for RemoveContentsFromSource, which otherwise runs in
// the caller's. A refusal has to leave none behind and every row in place.
void DeletesTest::nameCheckRefuses() {
  QFETCH(NamedDelete, routine);
  QFETCH(QStringList, setup);

  SeededDatabase db;
  db.execute(setup);
  const RowIds before = db.ids();
  QVERIFY(!routine(&db.db()));
  QVERIFY(!transactionWasOpen(db.db()));
  QCOMPARE(db.ids(), before);
}

// Rows 0 and -1 carry the very names that are passed, so a name check alone would accept them. A
// count of zero reads shows that the ids are turned down before sources is queried.
void DeletesTest::deleteSourceWithoutValidIdQueriesNothing() {
  SeededDatabase db;
  db->SQLExecute("INSERT INTO sources(id, name) VALUES (0, 'Zero'), (-1, 'Minus')");
  auto reads = StatementFailure::readFrom("sources");
  reads.attach(db.db());
  QVERIFY(!DB_Routines::DeleteSource(0, "Zero", &db.db()));
  QVERIFY(!DB_Routines::DeleteSource(-1, "Minus", &db.db()));
  QCOMPARE(reads.matches(), 0);
}

// These routines do not return false for a missing connection: a null one raises
// NilObjectException, so a caller cannot take it for a failed delete.
void DeletesTest::pairRoutinesNeedAConnection() {
  QVERIFY_THROWS_EXCEPTION(NilObjectException, DB_Routines::DeleteDocSetSource(nullptr, 61, 1));
  QVERIFY_THROWS_EXCEPTION(NilObjectException, DB_Routines::DeleteDocSetSourceComponents(nullptr, 61, 1));
  QVERIFY_THROWS_EXCEPTION(NilObjectException, DB_Routines::DeleteOtherReferencedDocSet(nullptr, 61, 62));
}

void DeletesTest::ownersRollBackEveryFailure_data() {
  QTest::addColumn<Delete>("routine");
  QTest::addColumn<FailureRule>("failure");

  const Delete deleteDocSet = [](zobDatabase& db) { return DB_Routines::DeleteDocSet(61, "Manual", &db); };
  const Delete deleteSource = [](zobDatabase& db) { return DB_Routines::DeleteSource(1, "One.xojo_project", &db); };
  const Delete deleteFilter = [](zobDatabase& db) { return DB_Routines::DeleteFilter(41, "Everything", &db); };

  QTest::newRow("set: name query") << deleteDocSet << FailureRule::readFrom("docSets");
  QTest::newRow("set: begin") << deleteDocSet << FailureRule::transaction("BEGIN");
  QTest::newRow("set: first delete") << deleteDocSet << FailureRule::deleteFrom("docSets");
  QTest::newRow("set: seventh delete") << deleteDocSet << FailureRule::deleteFrom("docSetFields");
  QTest::newRow("set: references") << deleteDocSet << FailureRule::deleteFrom("docSetOtherReferencedDocSets");
  // By now the deletes have run. A refused COMMIT leaves the transaction open, so the routine has
  // to roll back here too.
  QTest::newRow("set: commit") << deleteDocSet << FailureRule::transaction("COMMIT");

  QTest::newRow("source: begin") << deleteSource << FailureRule::transaction("BEGIN");
  // The contents removal does not roll back by itself, as the last test shows. Its failure has to
  // travel up to DeleteSource, which owns the transaction.
  QTest::newRow("source: contents removal") << deleteSource << FailureRule::deleteFrom("constantInstances");
  QTest::newRow("source: its own row") << deleteSource << FailureRule::deleteFrom("sources");
  // The contents removal deletes the selections first; the second delete is
  // the source's own last statement.
  QTest::newRow("source: last delete") << deleteSource << FailureRule::deleteFrom("docSetSubElements", 2);
  QTest::newRow("source: commit") << deleteSource << FailureRule::transaction("COMMIT");

  QTest::newRow("filter: name query") << deleteFilter << FailureRule::readFrom("filters");
  QTest::newRow("filter: begin") << deleteFilter << FailureRule::transaction("BEGIN");
  QTest::newRow("filter: settings") << deleteFilter << FailureRule::deleteFrom("filterSettings");
  QTest::newRow("filter: commit") << deleteFilter << FailureRule::transaction("COMMIT");
}

void DeletesTest::ownersRollBackEveryFailure() {
  QFETCH(Delete, routine);
  QFETCH(FailureRule, failure);

  SeededDatabase db;
  const RowIds before = db.ids();
  {
    // The rule lives in this block only, so it is gone before the rollback check and the reopen
    // below. Exactly one refusal shows that the failure was really met and that the routine did
    // not try the statement again.
    auto rule = failure.make();
    rule.attach(db.db());
    QVERIFY(!routine(db.db()));
    QCOMPARE(rule.refusals(), 1);
  }
  QVERIFY(!transactionWasOpen(db.db()));
  db.reopen();
  QCOMPARE(db.ids(), before);
}

// Apart from letter case, the same calls succeed in the first test, where no transaction is open,
// so the refusal comes down to the open one.
void DeletesTest::ownersLeaveTheCallersTransactionAlone_data() {
  QTest::addColumn<Delete>("routine");
  QTest::newRow("DeleteDocSet") << Delete([](zobDatabase& db) { return DB_Routines::DeleteDocSet(61, "Manual", &db); });
  QTest::newRow("DeleteSource")
      << Delete([](zobDatabase& db) { return DB_Routines::DeleteSource(1, "One.xojo_project", &db); });
  QTest::newRow("DeleteFilter")
      << Delete([](zobDatabase& db) { return DB_Routines::DeleteFilter(41, "Everything", &db); });
}

void DeletesTest::ownersLeaveTheCallersTransactionAlone() {
  QFETCH(Delete, routine);

  SeededDatabase db;
  QVERIFY(db->BeginTransaction());
  // Filter 49 is the caller's uncommitted work. If the routine rolled back, this row would be
  // missing from the next comparison.
  QVERIFY(db->SQLExecute("INSERT INTO filters(id, name) VALUES (49, 'Pending')"));
  const RowIds pending = db.ids();
  QVERIFY(!routine(db.db()));
  // Nothing deleted, and the caller's transaction is still open with its row.
  QCOMPARE(db.ids(), pending);
  QVERIFY(db->Commit());
  db.reopen();
  QCOMPARE(db.ids(), pending);
}

// The column removedBeforeTheFailure follows from the order of the deletes inside each routine: it
// lists what is already gone when the failing statement is reached. Reordering those deletes means
// changing these rows.
void DeletesTest::failureInTheCallersTransactionLeavesTheRollbackToIt_data() {
  QTest::addColumn<Delete>("routine");
  QTest::addColumn<FailureRule>("failure");
  QTest::addColumn<RowIds>("removedBeforeTheFailure");

  const Delete deleteElement = [](zobDatabase& db) { return db.DeleteElement(1, 11); };
  const Delete deleteMember = [](zobDatabase& db) { return db.DeleteSubElement(1, 11, 21); };
  const Delete removeContents = [](zobDatabase& db) {
    return DB_Routines::RemoveContentsFromSource(1, "One.xojo_project", &db);
  };
  const Delete deleteAttachment = [](zobDatabase& db) { return DB_Routines::DeleteDocSetSource(&db, 61, 1); };
  const Delete deleteSelections = [](zobDatabase& db) {
    return DB_Routines::DeleteDocSetSourceComponents(&db, 61, 1);
  };
  const Delete deleteReference = [](zobDatabase& db) { return DB_Routines::DeleteOtherReferencedDocSet(&db, 61, 62); };

  // The order is elements, subelements, constantInstances: 11, 21 and 22 are gone, while instances
  // 31 and 32 and the selections are still there.
  QTest::newRow("element: third statement, selections untouched")
      << deleteElement << FailureRule::deleteFrom("constantInstances")
      << RowIds{{"elements", {11}}, {"subelements", {21, 22}}};
  QTest::newRow("member: last statement")
      << deleteMember << FailureRule::deleteFrom("docSetSubElements")
      << RowIds{{"subelements", {21}}, {"constantInstances", {31, 32}}};
  QTest::newRow("contents: name query") << removeContents << FailureRule::readFrom("sources") << RowIds{};
  // Item file 141 and the selections are not listed although a full removal takes them too, so
  // their deletes come after the failing one.
  QTest::newRow("contents: fourth statement")
      << removeContents << FailureRule::deleteFrom("constantInstances")
      << RowIds{{"sourceInfoModuleDocs", {151}}, {"elements", {11, 12}}, {"subelements", {21, 22, 23}}};
  QTest::newRow("attachment: first statement, second skipped")
      << deleteAttachment << FailureRule::deleteFrom("docSetSources") << RowIds{};
  QTest::newRow("attachment: second statement")
      << deleteAttachment << FailureRule::deleteFrom("docSetSourceOptions") << RowIds{{"docSetSources", {71}}};
  QTest::newRow("selections: first statement, second skipped")
      << deleteSelections << FailureRule::deleteFrom("docSetElements") << RowIds{};
  QTest::newRow("reference") << deleteReference << FailureRule::deleteFrom("docSetOtherReferencedDocSets")
                             << RowIds{};
}

void DeletesTest::failureInTheCallersTransactionLeavesTheRollbackToIt() {
  QFETCH(Delete, routine);
  QFETCH(FailureRule, failure);
  QFETCH(RowIds, removedBeforeTheFailure);

  SeededDatabase db;
  const RowIds before = db.ids();
  QVERIFY(db->BeginTransaction());
  {
    auto rule = failure.make();
    rule.attach(db.db());
    QVERIFY(!routine(db.db()));
    QCOMPARE(rule.refusals(), 1);
  }
  // Read inside the open transaction, so the partial deletes show. It has to come before
  // transactionWasOpen, whose rollback brings the rows back for the last comparison.
  QCOMPARE(db.ids(), without(before, removedBeforeTheFailure));
  QVERIFY(transactionWasOpen(db.db()));  // the routine did not roll back; the caller does
  QCOMPARE(db.ids(), before);
}

ZOB_REGISTER_TEST(DeletesTest)

#include "tst_Deletes.moc"
