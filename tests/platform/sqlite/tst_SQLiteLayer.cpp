#include "support/TestRegistry.h"
#include "platform/KillableThread.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "support/sqlite/DatabaseInspection.h"
#include "support/sqlite/StatementFailure.h"

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <QtTest>
#include <functional>

namespace {

// A memory database with one small table of every kind of column.
std::unique_ptr<SQLiteDatabase> memoryWithTable() {
  auto db = std::make_unique<SQLiteDatabase>();
  if (!db->Connect() ||
      !db->SQLExecute("CREATE TABLE items(id integer PRIMARY KEY AUTOINCREMENT, name text, saveInfo binary, "
                      "count integer, flag boolean)"))
    return nullptr;
  return db;
}

// A database file in a temporary folder of its own, with three small tables
// shaped like the document database's, so that file-level behaviour is
// tested on the SQLite layer alone.
class FileDatabase {
 public:
  FileDatabase() : location(folder.filePath("test.zobrin")) {
    database.SetDatabaseFile(location);
    if (!database.CreateDatabaseFile() ||
        !database.SQLExecute("CREATE TABLE sources(id integer PRIMARY KEY AUTOINCREMENT, name text); "
                             "CREATE TABLE elements(id integer PRIMARY KEY AUTOINCREMENT, sourceID integer, "
                             "name text); "
                             "CREATE TABLE filters(id integer PRIMARY KEY AUTOINCREMENT, name text)"))
      qFatal("could not create the test database file");
  }
  SQLiteDatabase& db() { return database; }
  SQLiteDatabase* operator->() { return &database; }
  FileLocation file() const { return location; }

 private:
  QTemporaryDir folder;
  FileLocation location;
  SQLiteDatabase database;
};

QString sqlType(SQLiteDatabase& db, const QString& column, qint64 id) {
  RowSetRef rows = db.SQLSelect("SELECT typeof(" + column + ") AS t FROM items WHERE id=" + QString::number(id));
  return rows && !rows->AtEnd() ? rows->TextColumn("t") : QString("<none>");
}

qint64 itemCount(SQLiteDatabase& db) {
  RowSetRef rows = db.SQLSelect("SELECT COUNT(*) AS n FROM items");
  return rows ? rows->Int64Column("n") : -1;
}

// One statement of one of the roads a statement takes; true when it ran.
using StatementRun = std::function<bool(SQLiteDatabase&)>;

}  // namespace

Q_DECLARE_METATYPE(StatementRun)

class SQLiteLayerTest : public QObject {
  Q_OBJECT

 private slots:
  void connectionsAreSerialized();
  void connectNeverCreatesAFile();
  void errorStateFollowsTheLastCall();
  void executeRunsEveryStatementOfTheText();
  void rowSetFindsColumnsWithoutCase();
  void rowSetReads_data();
  void rowSetReads();
  void rowSetRaisesForMissingColumnAndPastTheEnd();
  void preparedStatementBindsAndRunsAgain();
  void prepareReportsRefusedStatements();
  void insertRecordBindsItsValues();
  void namesInReusedArraysAndTextsWithNUL();
  void aNameSetAgainInAnotherCaseKeepsItsPlace_data();
  void aNameSetAgainInAnotherCaseKeepsItsPlace();
  void boundTextsKeepTheirUtf8_data();
  void boundTextsKeepTheirUtf8();
  void insertsOfSeveralShapesNameTheirOwnColumns();
  void insertRecordsStoreWhatSingleInsertsStore_data();
  void insertRecordsStoreWhatSingleInsertsStore();
  void insertRecordsStopAtAFailedStatement();
  void textsOfRowAfterRowReadAsStored();
  void rowSetSortsByAnIntegerColumn();
  void editAndUpdateWriteOnlyTheEditedColumns();
  void updateFailures();
  void transactionsCommitAndRollBack();
  void failedStatementInATransactionLeavesTablesAsTheyWere();
  void statementFailureReachesNewConnectionsAndCounts();
  void keptStatementsRunAgainWithNewValues();
  void keptStatementsLeaveNoReadOpen();
  void killedWorkerStopsInsideALongRead();
  void rowSetMovesToARow();
  void statementHookFailsAStatementOfEveryKind_data();
  void statementHookFailsAStatementOfEveryKind();
  void statementHookCountsAndMayRaise();
  void executeAllStopsAtTheFirstFailure();
};

void SQLiteLayerTest::connectionsAreSerialized() {
  // A serialized connection has its own mutex; SQLite gives none otherwise.
  SQLiteDatabase memory;
  QVERIFY(memory.Connect());
  QVERIFY(sqlite3_db_mutex(memory.RawConnection()->getHandle()) != nullptr);

  FileDatabase file;
  QVERIFY(sqlite3_db_mutex(file->RawConnection()->getHandle()) != nullptr);
}

void SQLiteLayerTest::connectNeverCreatesAFile() {
  QTemporaryDir folder;
  SQLiteDatabase db;
  db.SetDatabaseFile(FileLocation(folder.filePath("missing.zobrin")));
  QVERIFY(!db.Connect());
  QVERIFY(db.Error());
  QVERIFY(!db.IsConnected());
  QVERIFY(QDir(folder.path()).isEmpty());

  QVERIFY(db.CreateDatabaseFile());
  QVERIFY(db.IsConnected());
  QVERIFY(!db.Error());
  QVERIFY(QFileInfo::exists(folder.filePath("missing.zobrin")));
}

void SQLiteLayerTest::errorStateFollowsTheLastCall() {
  SQLiteDatabase db;
  QVERIFY(!db.SQLExecute("SELECT 1"));  // not connected
  QVERIFY(db.Error());

  QVERIFY(db.Connect());
  QVERIFY(!db.Error());
  QVERIFY(!db.SQLExecute("CREATE TABLEX t(x)"));
  QVERIFY(db.Error());
  QVERIFY(!db.ErrorMessage().isEmpty());
  QVERIFY(db.ErrorCode() != 0);
  QVERIFY(db.SQLExecute("CREATE TABLE t(x)"));
  QVERIFY(!db.Error());
  QVERIFY(db.ErrorMessage().isEmpty());

  QVERIFY(db.SQLSelect("SELECT * FROM nowhere") == nullptr);
  QVERIFY(db.Error());
  QVERIFY(db.SQLSelect("SELECT * FROM t") != nullptr);
  QVERIFY(!db.Error());

  db.Close();
  QVERIFY(!db.IsConnected());
  QVERIFY(db.SQLSelect("SELECT 1") == nullptr);
  QVERIFY(db.Error());
}

