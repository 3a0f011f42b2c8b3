#include "support/TestRegistry.h"
#include "database/NoCaseOrder.h"
#include "platform/sqlite/SQLiteDatabase.h"

#include <QtTest>
#include <algorithm>

namespace {

// The names as SQLite reads them back, in its own NOCASE order and in
// NoCaseOrder's, ids breaking ties as the member reads do.
struct Orders {
  QStringList bySQLite;
  QStringList byCompare;
};

Orders orders(const QStringList& sqlValues) {
  SQLiteDatabase db;
  if (!db.Connect() || !db.SQLExecute("CREATE TABLE t (id integer PRIMARY KEY, name text)")) return {};
  for (const QString& value : sqlValues) db.SQLExecute("INSERT INTO t (name) VALUES (" + value + ")");
  Orders result;
  RowSetRef sorted = db.SQLSelect("SELECT id, name FROM t ORDER BY name COLLATE NOCASE, id");
  for (; sorted && !sorted->AtEnd(); sorted->MoveNext())
    result.bySQLite.append(sorted->TextColumn("id"));
  RowSetRef rows = db.SQLSelect("SELECT id, name FROM t");
  std::vector<std::pair<QString, qint64>> read;
  for (; rows && !rows->AtEnd(); rows->MoveNext()) read.emplace_back(rows->TextColumn("name"), rows->Int64Column("id"));
  std::sort(read.begin(), read.end(), [](const auto& a, const auto& b) {
    const int order = NoCaseOrder::Compare(a.first, b.first);
    return order != 0 ? order < 0 : a.second < b.second;
  });
  for (const auto& [name, id] : read) result.byCompare.append(QString::number(id));
  return result;
}

bool comparable(const QString& sqlValue) {
  SQLiteDatabase db;
  if (!db.Connect()) return false;
  RowSetRef rows = db.SQLSelect("SELECT " + sqlValue + " AS v");
  return rows && !rows->AtEnd() && NoCaseOrder::Comparable(rows->Value("v"));
}

}  // namespace

class NoCaseOrderTest : public QObject {
  Q_OBJECT

 private slots:
  void ordersAsSQLite_data() {
    QTest::addColumn<QStringList>("values");
    QTest::newRow("case only") << QStringList{"'b'", "'B'", "'a'", "'A'", "'b'"};
    // '_' lies between the upper and the lower case letters.
    QTest::newRow("punctuation between the cases") << QStringList{"'a_'", "'aB'", "'A['", "'ab'", "'a@'", "'a`'"};
    QTest::newRow("a prefix first") << QStringList{"'Title'", "'tit'", "''", "'TITLEs'", "'t'"};
    // Only ASCII folds: accented letters keep their case and come after z.
    QTest::newRow("beyond ASCII") << QStringList{"'é'", "'É'", "'z'", "'Z'", "'ä'", "'e'"};
    // Characters above the basic plane (UTF-16 pairs) after its last ones.
    QTest::newRow("above the basic plane")
        << QStringList{"char(0x1F600)", "char(0xFFEE)", "char(0xE000)", "char(0xD7FF)", "char(0x10000)", "'x'"};
  }

  void ordersAsSQLite() {
    QFETCH(QStringList, values);
    const Orders found = orders(values);
    QCOMPARE(found.bySQLite.size(), values.size());
    QCOMPARE(found.byCompare, found.bySQLite);
  }

  // Cells whose order the text read back cannot tell.
  void comparableCells_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("expected");
    QTest::newRow("text") << "'Add'" << true;
    QTest::newRow("empty text") << "''" << true;
    QTest::newRow("number") << "12" << false;
    QTest::newRow("NULL") << "NULL" << false;
    QTest::newRow("blob") << "x'41'" << false;
    QTest::newRow("a NUL inside") << "'a' || char(0) || 'b'" << false;
    QTest::newRow("bytes that are no UTF-8") << "CAST(x'41ff42' AS TEXT)" << false;
  }

  void comparableCells() {
    QFETCH(QString, value);
    QFETCH(bool, expected);
    QCOMPARE(comparable(value), expected);
  }
};

ZOB_REGISTER_TEST(NoCaseOrderTest)

#include "tst_NoCaseOrder.moc"
