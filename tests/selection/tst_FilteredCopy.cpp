#include "SelectionTestSupport.h"
#include "elements/rbClass.h"
#include "model/ItemTypeCodes.h"
#include "model/rbSubElement.h"
#include "selection/SelectionStores.h"
#include "selection/zobFilter.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QtTest>

using namespace SelectionTestSupport;

namespace {

qint64 countRows(SQLiteDatabase& db, const QString& table) {
  return db.SQLSelect("SELECT COUNT(*) AS n FROM " + table)->Int64Column("n");
}

qint64 countMembers(const zobElementSet& set) {
  qint64 members = 0;
  for (const ElementRef& element : set.GetAllElements()) members += element->CountSubElements();
  return members;
}

}  // namespace

class FilteredCopyTest : public QObject {
  Q_OBJECT

 private slots:
  void copyWithoutFilter();
  void copyWithFilter_data();
  void copyWithFilter();
  void comparison();
  void roundTripThroughTheStoredSelection();
};

void FilteredCopyTest::copyWithoutFilter() {
  TestDatabase db;
  seedContents(db.db());
  const auto set = zobElementSet::Load(&db.db(), 1, 0, zobElementSet::AllOfSource, false);
  const auto copy = zobElementSet::FilteredCopy(*set, nullptr, false);

  QCOMPARE(describe(*copy), describe(*set));  // folders too, and nothing marked
  QCOMPARE(copy->CountInfoModuleDocs(), 0);
  QVERIFY(copy->CompareContentsBySignature(set.get()));
  // New elements sharing the member objects; each keeps its own lists.
  const auto alpha = set->GetClass("Alpha");
  QVERIFY(copy->GetClass("Alpha") != alpha);
  QCOMPARE(copy->GetClass("Alpha")->GetAllSubElements(), alpha->GetAllSubElements());
  copy->RemoveSubElement(ElementType::Class, 2, MemberType::Method, 22, false);
  QCOMPARE(alpha->CountSubElements(), 2);
}

void FilteredCopyTest::copyWithFilter_data() {
  QTest::addColumn<QStringList>("components");
  QTest::addColumn<QStringList>("expected");

  // Alpha and Empty carry notes. A "*" marks an element kept only for its
  // members; the folder is never kept.
  QTest::newRow("documented classes, public methods")
      << QStringList{"zobFC_Class=1", "zobFC_ClassMethPub=0", "zobFC_ModMethGlob=0", "zobFC_Folder=0"}
      << QStringList{"Class Alpha: Go()", "Class beta: Run() *", "Class Empty", "Class Util.Zeta: Spin() *",
                     "Module Tools: Help() *"};
  QTest::newRow("classes without members")
      << QStringList{"zobFC_Class=0"} << QStringList{"Class Alpha", "Class beta", "Class Empty", "Class Util.Zeta"};
  QTest::newRow("empty filter") << QStringList{} << QStringList{};
}

void FilteredCopyTest::copyWithFilter() {
  QFETCH(QStringList, components);
  QFETCH(QStringList, expected);
  TestDatabase db;
  seedContents(db.db());
  execute(db.db(), {"UPDATE elements SET note='Documented.' WHERE id IN (2, 7)"});
  const auto set = zobElementSet::Load(&db.db(), 1, 0, zobElementSet::AllOfSource, false);
  zobFilter filter(1, "test");
  for (const QString& component : components)
    filter.AddComponent(component.section('=', 0, 0), component.section('=', 1).toLongLong());

  QCOMPARE(describe(*zobElementSet::FilteredCopy(*set, &filter, false)), expected);
}

