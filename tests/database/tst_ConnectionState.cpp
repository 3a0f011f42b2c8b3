// The write stamp that tells the main window whether the file was written
// while a reader of its own looked at it.

#include "support/TestRegistry.h"
#include "database/ConnectionState.h"
#include "support/TestDatabase.h"
#include "support/sqlite/DatabaseInspection.h"

#include <QtTest>

class ConnectionStateTest : public QObject {
  Q_OBJECT

 private slots:
  // Reads change nothing; a write of the connection itself, and a commit
  // of another connection to the file, each change the stamp; a write that
  // changes no row does not.
  void writeStamp() {
    TestDatabase database;
    const auto start = ConnectionState::WriteStamp(database.db());
    QVERIFY(start.second >= 0);
    QVERIFY(database->SQLSelect("SELECT * FROM sources"));
    QCOMPARE(ConnectionState::WriteStamp(database.db()), start);

    QVERIFY(database->SQLExecute("UPDATE sources SET name='x' WHERE id=7"));
    QCOMPARE(ConnectionState::WriteStamp(database.db()), start);

    QVERIFY(database->SQLExecute("INSERT INTO filters(name) VALUES ('Own')"));
    const auto afterOwn = ConnectionState::WriteStamp(database.db());
    QCOMPARE(afterOwn.first, start.first);
    QCOMPARE(afterOwn.second, start.second + 1);

    std::unique_ptr<SQLiteDatabase> other = DatabaseInspection::openPlain(database.file());
    QVERIFY(other && other->SQLExecute("INSERT INTO filters(name) VALUES ('Other')"));
    const auto afterOther = ConnectionState::WriteStamp(database.db());
    QVERIFY(afterOther.first != afterOwn.first);
    QCOMPARE(afterOther.second, afterOwn.second);
  }
};

ZOB_REGISTER_TEST(ConnectionStateTest)
#include "tst_ConnectionState.moc"