void SQLiteLayerTest::executeRunsEveryStatementOfTheText() {
  SQLiteDatabase db;
  QVERIFY(db.Connect());
  QVERIFY(db.SQLExecute("CREATE TABLE a(x); CREATE TABLE b(y); INSERT INTO b VALUES(7)"));
  RowSetRef rows = db.SQLSelect("SELECT y FROM b");
  QVERIFY(rows);
  QCOMPARE(rows->RowCount(), 1);
  QCOMPARE(rows->Int64Column("y"), 7);
  QVERIFY(db.SQLSelect("SELECT x FROM a"));
}

void SQLiteLayerTest::rowSetFindsColumnsWithoutCase() {
  auto db = memoryWithTable();
  QVERIFY(db);
  QVERIFY(db->SQLExecute("INSERT INTO items(name, saveInfo) VALUES('one', 'abc')"));
  QVERIFY(db->SQLExecute("CREATE TABLE other(id integer PRIMARY KEY, name text)"));
  QVERIFY(db->SQLExecute("INSERT INTO other VALUES(5, 'five')"));

  RowSetRef rows = db->SQLSelect("SELECT items.id, items.saveInfo, other.* FROM items, other");
  QVERIFY(rows);
  QCOMPARE(rows->ColumnNames(), QStringList({"id", "saveInfo", "id", "name"}));
  QVERIFY(rows->HasColumn("ID"));
  QVERIFY(rows->HasColumn("saveinfo"));
  QCOMPARE(rows->TextColumn("SAVEINFO"), QString("abc"));
  // A name given twice by a join answers with its first column.
  QCOMPARE(rows->Int64Column("Id"), 1);
  QCOMPARE(rows->TextColumn("NAME"), QString("five"));
}

void SQLiteLayerTest::rowSetReads_data() {
  QTest::addColumn<QString>("stored");  // SQL literal
  QTest::addColumn<QVariant>("value");
  QTest::addColumn<QString>("text");
  QTest::addColumn<qint64>("integer");
  QTest::addColumn<bool>("boolean");

  QTest::newRow("NULL") << "NULL" << QVariant() << "" << qint64(0) << false;
  QTest::newRow("zero") << "0" << QVariant(qint64(0)) << "0" << qint64(0) << false;
  QTest::newRow("one") << "1" << QVariant(qint64(1)) << "1" << qint64(1) << true;
  QTest::newRow("large integer") << "9007199254740993" << QVariant(qint64(9007199254740993LL))
                                 << "9007199254740993" << qint64(9007199254740993LL) << true;
  QTest::newRow("negative") << "-12" << QVariant(qint64(-12)) << "-12" << qint64(-12) << true;
  QTest::newRow("real") << "2.75" << QVariant(2.75) << "2.75" << qint64(2) << true;
  QTest::newRow("text true") << "'True'" << QVariant(QString("True")) << "True" << qint64(0) << true;
  QTest::newRow("text false") << "'false'" << QVariant(QString("false")) << "false" << qint64(0) << false;
  QTest::newRow("numeric text") << "' 42'" << QVariant(QString(" 42")) << " 42" << qint64(42) << true;
  QTest::newRow("empty text") << "''" << QVariant(QString("")) << "" << qint64(0) << false;
  QTest::newRow("unicode text") << "'Grüße ☃'" << QVariant(QString("Grüße ☃")) << "Grüße ☃" << qint64(0)
                                << false;
  QTest::newRow("blob") << "x'414243'" << QVariant(QByteArray("ABC")) << "ABC" << qint64(0) << false;
  // Numbers beyond the 64-bit range read as its nearest end.
  const qint64 most = std::numeric_limits<qint64>::max();
  const qint64 least = std::numeric_limits<qint64>::min();
  QTest::newRow("real beyond the range") << "1e23" << QVariant(1e23) << "1e+23" << most << true;
  QTest::newRow("negative real beyond it") << "-1e23" << QVariant(-1e23) << "-1e+23" << least << true;
  QTest::newRow("infinite real") << "9e999" << QVariant(qInf()) << "inf" << most << true;
  QTest::newRow("hex text of 80 bits") << "'&hFFFFFFFFFFFFFFFFFFFF'" << QVariant(QString("&hFFFFFFFFFFFFFFFFFFFF"))
                                       << "&hFFFFFFFFFFFFFFFFFFFF" << most << true;
}

void SQLiteLayerTest::rowSetReads() {
  QFETCH(QString, stored);
  QFETCH(QVariant, value);
  QFETCH(QString, text);
  QFETCH(qint64, integer);
  QFETCH(bool, boolean);

  SQLiteDatabase db;
  QVERIFY(db.Connect());
  // Read once and through a kept statement with a bound value: two readers.
  for (RowSetRef rows : {db.SQLSelect("SELECT " + stored + " AS v"),
                         db.SelectWith("SELECT " + stored + " AS v WHERE ?", {qint64(1)})}) {
    QVERIFY(rows);
    QCOMPARE(rows->Value("v"), value);
    QCOMPARE(rows->Value("v").typeId(), value.typeId());
    QCOMPARE(rows->Value(QStringLiteral("v")), value);
    QCOMPARE(rows->TextColumn("v"), text);
    QVERIFY(!rows->TextColumn("v").isNull());  // NULL reads as the empty text, not a null one
    QCOMPARE(rows->Int64Column("v"), integer);
    QCOMPARE(rows->BooleanColumn("v"), boolean);
  }
}

