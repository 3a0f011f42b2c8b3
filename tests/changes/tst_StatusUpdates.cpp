#include "support/TestRegistry.h"
#include "ChangesTestSupport.h"

#include "model/records/zob_DB_SourceChanges.h"
#include "platform/SharedExceptions.h"
#include "support/TestDatabase.h"

#include <QtTest>

// Which documentation sets a rescan flags, read from the change list and the
// flags already stored.
class StatusUpdatesTest : public QObject {
  Q_OBJECT

 private slots:
  void flagsBySetAndChangeKind_data();
  void flagsBySetAndChangeKind();
  void sourceInNoSet();
  void nothingReadWithoutChangesOrSource();
  void failedSelectRaises();
};

namespace {

// Source 1 is used by sets 10 (nothing flagged), 11 (its link already
// flagged), 12 (already needs a rebuild) and 14 (linked twice); set 13 uses
// only source 2.
void seed(SQLiteDatabase& db) {
  const char* statements[] = {
      "INSERT INTO docSets (id, name, needsExport) VALUES (10, 'A', 0), (11, 'B', 0), (12, 'C', 1), "
      "(13, 'D', 0), (14, 'E', 0)",
      "INSERT INTO docSetSources (docSetID, sourceID, hasUnacknowledgedChanges) VALUES "
      "(10, 1, 0), (11, 1, 1), (12, 1, 0), (13, 2, 0), (14, 1, 0), (14, 1, 0)",
  };
  for (const char* sql : statements) QVERIFY2(db.SQLExecute(sql), qPrintable(db.ErrorMessage()));
}

// "10:U 12:UN": set id, then U for the unacknowledged-changes flag and N for
// needs-export, in id order.
QString describe(const DocSetStatusUpdates& updates) {
  QStringList parts;
  for (const auto& [id, update] : updates) {
    QString flags;
    if (update.HasUnacknowledgedDocSetSourceChanges()) flags += 'U';
    if (update.NeedsExport()) flags += 'N';
    parts.append(QString::number(id) + ':' + flags);
  }
  return parts.join(' ');
}

// Builds a change list from a short code: "E+" a new element, "E~" an element
// whose own row changed, "m+", "m-", "m~" a member change under an unchanged
// element, "i" a changed info page.
zob_DB_SourceChanges changesFrom(const QString& code) {
  zob_DB_SourceChanges list;
  InfoChangeList pages;
  int n = 0;
  for (const QString& part : code.split(' ', Qt::SkipEmptyParts)) {
    const QString name = "E" + QString::number(++n);
    if (part == "i") {
      pages.append(std::make_shared<zob_DB_InfoChange>(eChangeType::Modified, 1, 7, "Intro", "old", "new"));
      continue;
    }
    const qint64 type = part.endsWith('+') ? eChangeType::Added : part.endsWith('-') ? eChangeType::Removed
                                                                                     : eChangeType::Modified;
    auto item = element(name);
    if (part.startsWith('E')) {
      auto change = std::make_shared<zob_DB_ElementChange>(type, item);
      if (type == eChangeType::Modified) change->CompareAndAddModification("name", "old", "new");
      list.AddChange(change);
    } else {
      auto change = std::make_shared<zob_DB_ElementChange>(eChangeType::Modified, item);
      change->AddSubElementChange(memberChange(type, item, "Member"));
      list.AddChange(change);
    }
  }
  list.SetInfoChanges(pages);
  return list;
}

}  // namespace

void StatusUpdatesTest::flagsBySetAndChangeKind_data() {
  QTest::addColumn<QString>("changes");
  QTest::addColumn<QString>("expected");
  QTest::newRow("new members only") << "m+" << "10:U 12:U 14:U";
  QTest::newRow("a new element") << "E+" << "10:U 12:U 14:U";
  QTest::newRow("an info page only") << "i" << "10:N 11:N 14:N";
  QTest::newRow("a member removed") << "m-" << "10:N 11:N 14:N";
  QTest::newRow("a member modified") << "m~" << "10:N 11:N 14:N";
  QTest::newRow("an element's own row modified") << "E~" << "10:N 11:N 14:N";
  QTest::newRow("additions and a removal") << "E+ m-" << "10:UN 11:N 12:U 14:UN";
}

void StatusUpdatesTest::flagsBySetAndChangeKind() {
  QFETCH(QString, changes);
  QFETCH(QString, expected);
  TestDatabase db;
  seed(db.db());
  QCOMPARE(describe(changesFrom(changes).GetDocSetStatusUpdates(&db.db(), 1)), expected);
}

// Both selects run and find no rows.
void StatusUpdatesTest::sourceInNoSet() {
  TestDatabase db;
  seed(db.db());
  QVERIFY(changesFrom("E+ m- i").GetDocSetStatusUpdates(&db.db(), 3).empty());
}

void StatusUpdatesTest::nothingReadWithoutChangesOrSource() {
  // A connection without tables: any select would fail and raise.
  SQLiteDatabase empty;
  QVERIFY(empty.Connect());
  QVERIFY(changesFrom("").GetDocSetStatusUpdates(&empty, 1).empty());
  QVERIFY(changesFrom("E+ i").GetDocSetStatusUpdates(&empty, 0).empty());
  QVERIFY(changesFrom("E+ i").GetDocSetStatusUpdates(nullptr, 1).empty());
  // A modified element with no change of its own and no member changes.
  zob_DB_SourceChanges quiet;
  quiet.AddChange(elementChange(eChangeType::Modified, "Quiet"));
  QVERIFY(quiet.GetDocSetStatusUpdates(&empty, 1).empty());
}

void StatusUpdatesTest::failedSelectRaises() {
  SQLiteDatabase empty;
  QVERIFY(empty.Connect());
  QVERIFY_THROWS_EXCEPTION(DatabaseOperationFailedException, changesFrom("m+").GetDocSetStatusUpdates(&empty, 1));
  QVERIFY_THROWS_EXCEPTION(DatabaseOperationFailedException, changesFrom("i").GetDocSetStatusUpdates(&empty, 1));
}

ZOB_REGISTER_TEST(StatusUpdatesTest)
#include "tst_StatusUpdates.moc"
