// Members of one element with one overload identity: variants of one method
// for different targets (Flush). The first in file order is stored, tracked
// and compared; the later ones are reported as duplicates and never stored
// or matched. A ParamArray method beside its private array twin (Send) is two
// members, each stored and matched by a row of its own.
#include "support/TestRegistry.h"
#include "RescanFixture.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "support/TestDatabase.h"

#include <QtTest>

using namespace RescanFixture;

namespace {

const QString kFixture = QStringLiteral("TwinMembers");
const QString kChannel = QStringLiteral("Channel.xojo_code");

// The first Send, the public one, and its private twin after it.
const QString kKeptSend = QStringLiteral(
    "\t#tag Method, Flags = &h0\n"
    "\t\tSub Send(ParamArray data() As Pair)\n"
    "\t\t  ' ] Queues the pairs for every listener.\n"
    "\t\t  Send(data)\n"
    "\t\tEnd Sub\n"
    "\t#tag EndMethod\n\n");

const QString kPrivateSend = QStringLiteral("\t\tPrivate Sub Send(data() As Pair)\n");

const QStringList kFirstScan = {
    "Added Channel",  "  Added Close()",       "  Added Flush()",
    "  Added mQueue()", "  Added Send(Pair())", "  Added Send(Pair())",
};
const QStringList kDuplicateRows = {"Method | Channel.Flush()"};

// The stored members of Channel: name, scope, parameters, comments.
QStringList storedMembers(zobDatabase& db) {
  QStringList rows;
  for (RowSetRef row = db.SQLSelect("SELECT * FROM subelements ORDER BY name, id"); row && !row->AtEnd();
       row->MoveNext())
    rows.append(QStringList{row->TextColumn("name"), row->TextColumn("scope"), row->TextColumn("parameters"),
                            row->TextColumn("comments")}
                    .join(" | "));
  return rows;
}

QList<qint64> memberIDs(zobDatabase& db) {
  QList<qint64> ids;
  for (RowSetRef row = db.SQLSelect("SELECT id FROM subelements ORDER BY id"); row && !row->AtEnd(); row->MoveNext())
    ids.append(row->Int64Column("id"));
  return ids;
}

const QStringList kStoredFirstScan = {
    "Close | Public |  | Drops the queued pairs.",
    "Flush | Public |  | Writes the queued pairs to the listeners.",
    "Send | Public | ParamArray data() As Pair | Queues the pairs for every listener.",
    "Send | Private | data() As Pair | ",
    "mQueue() | Private |  | ",
};

}  // namespace

class TwinMembersTest : public QObject {
  Q_OBJECT

 private slots:
  void firstScanStoresTheFirstOfEachIdentity();
  void rescanWithoutChangeFindsOnlyTheDuplicates();
  void rescanComparesTheKeptMember_data();
  void rescanComparesTheKeptMember();
};

void TwinMembersTest::firstScanStoresTheFirstOfEachIdentity() {
  TestDatabase db;
  const qint64 source = addSource(db.db());
  const auto project = Project::OfFixture(kFixture)->read();
  const auto changes = db->BuildChangeList(source, project.get());
  QVERIFY(changes);
  QCOMPARE(describe(*changes), kFirstScan);
  QVERIFY(changes->HasChanges());
  QVERIFY(changes->FoundDuplicateSubElements());
  QCOMPARE(duplicateRows(*changes), kDuplicateRows);

  store(db.db(), source, *project);
  QCOMPARE(storedMembers(db.db()), kStoredFirstScan);
}

void TwinMembersTest::rescanWithoutChangeFindsOnlyTheDuplicates() {
  TestDatabase db;
  const qint64 source = addSource(db.db());
  store(db.db(), source, *Project::OfFixture(kFixture)->read());
  const QStringList stored = normalisedDump(db.db());

  const auto project = Project::OfFixture(kFixture)->read();
  const auto changes = db->BuildChangeList(source, project.get());
  QVERIFY(changes);
  // Nothing to apply, and the user is still told of the duplicates.
  QVERIFY(!changes->HasChanges());
  QVERIFY(changes->FoundDuplicateSubElements());
  QCOMPARE(duplicateRows(*changes), kDuplicateRows);
  // A later twin never takes the row of the member it duplicates.
  store(db.db(), source, *project);
  QCOMPARE(normalisedDump(db.db()), stored);
}