void SQLiteLayerTest::rowSetRaisesForMissingColumnAndPastTheEnd() {
  auto db = memoryWithTable();
  QVERIFY(db);
  QVERIFY(db->SQLExecute("INSERT INTO items(name) VALUES('a'); INSERT INTO items(name) VALUES('b')"));

  RowSetRef rows = db->SQLSelect("SELECT id, name FROM items ORDER BY id");
  QVERIFY(rows);
  QCOMPARE(rows->RowCount(), 2);
  QVERIFY(!rows->HasColumn("count"));
  QVERIFY_THROWS_EXCEPTION(MissingColumnException, rows->TextColumn("count"));
  QVERIFY_THROWS_EXCEPTION(MissingColumnException, rows->Int64Column("nothing"));
  QVERIFY_THROWS_EXCEPTION(MissingColumnException, rows->BooleanColumn("nothing"));
  try {
    rows->Value("nothing");
    QFAIL("no exception");
  } catch (const RuntimeException&) {
    // a runtime error, so the callers' handlers turn it into their failure
  }

  QCOMPARE(rows->TextColumn("name"), QString("a"));
  rows->MoveNext();
  QCOMPARE(rows->TextColumn("name"), QString("b"));
  rows->MoveNext();
  QVERIFY(rows->AtEnd());
  rows->MoveNext();  // stays at the end
  QVERIFY(rows->AtEnd());
  QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, rows->TextColumn("name"));
  rows->MoveFirst();
  QCOMPARE(rows->TextColumn("name"), QString("a"));

  // An empty result still knows its columns.
  RowSetRef none = db->SQLSelect("SELECT id, name FROM items WHERE id=99");
  QVERIFY(none);
  QVERIFY(none->AtEnd());
  QCOMPARE(none->RowCount(), 0);
  QVERIFY(none->HasColumn("NAME"));
}

void SQLiteLayerTest::preparedStatementBindsAndRunsAgain() {
  auto db = memoryWithTable();
  QVERIFY(db);
  PreparedStatementRef insert = db->Prepare("INSERT INTO items(name, count, flag) VALUES(?, ?, ?)");
  QVERIFY(insert);

  const QString hostile = "x'); DROP TABLE items; --";
  insert->BindText(0, hostile);
  insert->BindInt64(1, 9007199254740993LL);
  insert->BindBoolean(2, true);
  QVERIFY(insert->SQLExecute());
  const qint64 first = db->LastRowID();

  insert->BindText(0, QString());  // a null text is still the empty text
  insert->BindInt64(1, -1);
  insert->BindBoolean(2, false);
  QVERIFY(insert->SQLExecute());
  const qint64 second = db->LastRowID();
  QVERIFY(second > first);

  PreparedStatementRef select = db->Prepare("SELECT * FROM items WHERE name=? ORDER BY id");
  QVERIFY(select);
  select->BindText(0, hostile);
  RowSetRef rows = select->SQLSelect();
  QVERIFY(rows);
  QCOMPARE(rows->RowCount(), 1);
  QCOMPARE(rows->Int64Column("id"), first);
  QCOMPARE(rows->Int64Column("count"), 9007199254740993LL);
  QCOMPARE(rows->BooleanColumn("flag"), true);

  select->BindText(0, "");
  rows = select->SQLSelect();
  QVERIFY(rows);
  QCOMPARE(rows->RowCount(), 1);
  QCOMPARE(rows->Int64Column("id"), second);
  QCOMPARE(sqlType(*db, "name", second), QString("text"));
  QCOMPARE(sqlType(*db, "flag", second), QString("integer"));

  // A placeholder left unbound is NULL.
  PreparedStatementRef partial = db->Prepare("INSERT INTO items(name, count) VALUES(?, ?)");
  QVERIFY(partial);
  partial->BindInt64(1, 3);
  QVERIFY(partial->SQLExecute());
  QCOMPARE(sqlType(*db, "name", db->LastRowID()), QString("null"));
  // Nor does a value of the run before stay in a placeholder NULL now: both
  // inserts below run one kept statement, the second leaving a name out.
  DatabaseRecord named;
  named.TextColumn("name", "named");
  named.Int64Column("count", 1);
  DatabaseRecord unnamed;
  unnamed.Int64Column("count", 2);
  std::vector<qint64> ids;
  QVERIFY(db->InsertRecords("items", {named, named}, ids, true));
  QVERIFY(db->InsertRecords("items", {named, unnamed}, ids, true));
  QCOMPARE(ids.size(), size_t(2));
  QCOMPARE(sqlType(*db, "name", ids[1]), QString("null"));

  // More values than placeholders is a failed run, not a silent one.
  partial->BindInt64(2, 4);
  QVERIFY(!partial->SQLExecute());
  QVERIFY(db->Error());
}

void SQLiteLayerTest::prepareReportsRefusedStatements() {
  auto db = memoryWithTable();
  QVERIFY(db);
  QVERIFY(db->Prepare("SELECT * FROM nowhere WHERE id=?") == nullptr);
  QVERIFY(db->Error());
  QVERIFY(db->Prepare("SELECT * FROM items WHERE id=?") != nullptr);
  QVERIFY(!db->Error());

  // A statement that fails when it runs sets the error there.
  PreparedStatementRef select = db->Prepare("SELECT * FROM items WHERE id=?");
  QVERIFY(db->SQLExecute("DROP TABLE items"));
  QVERIFY(select->SQLSelect() == nullptr);
  QVERIFY(db->Error());

  db->Close();
  QVERIFY(db->Prepare("SELECT 1") == nullptr);
  QVERIFY(db->Error());
}

void SQLiteLayerTest::insertRecordBindsItsValues() {
  auto db = memoryWithTable();
  QVERIFY(db);
  DatabaseRecord record;
  record.TextColumn("Name", "O'Brien \"quoted\"");
  record.TextColumn("saveinfo", QString());
  record.Int64Column("count", 12);
  record.BooleanColumn("FLAG", true);
  QVERIFY(db->InsertRecord("items", record));
  const qint64 id = db->LastRowID();
  QVERIFY(id > 0);

  RowSetRef rows = db->SQLSelect("SELECT * FROM items WHERE id=" + QString::number(id));
  QVERIFY(rows);
  QCOMPARE(rows->TextColumn("name"), QString("O'Brien \"quoted\""));
  QCOMPARE(rows->Int64Column("count"), 12);
  QCOMPARE(rows->BooleanColumn("flag"), true);
  QCOMPARE(sqlType(*db, "saveInfo", id), QString("text"));  // '' and not NULL

  QVERIFY(db->InsertRecord("items", DatabaseRecord()));  // every column at its default
  QCOMPARE(db->LastRowID(), id + 1);

  DatabaseRecord bad;
  bad.TextColumn("nothing", "x");
  QVERIFY(!db->InsertRecord("items", bad));
  QVERIFY(db->Error());
  QVERIFY(!db->InsertRecord("nowhere", record));
  QVERIFY(db->Error());
}

