#include "support/TestRegistry.h"
#include "ChangesTestSupport.h"

#include "model/records/zob_DB_SourceChanges.h"

#include <QElapsedTimer>
#include <QtTest>

// The change list of one source: its order, whether anything changed, the
// duplicates of all its elements, and the look-up by stored row id.
class SourceChangesTest : public QObject {
  Q_OBJECT

 private slots:
  void newListIsEmpty();
  void orderByFullName_data();
  void orderByFullName();
  void sameChangeTwiceIsHeldTwice();
  void hasChanges();
  void duplicatesOfEveryElement();
  void lookUpByStoredID();
  void lookUpFollowsRowIDsGivenLater();
  void largeListKeepsTheOrderOfAWalk();
};

namespace {

QStringList namesOf(const zob_DB_SourceChanges& list) {
  QStringList names;
  for (qint64 i = 1; i <= list.CountChanges(); ++i) names.append(list.GetChange(i)->GetFullName());
  return names;
}

}  // namespace

void SourceChangesTest::newListIsEmpty() {
  zob_DB_SourceChanges list;
  QCOMPARE(list.CountChanges(), qint64(0));
  QCOMPARE(list.CountInfoChanges(), qint64(0));
  QVERIFY(!list.HasChanges());
  QVERIFY(!list.FoundDuplicateSubElements());
  QVERIFY(!list.GetChange(1));
  QVERIFY(!list.GetInfoChange(1));
  list.AddChange(nullptr);
  QCOMPARE(list.CountChanges(), qint64(0));
  list.SetInfoChanges({});
  QCOMPARE(list.CountInfoChanges(), qint64(0));
}

void SourceChangesTest::orderByFullName_data() {
  // Elements as "namespace:name", added in this order.
  QTest::addColumn<QStringList>("added");
  QTest::addColumn<QStringList>("held");
  QTest::newRow("case ignored, equal names in arrival order")
      << QStringList{":Zeta", ":alpha", ":Alpha"} << QStringList{"alpha", "Alpha", "Zeta"};
  QTest::newRow("b, A, a") << QStringList{":b", ":A", ":a"} << QStringList{"A", "a", "b"};
  QTest::newRow("namespaces sort by the whole text")
      << QStringList{":Zeta", "App:Beta", ":apple", "  :Shape"}
      << QStringList{"App.Beta", "apple", "Shape", "Zeta"};
}

void SourceChangesTest::orderByFullName() {
  QFETCH(QStringList, added);
  QFETCH(QStringList, held);
  zob_DB_SourceChanges list;
  for (const QString& entry : added)
    list.AddChange(elementChange(eChangeType::Added, entry.section(':', 1), entry.section(':', 0, 0)));
  QCOMPARE(namesOf(list), held);
  QVERIFY(!list.GetChange(0));
  QVERIFY(!list.GetChange(list.CountChanges() + 1));
}

void SourceChangesTest::sameChangeTwiceIsHeldTwice() {
  zob_DB_SourceChanges list;
  const ElementChangeRef change = elementChange(eChangeType::Removed, "Util", {}, 8);
  list.AddChange(change);
  list.AddChange(change);
  QCOMPARE(list.CountChanges(), qint64(2));
  QCOMPARE(list.GetChange(1), change);
  QCOMPARE(list.GetChange(2), change);
  QCOMPARE(list.GetChangeForElementWithDBID(eChangeType::Removed, 8), change);
}

void SourceChangesTest::hasChanges() {
  // Only a page change.
  zob_DB_SourceChanges pagesOnly;
  pagesOnly.SetInfoChanges(
      {std::make_shared<zob_DB_InfoChange>(eChangeType::Added, 1, MemberType::Note, "Page", "", "text")});
  QVERIFY(pagesOnly.HasChanges());
  QCOMPARE(pagesOnly.CountInfoChanges(), qint64(1));
  QCOMPARE(pagesOnly.GetInfoChange(1)->InfoName(), QString("Page"));

  // Modified changes that carry nothing count for nothing.
  zob_DB_SourceChanges idle;
  idle.AddChange(elementChange(eChangeType::Modified, "A", {}, 1));
  idle.AddChange(elementChange(eChangeType::Modified, "B", {}, 2));
  QVERIFY(!idle.HasChanges());
  QCOMPARE(idle.CountChanges(), qint64(2));

  // A member change filed after the element change was added still counts.
  const auto util = element("Util", {}, 3);
  const auto change = std::make_shared<zob_DB_ElementChange>(eChangeType::Modified, util);
  idle.AddChange(change);
  QVERIFY(!idle.HasChanges());
  change->AddSubElementChange(memberChange(eChangeType::Removed, util, "Count"));
  QVERIFY(idle.HasChanges());
}

