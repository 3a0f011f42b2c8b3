#include "support/TestRegistry.h"
#include "ChangesTestSupport.h"

#include "model/records/zob_DB_InfoChange.h"
#include "platform/sqlite/RowSet.h"
#include "platform/sqlite/SQLiteDatabase.h"

#include <QtTest>

// The records of one element's or member's change: type texts, field
// modifications, member changes in order with duplicates taken out, whether
// anything changed, and the calls passed on to the items.
class ChangeRecordsTest : public QObject {
  Q_OBJECT

 private slots:
  void typeTexts_data();
  void typeTexts();
  void fieldModifications_data();
  void fieldModifications();
  void memberChangesByNameInFilingOrder();
  void duplicates_data();
  void duplicates();
  void duplicateRowsAreAppended();
  void twinsAreReportedNeverFiled_data();
  void twinsAreReportedNeverFiled();
  void hasChanges_data();
  void hasChanges();
  void gettersCountFromOne();
  void storingIsPassedToTheItems();
  void recordsWithoutTheirItem();
  void infoChange();
};

void ChangeRecordsTest::typeTexts_data() {
  QTest::addColumn<qint64>("type");
  QTest::addColumn<QString>("text");
  QTest::newRow("added") << qint64(eChangeType::Added) << "Added";
  QTest::newRow("removed") << qint64(eChangeType::Removed) << "Removed";
  QTest::newRow("modified") << qint64(eChangeType::Modified) << "Modified";
  QTest::newRow("3") << qint64(3) << "";
  QTest::newRow("-1") << qint64(-1) << "";
}

void ChangeRecordsTest::typeTexts() {
  QFETCH(qint64, type);
  QFETCH(QString, text);
  const ElementChangeRef change = elementChange(type, "Util");
  QCOMPARE(change->GetTypeAsString(), text);
  QCOMPARE(change->GetType(), type);
  QCOMPARE(change->GetChangeType(), type);
  QCOMPARE(zob_DB_InfoChange(type, 1, MemberType::Note, "Page", "", "").GetTypeAsString(), text);
}

void ChangeRecordsTest::fieldModifications_data() {
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("fresh");
  QTest::addColumn<bool>("recorded");
  QTest::newRow("equal") << "Count" << "Count" << false;
  QTest::newRow("both empty") << "" << "" << false;
  QTest::newRow("letter case only") << "count" << "Count" << true;
  QTest::newRow("trailing blank") << "Count" << "Count " << true;
  QTest::newRow("line ends") << "a\r\nb" << "a\nb" << true;
  QTest::newRow("stored empty") << "" << "x" << true;
}

void ChangeRecordsTest::fieldModifications() {
  QFETCH(QString, stored);
  QFETCH(QString, fresh);
  QFETCH(bool, recorded);
  zob_DB_Change change(eChangeType::Modified);
  change.CompareAndAddModification("name", stored, fresh);
  QCOMPARE(change.HasTopLevelModifications(), recorded);
  QCOMPARE(change.CountModifications(), qint64(recorded ? 1 : 0));
  if (!recorded) return;
  const ModificationInfoRef modification = change.GetModification(1);
  QCOMPARE(modification->GetChangedItemName(), QString("name"));
  QCOMPARE(modification->GetOriginalValue(), stored);
  QCOMPARE(modification->GetNewValue(), fresh);

  // Added modifications follow in the order given, without a comparison.
  change.AddModification(std::make_shared<zob_DB_ModificationInfo>("Instances", "", ""));
  QCOMPARE(change.GetModification(2)->GetChangedItemName(), QString("Instances"));
}