void SQLiteLayerTest::namesInReusedArraysAndTextsWithNUL() {
  auto db = memoryWithTable();
  QVERIFY(db);
  // Names are found again by the address of their array; an array that
  // holds another name by the next call must not answer for the first one.
  char name[8] = "name";
  DatabaseRecord record;
  record.TextColumn(name, QString::fromUtf8("one\0two", 7));
  qstrcpy(name, "count");
  record.Int64Column(name, 3);
  record.Int64Column("COUNT", 4);  // the same column again: its place, its last value
  QCOMPARE(record.Count(), 2);
  QCOMPARE(record.NameAt(1), QString("count"));
  QVERIFY(db->InsertRecord("items", record));

  RowSetRef rows = db->SQLSelect("SELECT * FROM items");
  QVERIFY(rows);
  qstrcpy(name, "name");
  QCOMPARE(rows->TextColumn(name), QString::fromUtf8("one\0two", 7));  // bound whole, past its NUL
  qstrcpy(name, "count");
  QCOMPARE(rows->Int64Column(name), 4);
  qstrcpy(name, "Name");
  QCOMPARE(rows->TextColumn(name).size(), 7);
}

void SQLiteLayerTest::aNameSetAgainInAnotherCaseKeepsItsPlace_data() {
  QTest::addColumn<QString>("first");
  QTest::addColumn<QString>("again");
  QTest::addColumn<bool>("same");
  QTest::newRow("ASCII, other case") << "valueType" << "VALUETYPE" << true;
  QTest::newRow("ASCII, other initial") << "valueType" << "ValueType" << true;
  QTest::newRow("ASCII, one letter longer") << "value" << "values" << false;
  QTest::newRow("ASCII, same length and initial") << "value" << "vaLUE" << true;
  // Qt folds the Kelvin sign to "k" and the long s to "s".
  QTest::newRow("Kelvin sign, then ASCII") << QString::fromUtf16(u"\u212Aind") << "KIND" << true;
  QTest::newRow("ASCII, then long s") << "scope" << QString::fromUtf16(u"\u017Fcope") << true;
  QTest::newRow("accented, other case") << QString::fromUtf16(u"\u00e9tat") << QString::fromUtf16(u"\u00c9TAT") << true;
  QTest::newRow("accented, not the same") << QString::fromUtf16(u"\u00e9tat") << "etat" << false;
}

// Whatever characters a name holds, the one set again without regard to case
// keeps its place and first spelling, and a name that differs is added.
void SQLiteLayerTest::aNameSetAgainInAnotherCaseKeepsItsPlace() {
  QFETCH(QString, first);
  QFETCH(QString, again);
  QFETCH(bool, same);
  DatabaseRecord record;
  record.Int64Column("sourceID", 1);
  record.TextColumn(first, "one");
  record.Int64Column("type", 4);
  record.TextColumn(again, "two");
  QCOMPARE(record.Count(), same ? 3 : 4);
  QCOMPARE(record.NameAt(1), first);
  QCOMPARE(record.Value(first), QVariant(same ? "two" : "one"));
  QCOMPARE(record.Value(again), QVariant("two"));
  QCOMPARE(record.HasColumn(same ? first.toUpper() : QStringLiteral("absent")), same);
}

void SQLiteLayerTest::boundTextsKeepTheirUtf8_data() {
  QTest::addColumn<QString>("text");
  QTest::newRow("empty") << QString("");
  QTest::newRow("short") << QString("Public");
  QTest::newRow("long") << QString("'] A documentation line of a member, long enough to need its own buffer.");
  QTest::newRow("accents and a pair") << QString::fromUtf8("Gr\u00fc\u00dfe \xf0\x9f\x98\x80 fin");
  QTest::newRow("NUL inside") << QString::fromUtf8("one\0two", 7);
  // Lone surrogates are written as toUtf8 writes them ("?"), not as U+FFFD.
  QTest::newRow("lone high at the end") << QString::fromUtf16(u"ab\xD800");
  QTest::newRow("lone low first") << QString::fromUtf16(u"\xDC00xy");
  QTest::newRow("lone high before a text") << QString::fromUtf16(u"\xD800z");
}

void SQLiteLayerTest::boundTextsKeepTheirUtf8() {
  QFETCH(QString, text);
  auto db = memoryWithTable();
  QVERIFY(db);
  // Both the record insert and a prepared statement bind the text; a text
  // after the odd one shows that nothing of it carries over.
  DatabaseRecord record;
  record.TextColumn("name", text);
  QVERIFY(db->InsertRecord("items", record));
  PreparedStatementRef insert = db->Prepare("INSERT INTO items (name, saveInfo) VALUES (?, ?)");
  QVERIFY(insert);
  insert->BindText(0, text);
  insert->BindText(1, QString("after"));
  QVERIFY(insert->SQLExecute());

  RowSetRef rows = db->SQLSelect("SELECT hex(name) AS bytes, saveInfo FROM items ORDER BY id");
  QVERIFY(rows);
  QCOMPARE(rows->RowCount(), 2);
  const QString expected = QString::fromLatin1(text.toUtf8().toHex().toUpper());
  for (; !rows->AtEnd(); rows->MoveNext()) QCOMPARE(rows->TextColumn("bytes"), expected);
  rows->MoveTo(1);
  QCOMPARE(rows->TextColumn("saveInfo"), QString("after"));
}

// Texts are bound from strings kept from run to run, and a text read like
// the one above it in its column shares that one's string: texts that
// repeat, grow, shrink, differ in one byte past a NUL or go to NULL and back
// must all be stored and read as they are, on both roads of a select.
void SQLiteLayerTest::textsOfRowAfterRowReadAsStored() {
  auto db = memoryWithTable();
  QVERIFY(db);
  const QString longText(70000, u'w');
  const QList<QString> names = {"Alpha", "Alpha", "Alp", "Alpha", "", QString(), "", longText,
                                "x", QString::fromUtf8("one\0two", 7), QString::fromUtf8("one\0twp", 7), "Alpha"};
  for (const QString& name : names) {
    DatabaseRecord record;
    if (!name.isNull()) record.TextColumn("name", name);
    record.Int64Column("count", 1);
    QVERIFY(db->InsertRecord("items", record));
  }
  const QString sql = "SELECT name, typeof(name) AS kind FROM items WHERE count%1 ORDER BY id";
  for (const RowSetRef& rows : {db->SQLSelect(sql.arg("=1")), db->SelectWith(sql.arg("=?"), {qint64(1)})}) {
    QVERIFY(rows);
    QCOMPARE(rows->RowCount(), names.size());
    for (const QString& name : names) {
      QCOMPARE(rows->TextColumn("kind"), QString(name.isNull() ? "null" : "text"));
      QCOMPARE(rows->TextColumn("name"), name.isNull() ? QString("") : name);
      rows->MoveNext();
    }
  }
}

