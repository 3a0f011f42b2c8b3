#include "support/TestRegistry.h"
#include "database/RowsByElement.h"
#include "platform/sqlite/SQLiteDatabase.h"

#include <QtTest>

namespace {

// The names of a row set's rows, from its first row on.
QStringList namesOf(RowSet& rows) {
  QStringList names;
  for (rows.MoveFirst(); !rows.AtEnd(); rows.MoveNext()) names.append(rows.TextColumn("name"));
  return names;
}

// A table of member rows (id, elementID, name) read back whole.
RowSetRef readOf(SQLiteDatabase& db, const QString& values) {
  if (!db.Connect() || !db.SQLExecute("CREATE TABLE m (id integer PRIMARY KEY, elementID integer, name text)") ||
      !db.SQLExecute("INSERT INTO m VALUES " + values))
    return nullptr;
  return db.SQLSelect("SELECT * FROM m");
}

}  // namespace

class RowsByElementTest : public QObject {
  Q_OBJECT

 private slots:
  void groupsNameTheReadsRowsInFilingOrder();
  void anEditedGroupLeavesTheOthersAsRead();
};

void RowsByElementTest::groupsNameTheReadsRowsInFilingOrder() {
  SQLiteDatabase db;
  RowSetRef read = readOf(db, "(4, 1, 'd'), (2, 2, 'b'), (3, 1, 'c'), (1, 1, NULL)");
  QVERIFY(read);
  // Sorted after the read: a row is filed by its place in the sorted set.
  read->SortByInt64Column("id");
  RowsByElement byElement(read);
  for (qsizetype row = 0; row < read->RowCount(); ++row) {
    read->MoveTo(row);
    byElement.File(read->Int64Column("elementID"), row);
  }
  // An element's rows may be taken more than once.
  for (int take = 0; take < 2; ++take) {
    auto first = byElement.Group(&db, 1);
    QCOMPARE(namesOf(*first), QStringList({"", "c", "d"}));
    first->MoveFirst();
    QVERIFY(!first->Value("name").isValid());  // NULL stays NULL
  }
  QCOMPARE(namesOf(*byElement.Group(&db, 2)), QStringList({"b"}));
  QVERIFY(!byElement.Has(3));
  auto none = byElement.Group(&db, 3);
  QVERIFY(none->AtEnd());
  QVERIFY(none->HasColumn("name"));
  QCOMPARE(byElement.ColumnIndex("NAME"), 2);
  QCOMPARE(RowsByElement().ColumnIndex("name"), -1);
  QVERIFY(RowsByElement().Group(&db, 1)->AtEnd());
}

void RowsByElementTest::anEditedGroupLeavesTheOthersAsRead() {
  SQLiteDatabase db;
  RowSetRef read = readOf(db, "(1, 1, 'a'), (2, 1, 'b')");
  QVERIFY(read);
  RowsByElement byElement(read);
  byElement.File(1, 0);
  byElement.File(1, 1);
  auto edited = byElement.Group(&db, 1);
  auto other = byElement.Group(&db, 1);
  edited->MoveTo(1);
  edited->Edit("m");
  edited->SetTextColumn("name", "changed");
  edited->SetInt64Column("elementID", 5);
  QCOMPARE(namesOf(*edited), QStringList({"a", "changed"}));
  QCOMPARE(namesOf(*other), QStringList({"a", "b"}));
  QCOMPARE(namesOf(*read), QStringList({"a", "b"}));
  edited->MoveTo(1);
  QCOMPARE(edited->Value("elementID"), QVariant(qint64(5)));
  other->MoveTo(1);
  QCOMPARE(other->Value("elementID"), QVariant(qint64(1)));
}

ZOB_REGISTER_TEST(RowsByElementTest)
#include "tst_RowsByElement.moc"