void FilteredCopyTest::comparison() {
  TestDatabase db;
  execute(db.db(), {"INSERT INTO sources(id, name) VALUES (1, 'A'), (2, 'B'), (3, 'C'), (4, 'D')",
                    "INSERT INTO elements(id, sourceID, type, name, namespace) VALUES (1, 1, 1, 'Alpha', ''),"
                    " (2, 2, 1, 'ALPHA', ''), (3, 3, 3, 'alpha', ''), (4, 4, 1, 'Alpha', '')",
                    "INSERT INTO subelements(sourceID, elementID, type, name, valueType, value) VALUES"
                    " (1, 1, 4, 'Go', '', ''), (2, 2, 4, 'GO', '', ''), (3, 3, 4, 'go', '', ''),"
                    " (4, 4, 4, 'Go', '', ''), (4, 4, 6, 'Size', 'Integer', '')"});
  auto load = [&](qint64 source) { return zobElementSet::Load(&db.db(), source, 0, zobElementSet::AllOfSource, false); };
  const auto one = load(1);
  QVERIFY(one->CompareContentsBySignature(load(2).get()));   // names and signatures without regard to case
  QVERIFY(one->CompareContentsBySignature(load(3).get()));   // kinds are not compared
  QVERIFY(!one->CompareContentsBySignature(load(4).get()));  // a member more
  QVERIFY(!one->CompareContentsBySignature(nullptr));
  const zobElementSet empty;
  QVERIFY(empty.CompareContentsBySignature(load(99).get()));
  QVERIFY(!empty.CompareContentsBySignature(one.get()));
}

// The whole source written as a set's selection reads back as the same
// contents; moving an item that is not the last of its list out and back
// puts it at the end, which the comparison with a snapshot sees.
void FilteredCopyTest::roundTripThroughTheStoredSelection() {
  TestDatabase db;
  const qint64 source = storeFixtureProject(db.db(), "DocumentedProject");
  const qint64 docSet = addDocSet(db.db(), "Manual");
  const auto whole = zobElementSet::Load(&db.db(), source, docSet, zobElementSet::AllOfSource, false);
  QVERIFY(whole->CountClasses() >= 2);
  QVERIFY(StoreDocSetSelection(&db.db(), source, docSet, *whole));
  QCOMPARE(countRows(db.db(), "docSetElements"), whole->GetAllElements().size());
  QCOMPARE(countRows(db.db(), "docSetSubElements"), countMembers(*whole));

  const auto taken = zobElementSet::Load(&db.db(), source, docSet, zobElementSet::InDocSet, false);
  QVERIFY(taken->CompareContentsBySignature(whole.get()));
  QVERIFY(zobElementSet::Load(&db.db(), source, docSet, zobElementSet::NotInDocSet, false)->GetAllElements().isEmpty());

  const auto snapshot = zobElementSet::FilteredCopy(*taken, nullptr, false);
  QVERIFY(taken->CompareContentsBySignature(snapshot.get()));

  // The last class out and back stays where it was.
  const auto last = taken->GetClass(taken->CountClasses());
  taken->RemoveElement(ElementType::Class, last->GetDBID());
  taken->AddElement(last, false);
  QVERIFY(taken->CompareContentsBySignature(snapshot.get()));

  // The first class out and back goes to the end.
  const auto first = taken->GetClass(1);
  taken->RemoveElement(ElementType::Class, first->GetDBID());
  taken->AddElement(first, false);
  QVERIFY(!taken->CompareContentsBySignature(snapshot.get()));

  // A member that is not the last of its list, out and back.
  const auto reloaded = zobElementSet::Load(&db.db(), source, docSet, zobElementSet::InDocSet, false);
  const auto canvas = reloaded->GetClass(1);
  QVERIFY(canvas->CountMethods() >= 2);
  const rbSubElementRef method = canvas->GetSubElement(MemberType::Method, 1);
  reloaded->RemoveSubElement(ElementType::Class, canvas->GetDBID(), MemberType::Method, method->GetDBID(), false);
  QVERIFY(!reloaded->CompareContentsBySignature(snapshot.get()));
  reloaded->AddSubElement(canvas.get(), method, false, false);
  QCOMPARE(canvas->CountSubElements(), snapshot->GetClass(1)->CountSubElements());
  QVERIFY(!reloaded->CompareContentsBySignature(snapshot.get()));
}

ZOB_REGISTER_TEST(FilteredCopyTest)
#include "tst_FilteredCopy.moc"