void SQLiteLayerTest::insertsOfSeveralShapesNameTheirOwnColumns() {
  auto db = memoryWithTable();
  QVERIFY(db);
  // The same names in another order, in another case, and fewer of them:
  // each record's values reach its own columns, whichever came before.
  for (int round = 0; round < 2; ++round) {
    DatabaseRecord nameFirst;
    nameFirst.TextColumn("name", "a");
    nameFirst.Int64Column("count", 1);
    DatabaseRecord countFirst;
    countFirst.Int64Column("count", 2);
    countFirst.TextColumn("name", "b");
    DatabaseRecord otherCase;
    otherCase.TextColumn("NAME", "c");
    otherCase.Int64Column("Count", 3);
    DatabaseRecord nameOnly;
    nameOnly.TextColumn("name", "d");
    for (const DatabaseRecord* record : {&nameFirst, &countFirst, &otherCase, &nameOnly})
      QVERIFY(db->InsertRecord("items", *record));
  }
  RowSetRef rows = db->SQLSelect("SELECT name, count FROM items ORDER BY id");
  QVERIFY(rows);
  QStringList stored;
  for (; !rows->AtEnd(); rows->MoveNext())
    stored << rows->TextColumn("name") + QString::number(rows->Int64Column("count"));
  QCOMPARE(stored, QStringList({"a1", "b2", "c3", "d0", "a1", "b2", "c3", "d0"}));
}

namespace {

// `count` records in runs of `run` of one shape, then of another: the name
// alone, or the name and a count.
std::vector<DatabaseRecord> recordsInRuns(int count, int run) {
  std::vector<DatabaseRecord> records(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    DatabaseRecord& record = records[static_cast<size_t>(i)];
    record.TextColumn("name", "row" + QString::number(i));
    if ((i / run) % 2 == 1) record.Int64Column("count", i);
  }
  return records;
}

// A table whose largest id is below the one its sequence gives next.
std::unique_ptr<SQLiteDatabase> tableWithADeletedLastRow() {
  auto db = memoryWithTable();
  if (db && !db->ExecuteAll({"INSERT INTO items (name) VALUES ('a'), ('b'), ('c')", "DELETE FROM items WHERE id=3"}))
    return nullptr;
  return db;
}

}  // namespace

void SQLiteLayerTest::insertRecordsStoreWhatSingleInsertsStore_data() {
  QTest::addColumn<int>("count");
  QTest::addColumn<int>("run");
  QTest::addColumn<bool>("leftOutIsNull");
  for (const bool leftOutIsNull : {false, true}) {
    const char* const mixed = leftOutIsNull ? ", shapes mixed" : "";
    QTest::addRow("one%s", mixed) << 1 << 1 << leftOutIsNull;
    QTest::addRow("two shapes in turn%s", mixed) << 6 << 1 << leftOutIsNull;
    QTest::addRow("a run of three%s", mixed) << 3 << 3 << leftOutIsNull;
    QTest::addRow("one short of a full statement%s", mixed) << 31 << 31 << leftOutIsNull;
    QTest::addRow("a full statement%s", mixed) << 32 << 32 << leftOutIsNull;
    QTest::addRow("one past it%s", mixed) << 33 << 33 << leftOutIsNull;
    QTest::addRow("long runs of two shapes%s", mixed) << 150 << 70 << leftOutIsNull;
  }
}

// The rows, their ids and the ids handed back are those of one insert after
// another, whatever the runs of shapes and however many statements they take;
// the count a record leaves out is NULL in both (the table has no default).
void SQLiteLayerTest::insertRecordsStoreWhatSingleInsertsStore() {
  QFETCH(int, count);
  QFETCH(int, run);
  QFETCH(bool, leftOutIsNull);
  const std::vector<DatabaseRecord> records = recordsInRuns(count, run);

  auto single = tableWithADeletedLastRow();
  QVERIFY(single);
  std::vector<qint64> singleIDs;
  for (const DatabaseRecord& record : records) {
    QVERIFY(single->InsertRecord("items", record));
    singleIDs.push_back(single->LastRowID());
  }

  auto together = tableWithADeletedLastRow();
  QVERIFY(together);
  std::vector<qint64> ids{99};
  QVERIFY(together->InsertRecords("items", records, ids, leftOutIsNull));
  QVERIFY(!together->Error());
  QCOMPARE(ids, singleIDs);
  QCOMPARE(ids.front(), qint64(4));
  QCOMPARE(DatabaseInspection::dump(*together), DatabaseInspection::dump(*single));
}

// A statement that fails ends the inserts: the rows before it are in and
// their ids handed back, and the connection holds the error.
void SQLiteLayerTest::insertRecordsStopAtAFailedStatement() {
  auto db = memoryWithTable();
  QVERIFY(db);
  std::vector<DatabaseRecord> records = recordsInRuns(5, 5);
  records[3].TextColumn("nothing", "x");
  std::vector<qint64> ids;
  QVERIFY(!db->InsertRecords("items", records, ids));
  QVERIFY(db->Error());
  QCOMPARE(ids, (std::vector<qint64>{1, 2, 3}));
  RowSetRef rows = db->SQLSelect("SELECT COUNT(*) AS n FROM items");
  QVERIFY(rows);
  QCOMPARE(rows->Int64Column("n"), qint64(3));

  std::vector<qint64> none{7};
  QVERIFY(db->InsertRecords("items", {}, none));
  QVERIFY(none.empty());
}

void SQLiteLayerTest::rowSetSortsByAnIntegerColumn() {
  auto db = memoryWithTable();
  QVERIFY(db);
  QVERIFY(db->SQLExecute("INSERT INTO items(name, count) VALUES ('a', 3), ('b', 1), ('c', 3), ('d', NULL), ('e', 2)"));
  RowSetRef rows = db->SQLSelect("SELECT * FROM items ORDER BY id");
  QVERIFY(rows);
  rows->MoveTo(2);
  rows->SortByInt64Column("COUNT");
  QStringList order;
  for (; !rows->AtEnd(); rows->MoveNext()) order.append(rows->TextColumn("name"));
  // NULL reads as 0; equal values keep the order they had.
  QCOMPARE(order, QStringList({"d", "b", "e", "a", "c"}));
}