void ChangeRecordsTest::memberChangesByNameInFilingOrder() {
  // The parent's plain name, not its namespace-qualified one, heads the
  // member's full name, and the sort key carries no parameters.
  const auto util = element("Util", "App", 4);
  zob_DB_ElementChange change(eChangeType::Modified, util);
  change.AddSubElementChange(memberChange(eChangeType::Added, util, "b"));
  change.AddSubElementChange(memberChange(eChangeType::Added, util, "A", true));
  change.AddSubElementChange(memberChange(eChangeType::Added, util, "a"));
  QCOMPARE(fullNamesOf(change), QStringList({"Method Util.A", "Property Util.a", "Property Util.b"}));
  QVERIFY(!change.FoundDuplicateSubElements());
  QCOMPARE(change.GetFullName(), QString("App.Util"));
  QCOMPARE(change.GetBestName(), QString("App.Util"));

  // Overloads differ in their signatures, so both are listed.
  zob_DB_ElementChange overloads(eChangeType::Added, util);
  for (const QString& parameters : QStringList{"x As Integer", "s As String"})
    overloads.AddSubElementChange(std::make_shared<zob_DB_SubElementChange>(
        eChangeType::Added, member<rbMethod>("Run", parameters), util));
  QCOMPARE(overloads.CountSubElementChanges(), qint64(2));
  QCOMPARE(overloads.GetSubElementChange(1)->GetSignature(), QString("Run(Integer)"));
  QCOMPARE(overloads.GetSubElementChange(1)->GetDuplicateLookupKey(), QString("4:Run(Integer)"));
}

void ChangeRecordsTest::duplicates_data() {
  // Filings as "P name" (property) or "M name" (method), in order.
  QTest::addColumn<QStringList>("filings");
  QTest::addColumn<QStringList>("listed");
  QTest::addColumn<QStringList>("duplicateRows");
  // The first change filed under a key stays; one entry reports the rest.
  QTest::newRow("case-only twin") << QStringList{"P Count", "P count"} << QStringList{"Property Util.Count"}
                                  << QStringList{"Property | App.Util.Count"};
  QTest::newRow("three copies") << QStringList{"P Size", "P Name", "P Size", "P Size"}
                                << QStringList{"Property Util.Name", "Property Util.Size"}
                                << QStringList{"Property | App.Util.Size"};
  QTest::newRow("method and property") << QStringList{"M Count", "P Count"}
                                       << QStringList{"Method Util.Count", "Property Util.Count"}
                                       << QStringList{};
  QTest::newRow("entries by full name") << QStringList{"P zeta", "M beta", "P Zeta", "M Beta"}
                                        << QStringList{"Method Util.beta", "Property Util.zeta"}
                                        << QStringList{"Method | App.Util.beta()", "Property | App.Util.zeta"};
}

void ChangeRecordsTest::duplicates() {
  QFETCH(QStringList, filings);
  QFETCH(QStringList, listed);
  QFETCH(QStringList, duplicateRows);
  const auto util = element("Util", "App", 4);
  zob_DB_ElementChange change(eChangeType::Modified, util);
  for (const QString& filing : filings)
    change.AddSubElementChange(memberChange(eChangeType::Added, util, filing.mid(2), filing.startsWith('M')));

  QCOMPARE(fullNamesOf(change), listed);
  QCOMPARE(change.FoundDuplicateSubElements(), !duplicateRows.isEmpty());
  RowRecorder sink;
  change.AddDuplicateSubElementDescriptionsToListBox(sink);
  QCOMPARE(sink.rows, duplicateRows);
}

void ChangeRecordsTest::duplicateRowsAreAppended() {
  // Rows already in the list stay, and listing twice lists twice: the
  // entries themselves are kept.
  const auto util = element("Util");
  zob_DB_ElementChange change(eChangeType::Added, util);
  change.AddSubElementChange(memberChange(eChangeType::Added, util, "Count"));
  change.AddSubElementChange(memberChange(eChangeType::Added, util, "Count"));
  RowRecorder sink;
  sink.rows.append("earlier");
  change.AddDuplicateSubElementDescriptionsToListBox(sink);
  change.AddDuplicateSubElementDescriptionsToListBox(sink);
  QCOMPARE(sink.rows, QStringList({"earlier", "Property | Util.Count", "Property | Util.Count"}));

  // Without duplicates nothing is added.
  RowRecorder empty;
  zob_DB_ElementChange(eChangeType::Added, util).AddDuplicateSubElementDescriptionsToListBox(empty);
  QVERIFY(empty.rows.isEmpty());
}