void TwinMembersTest::rescanComparesTheKeptMember_data() {
  QTest::addColumn<Edits>("edits");
  QTest::addColumn<QStringList>("expected");
  QTest::addColumn<QStringList>("duplicates");
  // The rows that differ from the first scan's, by name and scope, and the
  // rows gone.
  QTest::addColumn<QStringList>("storedAfter");
  QTest::addColumn<QStringList>("gone");

  QTest::newRow("comment of the first variant")
      << Edits{{kChannel, "to the listeners.", "to every listener."}}
      << QStringList{"Modified Channel", "  Modified Flush() [comments]"} << kDuplicateRows
      << QStringList{"Flush | Public |  | Writes the queued pairs to every listener."} << QStringList{};
  QTest::newRow("parameter name of the public Send")
      << Edits{{kChannel, "Sub Send(ParamArray data() As Pair)", "Sub Send(ParamArray items() As Pair)"}}
      << QStringList{"Modified Channel", "  Modified Send(Pair()) [parameters]"} << kDuplicateRows
      << QStringList{"Send | Public | ParamArray items() As Pair | Queues the pairs for every listener."}
      << QStringList{};
  QTest::newRow("the later variant only") << Edits{{kChannel, "to the session.", "over the session."}}
                                          << QStringList{"Modified Channel"} << kDuplicateRows << QStringList{}
                                          << QStringList{};
  // The private Send keeps its own row: only the public one is gone.
  QTest::newRow("the public Send removed")
      << Edits{{kChannel, kKeptSend, ""}} << QStringList{"Modified Channel", "  Removed Send(Pair())"}
      << kDuplicateRows << QStringList{}
      << QStringList{"Send | Public | ParamArray data() As Pair | Queues the pairs for every listener."};
  // Now the same member as the public one: a duplicate, and its row is gone.
  QTest::newRow("the private Send made a ParamArray method")
      << Edits{{kChannel, kPrivateSend, "\t\tPrivate Sub Send(ParamArray data() As Pair)\n"}}
      << QStringList{"Modified Channel", "  Removed Send(Pair())"}
      << QStringList{"Method | Channel.Flush()", "Method | Channel.Send(Pair())"} << QStringList{}
      << QStringList{"Send | Private | data() As Pair | "};
  // A method whose value type was edited is the stored member, modified.
  QTest::newRow("a Sub made a Function")
      << Edits{{kChannel, "\t\tSub Close()\n\t\t  ' ] Drops the queued pairs.\n\t\tEnd Sub\n",
                "\t\tFunction Close() As Boolean\n\t\t  ' ] Drops the queued pairs.\n\t\tEnd Function\n"}}
      << QStringList{"Modified Channel", "  Modified Close() [valueType]"} << kDuplicateRows << QStringList{}
      << QStringList{};
}

void TwinMembersTest::rescanComparesTheKeptMember() {
  QFETCH(Edits, edits);
  QFETCH(QStringList, expected);
  QFETCH(QStringList, duplicates);
  QFETCH(QStringList, storedAfter);
  QFETCH(QStringList, gone);

  TestDatabase db;
  const qint64 source = addSource(db.db());
  store(db.db(), source, *Project::OfFixture(kFixture)->read());
  const QList<qint64> idsBefore = memberIDs(db.db());

  const auto edited = Project::OfFixture(kFixture, edits);
  const auto project = edited->read();
  const auto changes = db->BuildChangeList(source, project.get());
  QVERIFY(changes);
  QCOMPARE(describe(*changes), expected);
  QCOMPARE(duplicateRows(*changes), duplicates);

  // Stored, the change is exactly that member's; a further rescan of the
  // same text finds nothing more to do.
  store(db.db(), source, *project);
  QStringList stored = kStoredFirstScan;
  for (const QString& row : storedAfter)
    for (QString& earlier : stored)
      if (earlier.section(" | ", 0, 1) == row.section(" | ", 0, 1)) earlier = row;
  for (const QString& row : gone) QVERIFY(stored.removeOne(row));
  QCOMPARE(storedMembers(db.db()), stored);
  // The members that stay keep their rows.
  if (gone.isEmpty()) QCOMPARE(memberIDs(db.db()), idsBefore);
  const auto again = db->BuildChangeList(source, edited->read().get());
  QVERIFY(again && !again->HasChanges());
}

ZOB_REGISTER_TEST(TwinMembersTest)

#include "tst_TwinMembers.moc"