void SQLiteLayerTest::editAndUpdateWriteOnlyTheEditedColumns() {
  auto db = memoryWithTable();
  QVERIFY(db);
  QVERIFY(db->SQLExecute("INSERT INTO items(name, saveInfo, count, flag) VALUES('a', 's1', 1, 0)"));
  QVERIFY(db->SQLExecute("INSERT INTO items(name, saveInfo, count, flag) VALUES('b', 's2', 2, 0)"));

  RowSetRef rows = db->SQLSelect("SELECT * FROM items WHERE id=1");
  QVERIFY(rows);
  // Changed behind the row set's back: an update of other columns keeps it.
  QVERIFY(db->SQLExecute("UPDATE items SET saveInfo='changed' WHERE id=1"));

  rows->Edit("items");
  QVERIFY(rows->IsEditing());
  rows->SetTextColumn("NAME", "it's; DROP TABLE items");
  rows->SetInt64Column("count", 9007199254740993LL);
  rows->SetBooleanColumn("Flag", true);
  QCOMPARE(rows->TextColumn("name"), QString("it's; DROP TABLE items"));  // the row shows its edit
  QVERIFY(rows->Update());
  QVERIFY(!db->Error());
  QVERIFY(!rows->IsEditing());

  const QStringList expected = {
      "table items",
      "id=1|name='it's; DROP TABLE items'|saveInfo='changed'|count=9007199254740993|flag=1",
      "id=2|name='b'|saveInfo='s2'|count=2|flag=0",
      "table sqlite_sequence",
      "name='items'|seq=2",
  };
  QCOMPARE(DatabaseInspection::dump(*db), expected);

  // An empty text is written as '' and not as NULL.
  rows->Edit("items");
  rows->SetTextColumn("name", QString());
  QVERIFY(rows->Update());
  QCOMPARE(sqlType(*db, "name", 1), QString("text"));
}

void SQLiteLayerTest::updateFailures() {
  auto db = memoryWithTable();
  QVERIFY(db);
  QVERIFY(db->SQLExecute("INSERT INTO items(name) VALUES('a')"));

  RowSetRef rows = db->SQLSelect("SELECT * FROM items");
  QVERIFY(rows);
  QVERIFY_THROWS_EXCEPTION(RuntimeException, rows->SetTextColumn("name", "x"));  // not editing
  QVERIFY(!rows->Update());
  QVERIFY(db->Error());

  rows->Edit("items");
  QVERIFY_THROWS_EXCEPTION(MissingColumnException, rows->SetTextColumn("nothing", "x"));

  rows->SetTextColumn("name", "x");
  rows->Edit("nowhere");  // a table that does not exist
  rows->SetTextColumn("name", "x");
  QVERIFY(!rows->Update());
  QVERIFY(db->Error());

  // Without an id the row cannot be found again.
  RowSetRef noId = db->SQLSelect("SELECT name FROM items");
  QVERIFY(noId);
  noId->Edit("items");
  noId->SetTextColumn("name", "y");
  QVERIFY(!noId->Update());
  QVERIFY(db->Error());

  // Moving on abandons an edit.
  rows->Edit("items");
  rows->SetTextColumn("name", "z");
  rows->MoveNext();
  QVERIFY(!rows->IsEditing());
  RowSetRef check = db->SQLSelect("SELECT name FROM items");
  QCOMPARE(check->TextColumn("name"), QString("a"));
}

void SQLiteLayerTest::transactionsCommitAndRollBack() {
  auto db = memoryWithTable();
  QVERIFY(db);
  QVERIFY(db->BeginTransaction());
  QVERIFY(db->SQLExecute("INSERT INTO items(name) VALUES('gone')"));
  QVERIFY(db->Rollback());
  QCOMPARE(db->SQLSelect("SELECT * FROM items")->RowCount(), 0);

  QVERIFY(db->BeginTransaction());
  QVERIFY(!db->BeginTransaction());  // no nesting
  QVERIFY(db->Error());
  QVERIFY(db->SQLExecute("INSERT INTO items(name) VALUES('kept')"));
  QVERIFY(db->Commit());
  QCOMPARE(db->SQLSelect("SELECT * FROM items")->RowCount(), 1);

  QVERIFY(!db->Commit());  // none open
  QVERIFY(db->Error());
}

void SQLiteLayerTest::failedStatementInATransactionLeavesTablesAsTheyWere() {
  FileDatabase db;
  QVERIFY(db->SQLExecute("INSERT INTO sources(name) VALUES('s1')"));
  QVERIFY(db->SQLExecute("INSERT INTO elements(sourceID, name) VALUES(1, 'e1')"));
  QVERIFY(db->SQLExecute("INSERT INTO filters(name) VALUES('f1')"));
  const QStringList before = DatabaseInspection::dump(db.db());

  auto failure = StatementFailure::insertInto("filters");
  failure.attach(db.db());
  QVERIFY(db->BeginTransaction());
  QVERIFY(db->SQLExecute("INSERT INTO sources(name) VALUES('s2')"));
  QVERIFY(db->SQLExecute("UPDATE elements SET name='renamed' WHERE id=1"));
  QVERIFY(db->SQLExecute("DELETE FROM filters"));
  DatabaseRecord record;
  record.TextColumn("name", "f2");
  QVERIFY(!db->InsertRecord("filters", record));
  QVERIFY(db->Error());
  QCOMPARE(failure.refusals(), 1);
  QVERIFY(db->Rollback());

  QCOMPARE(DatabaseInspection::dump(db.db()), before);
}

void SQLiteLayerTest::statementFailureReachesNewConnectionsAndCounts() {
  SQLiteDatabase db;
  {
    auto failure = StatementFailure::insertInto("t", 2);
    QVERIFY(db.Connect());  // opened while the failure lives
    QVERIFY(db.SQLExecute("CREATE TABLE t(x)"));
    QVERIFY(db.SQLExecute("INSERT INTO t VALUES(1)"));
    QVERIFY(!db.SQLExecute("INSERT INTO t VALUES(2)"));
    QVERIFY(db.SQLExecute("INSERT INTO t VALUES(3)"));
    QCOMPARE(failure.matches(), 3);
    QCOMPARE(failure.refusals(), 1);
  }
  // The rule ends with the object; the connection goes on working.
  QVERIFY(db.SQLExecute("INSERT INTO t VALUES(4)"));
  QCOMPARE(db.SQLSelect("SELECT * FROM t")->RowCount(), 3);

  {
    auto failure = StatementFailure::transaction("COMMIT");
    failure.attach(db);  // a connection opened before
    QVERIFY(db.BeginTransaction());
    QVERIFY(!db.Commit());
    QVERIFY(db.Rollback());
  }
}