void ChangeRecordsTest::twinsAreReportedNeverFiled_data() {
  // Filings in order: "P name" a property change, "T name" the change of a
  // property marked as a later twin of a kept property named "Count".
  QTest::addColumn<QStringList>("filings");
  QTest::addColumn<QStringList>("listed");
  QTest::addColumn<QStringList>("duplicateRows");
  // A rescan: the kept member matched its row unchanged and brought no change.
  QTest::newRow("twin of an unchanged member") << QStringList{"T count"} << QStringList{}
                                               << QStringList{"Property | App.Util.Count"};
  QTest::newRow("twins of an unchanged member") << QStringList{"T count", "T COUNT"} << QStringList{}
                                                << QStringList{"Property | App.Util.Count"};
  QTest::newRow("twin after the kept member's change") << QStringList{"P Count", "T count"}
                                                       << QStringList{"Property Util.Count"}
                                                       << QStringList{"Property | App.Util.Count"};
  QTest::newRow("twin among other members") << QStringList{"P Size", "T Count", "P Name"}
                                            << QStringList{"Property Util.Name", "Property Util.Size"}
                                            << QStringList{"Property | App.Util.Count"};
}

void ChangeRecordsTest::twinsAreReportedNeverFiled() {
  QFETCH(QStringList, filings);
  QFETCH(QStringList, listed);
  QFETCH(QStringList, duplicateRows);
  const auto util = element("Util", "App", 4);
  const auto kept = member<rbProperty>("Count");
  zob_DB_ElementChange change(eChangeType::Modified, util);
  for (const QString& filing : filings) {
    const SubElementChangeRef filed = memberChange(eChangeType::Added, util, filing.mid(2));
    if (filing.startsWith('T')) filed->MarkAsTwinOf(kept);
    change.AddSubElementChange(filed);
  }
  QCOMPARE(fullNamesOf(change), listed);
  QCOMPARE(change.FoundDuplicateSubElements(), !duplicateRows.isEmpty());
  RowRecorder sink;
  change.AddDuplicateSubElementDescriptionsToListBox(sink);
  QCOMPARE(sink.rows, duplicateRows);
  // Only what is filed is stored: a twin's change has nothing to apply.
  QCOMPARE(change.CountSubElementChanges() > 0, change.HasChanges());
}

void ChangeRecordsTest::hasChanges_data() {
  QTest::addColumn<qint64>("type");
  QTest::addColumn<bool>("modification");
  QTest::addColumn<bool>("memberChange");
  QTest::addColumn<bool>("elementLevel");
  QTest::addColumn<bool>("hasChanges");
  QTest::newRow("added, bare") << qint64(eChangeType::Added) << false << false << true << true;
  QTest::newRow("removed, bare") << qint64(eChangeType::Removed) << false << false << true << true;
  QTest::newRow("modified, bare") << qint64(eChangeType::Modified) << false << false << false << false;
  QTest::newRow("modified field") << qint64(eChangeType::Modified) << true << false << true << true;
  QTest::newRow("modified members only") << qint64(eChangeType::Modified) << false << true << false << true;
  QTest::newRow("unknown type, bare") << qint64(7) << false << false << false << false;
}

void ChangeRecordsTest::hasChanges() {
  QFETCH(qint64, type);
  QFETCH(bool, modification);
  QFETCH(bool, memberChange);
  QFETCH(bool, elementLevel);
  QFETCH(bool, hasChanges);
  const auto util = element("Util");
  zob_DB_ElementChange change(type, util);
  if (modification) change.CompareAndAddModification("note", "old", "new");
  if (memberChange) change.AddSubElementChange(::memberChange(eChangeType::Removed, util, "Count"));
  QCOMPARE(change.HasTopLevelModifications(), modification);
  QCOMPARE(change.HasElementLevelChange(), elementLevel);
  QCOMPARE(change.HasChanges(), hasChanges);
}

void ChangeRecordsTest::gettersCountFromOne() {
  const auto util = element("Util");
  zob_DB_ElementChange change(eChangeType::Modified, util);
  change.CompareAndAddModification("name", "a", "b");
  change.AddSubElementChange(memberChange(eChangeType::Added, util, "Count"));
  QVERIFY(!change.GetModification(0));
  QVERIFY(change.GetModification(1));
  QVERIFY(!change.GetModification(2));
  QVERIFY(!change.GetSubElementChange(0));
  QVERIFY(change.GetSubElementChange(1));
  QVERIFY(!change.GetSubElementChange(2));
  QVERIFY(!change.GetSubElementChange(-1));
}