void SourceChangesTest::duplicatesOfEveryElement() {
  // Only duplicates: nothing to apply, but something to tell.
  zob_DB_SourceChanges list;
  for (const QString& name : QStringList{"Beta", "alpha"}) {
    const auto parent = element(name, {}, 1);
    const auto change = std::make_shared<zob_DB_ElementChange>(eChangeType::Modified, parent);
    list.AddChange(change);
    // The kept members matched their rows unchanged; their twins are told.
    for (const QString& memberName : QStringList{"size", "COUNT", "Count"}) {
      const SubElementChangeRef twin = memberChange(eChangeType::Added, parent, memberName);
      twin->MarkAsTwinOf(member<rbProperty>(memberName.left(1).toUpper() + memberName.mid(1).toLower()));
      change->AddSubElementChange(twin);
    }
  }
  QVERIFY(!list.HasChanges());
  QVERIFY(list.FoundDuplicateSubElements());

  RowRecorder sink;
  sink.rows.append("earlier");
  list.AddDuplicateSubElementDescriptionsToListBox(sink);
  QCOMPARE(sink.rows, QStringList({"earlier", "Property | alpha.Count", "Property | alpha.Size",
                                   "Property | Beta.Count", "Property | Beta.Size"}));
}

void SourceChangesTest::lookUpByStoredID() {
  zob_DB_SourceChanges list;
  const ElementChangeRef removed = elementChange(eChangeType::Removed, "Gone", {}, 7);
  const ElementChangeRef zed = elementChange(eChangeType::Modified, "Zed", {}, 7);
  const ElementChangeRef alpha = elementChange(eChangeType::Modified, "Alpha", {}, 7);
  list.AddChange(elementChange(eChangeType::Added, "New"));
  list.AddChange(removed);
  list.AddChange(zed);
  list.AddChange(alpha);

  QCOMPARE(list.GetChangeForElementWithDBID(eChangeType::Removed, 7), removed);
  // Two qualify: the first in list order, not in arrival order.
  QCOMPARE(list.GetChangeForElementWithDBID(eChangeType::Modified, 7), alpha);
  QVERIFY(!list.GetChangeForElementWithDBID(eChangeType::Added, 7));
  QVERIFY(!list.GetChangeForElementWithDBID(eChangeType::Modified, 8));
  // Row id 0 answers none, though the added change's element has no row id.
  QVERIFY(!list.GetChangeForElementWithDBID(eChangeType::Added, 0));
}

void SourceChangesTest::lookUpFollowsRowIDsGivenLater() {
  // An element may get its row id after its change was listed.
  zob_DB_SourceChanges list;
  const auto util = element("Util");
  const auto change = std::make_shared<zob_DB_ElementChange>(eChangeType::Added, util);
  list.AddChange(change);
  QVERIFY(!list.GetChangeForElementWithDBID(eChangeType::Added, 12));
  util->SetDBID(12);
  QCOMPARE(list.GetChangeForElementWithDBID(eChangeType::Added, 12), change);
  change->SetDBID(13);
  QVERIFY(!list.GetChangeForElementWithDBID(eChangeType::Added, 12));
  QCOMPARE(list.GetChangeForElementWithDBID(eChangeType::Added, 13), change);
}

void SourceChangesTest::largeListKeepsTheOrderOfAWalk() {
  // Many changes in a scrambled order, with many equal names: the list must
  // hold what inserting before the first greater name gives, that is, sorted
  // by name with equal names in arrival order, and find each by row id.
  constexpr int count = 20000;
  zob_DB_SourceChanges list;
  std::vector<ElementChangeRef> added;
  added.reserve(count);
  for (int i = 0; i < count; ++i) {
    const int group = (i * 7919) % 1000;
    const QString name = (i % 2 ? QString("E%1") : QString("e%1")).arg(group, 4, 10, QChar('0'));
    added.push_back(elementChange(eChangeType::Modified, name, {}, i + 1));
  }
  QElapsedTimer timer;
  timer.start();
  for (const ElementChangeRef& change : added) list.AddChange(change);
  for (int i = 0; i < count; ++i)
    QCOMPARE(list.GetChangeForElementWithDBID(eChangeType::Modified, i + 1), added[i]);
  qInfo("filed and looked up %d changes in %lld ms", count, timer.elapsed());

  std::vector<ElementChangeRef> expected = added;
  std::stable_sort(expected.begin(), expected.end(), [](const ElementChangeRef& a, const ElementChangeRef& b) {
    return textCompare(a->GetFullName(), b->GetFullName()) < 0;
  });
  for (int i = 0; i < count; ++i) QVERIFY(list.GetChange(i + 1) == expected[i]);
}

ZOB_REGISTER_TEST(SourceChangesTest)
#include "tst_SourceChanges.moc"