void SQLiteLayerTest::keptStatementsRunAgainWithNewValues() {
  auto db = memoryWithTable();
  QVERIFY(db);
  QVERIFY(db->KeepsCompiledStatements());
  QVERIFY(db->SQLExecute("CREATE TRIGGER refuse BEFORE INSERT ON items WHEN NEW.name = 'bad' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  auto insert = [&](const QString& name, qint64 count) {
    DatabaseRecord record;
    record.TextColumn("name", name);
    record.Int64Column("count", count);
    return db->InsertRecord("items", record);
  };
  auto namesWithCount = [&](qint64 count) {
    QStringList names;
    for (RowSetRef rows = db->SelectWith("SELECT name FROM items WHERE count=? ORDER BY id", {count});
         rows && !rows->AtEnd(); rows->MoveNext())
      names.append(rows->TextColumn("name"));
    return names;
  };

  QVERIFY(insert("a", 1));
  QVERIFY(!insert("bad", 1));  // a failed run is reported...
  QVERIFY(db->ErrorMessage().contains("refused"));
  QVERIFY(insert("b", 1));     // ...and the same text runs again afterwards
  QVERIFY(!db->Error());
  QVERIFY(insert("c", 2));
  QCOMPARE(namesWithCount(1), QStringList({"a", "b"}));
  QCOMPARE(namesWithCount(2), QStringList({"c"}));
  QCOMPARE(namesWithCount(3), QStringList());

  // A table made anew under the same name: kept statements follow the new
  // columns rather than failing or reading the old ones.
  RowSetRef before = db->SelectWith("SELECT * FROM items WHERE count=?", {qint64(1)});
  QVERIFY(before && !before->HasColumn("extra") && before->HasColumn("flag"));
  QVERIFY(db->SQLExecute("DROP TABLE items"));
  QVERIFY(db->SQLExecute("CREATE TABLE items(id integer PRIMARY KEY, count integer, name text, extra text)"));
  QVERIFY(insert("d", 1));
  QCOMPARE(namesWithCount(1), QStringList({"d"}));
  RowSetRef all = db->SelectWith("SELECT * FROM items WHERE count=?", {qint64(1)});
  QVERIFY(all && all->HasColumn("extra") && !all->HasColumn("flag"));
  QCOMPARE(all->TextColumn("name"), QString("d"));

  // Closing with kept statements and opening again works.
  db->Close();
  QVERIFY(db->Connect());
  QVERIFY(db->SQLExecute("CREATE TABLE items(id integer PRIMARY KEY, name text, count integer)"));
  QVERIFY(insert("e", 1));
  QCOMPARE(namesWithCount(1), QStringList({"e"}));
}

void SQLiteLayerTest::keptStatementsLeaveNoReadOpen() {
  // A kept statement that still held its read would keep another
  // connection from writing the file.
  FileDatabase db;
  QVERIFY(db->SQLExecute("INSERT INTO sources(name) VALUES('s1'); INSERT INTO sources(name) VALUES('s2')"));
  RowSetRef rows = db->SelectWith("SELECT name FROM sources WHERE id>=? ORDER BY id", {qint64(1)});
  QVERIFY(rows);
  QCOMPARE(rows->RowCount(), 2);

  SQLiteDatabase other;
  other.SetDatabaseFile(db.file());
  QVERIFY(other.Connect());
  QVERIFY(other.SQLExecute("BEGIN EXCLUSIVE TRANSACTION"));
  QVERIFY(other.SQLExecute("INSERT INTO sources(name) VALUES('s3')"));
  QVERIFY(other.Commit());

  // The same kept statement then reads what the other connection wrote.
  rows = db->SelectWith("SELECT name FROM sources WHERE id>=? ORDER BY id", {qint64(2)});
  QVERIFY(rows);
  QCOMPARE(rows->RowCount(), 2);
  QCOMPARE(rows->TextColumn("name"), QString("s2"));
}

void SQLiteLayerTest::killedWorkerStopsInsideALongRead() {
  // A worker killed while a select reads its rows stops at the next row,
  // not after the last; the kept statement is left ready and another
  // connection can still take the file for writing.
  FileDatabase db;
  QVERIFY(db->SQLExecute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<3000) "
                         "INSERT INTO sources(name) SELECT 's' || i FROM n"));
  const QString sql = "SELECT name FROM sources WHERE id>=? ORDER BY id";
  struct Reader : KillableThread {
    SQLiteDatabase* db = nullptr;
    QString sql;
    bool returned = false;
    void Work() override {
      db->SelectWith(sql, {qint64(1)});
      returned = true;
    }
  } reader;
  reader.db = &db.db();
  reader.sql = sql;
  KillAtYieldPointForTesting(100);
  reader.start();
  reader.wait();
  const qint64 left = YieldPointsBeforeKillForTesting();
  KillAtYieldPointForTesting(0);
  QCOMPARE(left, qint64(0));
  QVERIFY(reader.EndedByKill());
  QVERIFY(!reader.returned);

  SQLiteDatabase other;
  other.SetDatabaseFile(db.file());
  QVERIFY(other.Connect());
  QVERIFY(other.SQLExecute("BEGIN EXCLUSIVE TRANSACTION"));
  QVERIFY(other.Commit());
  RowSetRef rows = db->SelectWith(sql, {qint64(1)});
  QVERIFY(rows);
  QCOMPARE(rows->RowCount(), 3000);
  QCOMPARE(rows->TextColumn("name"), QString("s1"));
}

void SQLiteLayerTest::rowSetMovesToARow() {
  auto db = memoryWithTable();
  QVERIFY(db);
  QVERIFY(db->SQLExecute("INSERT INTO items(name) VALUES('a'); INSERT INTO items(name) VALUES('b'); "
                         "INSERT INTO items(name) VALUES('c')"));
  RowSetRef rows = db->SQLSelect("SELECT id, name FROM items ORDER BY id");
  QVERIFY(rows);
  rows->MoveTo(2);
  QCOMPARE(rows->TextColumn("name"), QString("c"));
  rows->MoveTo(0);
  QCOMPARE(rows->TextColumn("name"), QString("a"));
  rows->MoveTo(3);
  QVERIFY(rows->AtEnd());
  rows->MoveTo(-1);
  QCOMPARE(rows->TextColumn("name"), QString("a"));

  // Moving abandons an edit that was not written.
  rows->Edit("items");
  rows->SetTextColumn("name", "changed");
  rows->MoveTo(1);
  QVERIFY(!rows->IsEditing());
  QVERIFY(db->SQLSelect("SELECT id FROM items WHERE name='changed'")->AtEnd());
}