void ChangeRecordsTest::storingIsPassedToTheItems() {
  SQLiteDatabase db;
  RowSet row(&db, {"id"}, {{QVariant(1)}});

  const auto util = element("Util");
  util->setObjID(500);
  zob_DB_ElementChange elementChange(eChangeType::Added, util);
  QCOMPARE(elementChange.GetElementObjID(), qint64(500));
  QCOMPARE(elementChange.GetElementTypeID(), qint64(ElementType::Class));
  QVERIFY(elementChange.AddToDB(&db, 3));
  QCOMPARE(util->calls.sourceID, qint64(3));
  util->calls.answer = false;
  QVERIFY(!elementChange.AddToDB(&db, 3));
  QVERIFY(!elementChange.UpdateDBRecord(&db, &row));
  QVERIFY(!elementChange.UpdateDBRecord(nullptr, &row));
  QVERIFY(!elementChange.UpdateDBRecord(&db, nullptr));
  QCOMPARE(util->calls.updates, 1);

  // A member is stored only under its parent's row id, read when it is
  // stored, so the parent's row goes first.
  const auto count = member<TestProperty>("Count");
  zob_DB_SubElementChange memberChange(eChangeType::Added, count, util);
  QVERIFY(!memberChange.AddToDB(&db, 3));
  QCOMPARE(count->calls.inserts, 0);
  elementChange.SetDBID(41);
  QCOMPARE(util->GetDBID(), qint64(41));
  QCOMPARE(memberChange.GetParentElementDBID(), qint64(41));
  QVERIFY(memberChange.AddToDB(&db, 3));
  QCOMPARE(count->calls.inserts, 1);
  QCOMPARE(count->calls.sourceID, qint64(3));
  QCOMPARE(count->calls.parentDBID, qint64(41));

  QVERIFY(memberChange.UpdateDBRecord(&db, &row));
  QVERIFY(!memberChange.UpdateDBRecord(nullptr, &row));
  QVERIFY(!memberChange.UpdateDBRecord(&db, nullptr));
  QCOMPARE(count->calls.updates, 1);

  memberChange.SetDBID(77);
  QCOMPARE(count->GetDBID(), qint64(77));
  QCOMPARE(memberChange.GetDBID(), qint64(77));
  QCOMPARE(memberChange.GetSubElement(), rbSubElementRef(count));
}

void ChangeRecordsTest::recordsWithoutTheirItem() {
  SQLiteDatabase db;
  RowSet row(&db, {"id"}, {{QVariant(1)}});
  zob_DB_ElementChange noElement(eChangeType::Added, nullptr);
  QCOMPARE(noElement.GetDBID(), qint64(0));
  noElement.SetDBID(5);
  QCOMPARE(noElement.GetFullName(), QString());
  QCOMPARE(noElement.GetBestName(), QString());
  QCOMPARE(noElement.GetElementTypeID(), qint64(0));
  QVERIFY(!noElement.AddToDB(&db, 1));
  QVERIFY(!noElement.UpdateDBRecord(&db, &row));

  // Without a parent the member's own name is its full name.
  const auto orphan = std::make_shared<zob_DB_SubElementChange>(eChangeType::Added, member<TestProperty>("Count"),
                                                                nullptr);
  QCOMPARE(orphan->GetFullName(), QString("Count"));
  QCOMPARE(orphan->GetParentElementDBID(), qint64(0));
  QVERIFY(!orphan->AddToDB(&db, 1));

  zob_DB_SubElementChange noMember(eChangeType::Added, nullptr, element("Util"));
  QCOMPARE(noMember.GetFullName(), QString());
  QCOMPARE(noMember.GetName(), QString());
  QCOMPARE(noMember.GetSubElementTypeID(), qint64(0));
  QVERIFY(!noMember.UpdateDBRecord(&db, &row));

  // The base record carries no item at all.
  zob_DB_Change bare(eChangeType::Modified);
  QCOMPARE(bare.GetDBID(), qint64(0));
  QVERIFY(!bare.AddToDB(&db, 1));
  QVERIFY(!bare.UpdateDBRecord(&db, &row));
}

void ChangeRecordsTest::infoChange() {
  const zob_DB_InfoChange change(eChangeType::Modified, 9, MemberType::Note, "zob_Fields", "old text", "new text");
  QCOMPARE(change.InfoName(), QString("zob_Fields"));
  QCOMPARE(change.InfoOldContents(), QString("old text"));
  QCOMPARE(change.InfoNewContents(), QString("new text"));
  QCOMPARE(change.InfoTypeAsString(false), QString("Note"));
  QCOMPARE(change.InfoTypeAsString(true), QString("Notes"));
}

ZOB_REGISTER_TEST(ChangeRecordsTest)
#include "tst_ChangeRecords.moc"