void SQLiteLayerTest::statementHookFailsAStatementOfEveryKind_data() {
  QTest::addColumn<StatementRun>("run");
  QTest::newRow("execute") << StatementRun([](SQLiteDatabase& db) {
    return db.SQLExecute("INSERT INTO items(name) VALUES('x')");
  });
  QTest::newRow("select") << StatementRun([](SQLiteDatabase& db) {
    return db.SQLSelect("DELETE FROM items RETURNING id") != nullptr;
  });
  QTest::newRow("prepare") << StatementRun([](SQLiteDatabase& db) {
    return db.Prepare("INSERT INTO items(name) VALUES(?)") != nullptr;
  });
  QTest::newRow("prepared run") << StatementRun([](SQLiteDatabase& db) {
    // The prepare is the hook's first statement; the run its second.
    PreparedStatementRef insert = db.Prepare("INSERT INTO items(name) VALUES(?)");
    if (!insert) return true;
    insert->BindText(0, "y");
    return insert->SQLExecute();
  });
  QTest::newRow("insert record") << StatementRun([](SQLiteDatabase& db) {
    DatabaseRecord record;
    record.TextColumn("name", "z");
    return db.InsertRecord("items", record);
  });
  QTest::newRow("row update") << StatementRun([](SQLiteDatabase& db) {
    RowSetRef rows = db.SQLSelect("SELECT * FROM items");
    if (!rows) return true;
    rows->Edit("items");
    rows->SetInt64Column("count", 99);
    return rows->Update();
  });
}

// The hook is asked before each statement, whatever road it takes; the one it
// fails runs not at all and leaves SQLite's error for the code it gave.
void SQLiteLayerTest::statementHookFailsAStatementOfEveryKind() {
  QFETCH(StatementRun, run);
  const auto seeded = [] {
    auto db = memoryWithTable();
    if (db && !db->SQLExecute("INSERT INTO items(name, count) VALUES('kept', 1)")) db.reset();
    return db;
  };

  // Each road runs one statement after the look-ups it needs: the last one
  // the hook is asked about.
  qint64 last = 0;
  {
    auto probe = seeded();
    QVERIFY(probe);
    probe->SetStatementHookForTesting([&](qint64 number, const QString&) {
      last = number;
      return SQLITE_OK;
    });
    QVERIFY(run(*probe));
    QVERIFY(last >= 1);
  }

  auto db = seeded();
  QVERIFY(db);
  const QStringList before = DatabaseInspection::dump(*db);
  QStringList faulted;
  db->SetStatementHookForTesting([&](qint64 number, const QString& sql) {
    if (number != last) return SQLITE_OK;
    faulted.append(sql);
    return SQLITE_IOERR;
  });
  QVERIFY(!run(*db));
  QCOMPARE(faulted.size(), 1);
  QVERIFY(db->Error());
  QCOMPARE(db->ErrorCode(), qint64(SQLITE_IOERR));
  QCOMPARE(db->ErrorMessage(), QString::fromUtf8(sqlite3_errstr(SQLITE_IOERR)));
  db->SetStatementHookForTesting({});
  QCOMPARE(DatabaseInspection::dump(*db), before);  // nothing of it ran
}

void SQLiteLayerTest::statementHookCountsAndMayRaise() {
  auto db = memoryWithTable();
  QVERIFY(db);
  QStringList seen;
  db->SetStatementHookForTesting([&](qint64 number, const QString& sql) {
    seen.append(QString::number(number) + ' ' + sql);
    if (number == 3) throw ThreadEndException();
    return SQLITE_OK;
  });
  QVERIFY(db->SQLExecute("INSERT INTO items(name) VALUES('a'); INSERT INTO items(name) VALUES('b')"));
  QVERIFY(db->SQLSelect("SELECT * FROM items"));
  QVERIFY_THROWS_EXCEPTION(ThreadEndException, db->SQLExecute("INSERT INTO items(name) VALUES('c')"));
  QVERIFY(db->SQLExecute("INSERT INTO items(name) VALUES('d')"));
  // A text of two statements counts once; the raising one ran not at all.
  QCOMPARE(seen, QStringList({"1 INSERT INTO items(name) VALUES('a'); INSERT INTO items(name) VALUES('b')",
                              "2 SELECT * FROM items", "3 INSERT INTO items(name) VALUES('c')",
                              "4 INSERT INTO items(name) VALUES('d')"}));
  QCOMPARE(itemCount(*db), 3);

  // Setting a hook starts the count again; removing it stops the asking.
  db->SetStatementHookForTesting([&](qint64 number, const QString&) { return number == 1 ? SQLITE_FULL : SQLITE_OK; });
  QVERIFY(!db->SQLExecute("INSERT INTO items(name) VALUES('e')"));
  QCOMPARE(db->ErrorCode(), qint64(SQLITE_FULL));
  db->SetStatementHookForTesting({});
  QVERIFY(db->SQLExecute("INSERT INTO items(name) VALUES('f')"));
  QCOMPARE(itemCount(*db), 4);
}

void SQLiteLayerTest::executeAllStopsAtTheFirstFailure() {
  auto db = memoryWithTable();
  QVERIFY(db);
  QVERIFY(db->ExecuteAll({}));
  QVERIFY(!db->ExecuteAll({"INSERT INTO items(name) VALUES('a')", "INSERT INTO nowhere VALUES(1)",
                           "INSERT INTO items(name) VALUES('c')"}));
  QVERIFY(db->Error());
  QVERIFY2(db->ErrorMessage().contains("nowhere"), qPrintable(db->ErrorMessage()));
  QCOMPARE(itemCount(*db), 1);  // the first ran, the last did not
  QVERIFY(db->ExecuteAll({"INSERT INTO items(name) VALUES('d')", "INSERT INTO items(name) VALUES('e')"}));
  QVERIFY(!db->Error());
  QCOMPARE(itemCount(*db), 3);
}

ZOB_REGISTER_TEST(SQLiteLayerTest)

#include "tst_SQLiteLayer.moc"
