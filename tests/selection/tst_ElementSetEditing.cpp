/*
 * Checks editing and querying of an element set held in memory. Most tests load source 1 of the
 * seeded rows, change or copy from that set, and compare the result as text or by object identity.
 * Identity matters because adding an element shares the object, while adding a member of an
 * element the set lacks creates a copy of the parent. Positions count from 1, whereas row ids come
 * from the database, and the tests use both.
 */
#include "SelectionTestSupport.h"
#include "elements/rbClass.h"
#include "elements/rbFolder.h"
#include "model/rbConstant.h"
#include "model/ItemTypeCodes.h"
#include "model/rbEventDefinition.h"
#include "model/rbSubElement.h"
#include "platform/SharedExceptions.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QtTest>

using namespace SelectionTestSupport;

namespace {

// Seeds and loads in one go, so call it once per database: the seed rows have fixed ids. A test
// that needs altered rows must seed, update and load by itself, as queriesByPositionNameAndRowID
// does.
std::shared_ptr<zobElementSet> wholeContents(TestDatabase& db) {
  seedContents(db.db());
  return zobElementSet::Load(&db.db(), 1, 0, zobElementSet::AllOfSource, false);
}

// Compares names with regard to case and returns null when the element has no such member.
rbSubElementRef memberNamed(const ElementRef& element, const QString& name) {
  for (const rbSubElementRef& member : element->GetAllSubElements())
    if (member->GetName() == name) return member;
  return nullptr;
}

}  // namespace

class ElementSetEditingTest : public QObject {
  Q_OBJECT

 private slots:
  void sortedAddPlacesByFullName();
  void addSubElementCopiesAMissingParent();
  void removeSubElement_data();
  void removeSubElement();
  void createElementCopy();
  void removalsWithoutTarget();
  void queriesOfAnEmptySet();
  void queriesByPositionNameAndRowID();
  void kindsInFixedOrder();
};

void ElementSetEditingTest::sortedAddPlacesByFullName() {
  TestDatabase db;
  const auto whole = wholeContents(db);
  zobElementSet set;
  // Added out of order on purpose. GetClass looks up the short name "Zeta", but sorting uses
  // "Util.Zeta". Case is ignored, otherwise "beta" would come last.
  for (const QString& name : QStringList{"Zeta", "beta", "Empty", "Alpha"}) set.AddElement(whole->GetClass(name), true);
  QCOMPARE(describe(set), (QStringList{"Class Alpha: Go(), kMax", "Class beta: Run(), Size", "Class Empty",
                                       "Class Util.Zeta: Spin()"}));

  // An equal full name goes after the elements that have it.
  const ElementRef second = set.CreateElementCopy(whole->GetClass("beta").get(), eSubElementCopyType::Default);
  // With Alpha at 1 and beta at 2, the copy lands at 3, ahead of Empty.
  set.AddElement(second, true);
  QCOMPARE(set.GetClass(2), whole->GetClass("beta"));
  QCOMPARE(set.GetElement(ElementType::Class, 3), second);
}

void ElementSetEditingTest::addSubElementCopiesAMissingParent() {
  TestDatabase db;
  const auto whole = wholeContents(db);
  const auto alpha = whole->GetClass("Alpha");
  const rbSubElementRef kMax = memberNamed(alpha, "kMax");

  zobElementSet taken;
  // The set has no Alpha yet, so this first creates a copy without members and then adds kMax to
  // it. Go is not brought along.
  taken.AddSubElement(alpha.get(), kMax, false, false);
  QCOMPARE(describe(taken), QStringList{"Class Alpha: kMax"});
  QVERIFY(taken.GetClass(1) != alpha);  // a copy, holding the member object itself
  QCOMPARE(taken.GetClass(1)->GetConstant(1), std::static_pointer_cast<rbConstant>(kMax));

  // A member the element holds already changes nothing and raises nothing.
  taken.AddSubElement(alpha.get(), kMax, false, false);
  // The copy is found by Alpha's row id, so Go joins it and no second class appears.
  taken.AddSubElement(alpha.get(), memberNamed(alpha, "Go"), false, false);
  QCOMPARE(describe(taken), QStringList{"Class Alpha: Go(), kMax"});
  QCOMPARE(alpha->CountSubElements(), 2);  // the source element keeps its own lists

  // A parent not stored yet (row id 0) finds its copy by that id too.
  zobElementSet unsaved;
  const auto fresh = std::make_shared<rbClass>();
  unsaved.AddSubElement(fresh.get(), kMax, false, false);
  unsaved.AddSubElement(fresh.get(), memberNamed(alpha, "Go"), false, false);
  // Had row id 0 been treated as "not found", each call would have made its own copy and the count
  // would be 2.
  QCOMPARE(unsaved.CountClasses(), 1);
  QCOMPARE(unsaved.GetClass(1)->CountSubElements(), 2);
}

// The drop flag decides what happens to an element whose last member is removed. With 21 and then
// 22 taken from Alpha, dropping removes the class as well, while keeping leaves a bare "Class
// Alpha".
void ElementSetEditingTest::removeSubElement_data() {
  QTest::addColumn<qint64>("elementID");
  QTest::addColumn<QList<qint64>>("memberIDs");
  QTest::addColumn<bool>("drop");
  QTest::addColumn<QStringList>("classes");

  const QList<qint64> both{21, 22};
  QTest::newRow("one member, dropping") << qint64(2) << QList<qint64>{21} << true
                                        << QStringList{"Class Alpha: Go()", "Class beta: Run(), Size", "Class Empty"};
  QTest::newRow("last member, dropping")
      << qint64(2) << both << true << QStringList{"Class beta: Run(), Size", "Class Empty"};
  QTest::newRow("last member, keeping")
      << qint64(2) << both << false << QStringList{"Class Alpha", "Class beta: Run(), Size", "Class Empty"};
  // Nothing removed, so an element without members stays even when dropping.
  QTest::newRow("member the element lacks") << qint64(7) << QList<qint64>{22} << true
                                            << QStringList{"Class Alpha: Go(), kMax", "Class beta: Run(), Size",
                                                           "Class Empty"};
}

void ElementSetEditingTest::removeSubElement() {
  QFETCH(qint64, elementID);
  QFETCH(QList<qint64>, memberIDs);
  QFETCH(bool, drop);
  QFETCH(QStringList, classes);
  TestDatabase db;
  const auto set = wholeContents(db);
  // Takes Util.Zeta out first, leaving the three classes that the expected lists start from.
  set->RemoveClassWithDBID(3);
  // A member is addressed by kind and row id together; of the ids used here 21 is the constant and
  // 22 the method.
  for (qint64 id : memberIDs)
    set->RemoveSubElement(ElementType::Class, elementID, id == 21 ? MemberType::Constant : MemberType::Method, id, drop);
  // Classes come first in GetAllElements, so cutting at their count drops the lines of modules and
  // folders.
  QCOMPARE(describe(*set).mid(0, set->CountClasses()), classes);
}

void ElementSetEditingTest::createElementCopy() {
  TestDatabase db;
  const auto whole = wholeContents(db);
  const auto alpha = whole->GetClass("Alpha");
  // Set on the source element so that the check below can show the copy starts with the mark
  // cleared.
  alpha->pOnlyMatchedBySubelement = true;

  const ElementRef copy = whole->CreateElementCopy(alpha.get(), eSubElementCopyType::Default);
  QVERIFY(std::dynamic_pointer_cast<rbClass>(copy));
  QCOMPARE(copy->GetDBID(), alpha->GetDBID());
  QCOMPARE(copy->GetFullName(), alpha->GetFullName());
  // The copy takes over identity and name but no members; adding those is left to the caller, as
  // AddSubElement does.
  QCOMPARE(copy->CountSubElements(), 0);
  QVERIFY(!copy->pOnlyMatchedBySubelement);
  QCOMPARE(whole->CreateElementCopy(whole->GetFolder(1).get(), eSubElementCopyType::Default)->GetTypeID(),
           ElementType::Folder);

  // The kind comes from the type code: an item answering 5, a menu's code
  // (here an event definition), gives none; one answering a kind's code but
  // being no element (a constant answers 1) is refused.
  const auto eventDefinition = std::make_shared<rbEventDefinition>();
  QVERIFY(!whole->CreateElementCopy(eventDefinition.get(), eSubElementCopyType::Default));
  QVERIFY_THROWS_EXCEPTION(BadParametersException,
                           whole->CreateElementCopy(memberNamed(alpha, "kMax").get(), eSubElementCopyType::Default));
  QVERIFY_THROWS_EXCEPTION(BadParametersException, whole->CreateElementCopy(nullptr, eSubElementCopyType::Default));
}

void ElementSetEditingTest::removalsWithoutTarget() {
  TestDatabase db;
  const auto set = wholeContents(db);
  const QStringList before = describe(*set);
  // Row id 2 exists, but as a class. A kind the set does not hold must not lead to a removal by id
  // alone.
  for (qint64 code : {qint64(ElementType::Menu), qint64(0), qint64(11), qint64(-1)}) set->RemoveElement(code, 2);
  set->RemoveElement(ElementType::Class, 0);
  set->RemoveElement(ElementType::Class, 999);
  // Member 22 exists in Alpha, yet an unknown element id must not make the set search other
  // elements for it.
  set->RemoveSubElement(ElementType::Class, 999, MemberType::Method, 22, true);
  QCOMPARE(describe(*set), before);

  // The counterpart to the calls above: the right kind with the right id does remove the class,
  // leaving three of four.
  set->RemoveElement(ElementType::Class, 2);
  QVERIFY(!set->HasElement(ElementType::Class, 2));
  QCOMPARE(set->CountClasses(), 3);
}

void ElementSetEditingTest::queriesOfAnEmptySet() {
  const zobElementSet set;
  // Runs one step past the known codes at both ends, so unknown kinds must also answer with zero,
  // null or an empty array instead of raising.
  for (qint64 code = -1; code <= 11; ++code) {
    QCOMPARE(set.CountElements(code), 0);
    QVERIFY(!set.GetElement(code, 1));
    QVERIFY(!set.HasElement(code, 1));
    QVERIFY(set.GetElements(code).isEmpty());
  }
  QVERIFY(set.GetAllElements().isEmpty());
  QVERIFY(!set.DoesClassHaveDocs("Alpha"));
  QVERIFY(!set.GetInfoModuleDoc(1));
  QCOMPARE(set.GetClassName(1), QString());
}

void ElementSetEditingTest::queriesByPositionNameAndRowID() {
  TestDatabase db;
  seedContents(db.db());
  // Has to run before the load, because the set is filled from these rows at that moment.
  execute(db.db(), {"UPDATE elements SET note='x' WHERE id=2", "UPDATE subelements SET note='long' WHERE id=11"});
  const auto set = zobElementSet::Load(&db.db(), 1, 0, zobElementSet::AllOfSource, false);

  QCOMPARE(set->GetClass(1)->GetName(), QString("Alpha"));
  // Positions outside 1 to the count give null; with four classes the last one tried is 5.
  for (qint64 position : {qint64(0), qint64(-1), set->CountClasses() + 1}) QVERIFY(!set->GetClass(position));
  QCOMPARE(set->GetClassName(2), QString("beta"));
  // By the short name without regard to case; the namespace is no part of it.
  QCOMPARE(set->GetClass("ZETA")->GetDBID(), 3);
  QVERIFY(!set->GetClass("Util.Zeta"));
  QVERIFY(!set->GetClassWithDBID(0));
  QVERIFY(!set->GetClassWithDBID(-5));
  QCOMPARE(set->GetClassWithDBID(7)->GetName(), QString("Empty"));
  QVERIFY(set->HasElement(ElementType::Module, 4));
  // Source 1 has a menu row with id 6, but the set does not take menus in.
  QVERIFY(!set->HasElement(ElementType::Menu, 6));
  // A one-character note documents an element; a member's note does not.
  QVERIFY(set->DoesClassHaveDocs("alpha"));
  QVERIFY(!set->DoesClassHaveDocs("beta"));
  QVERIFY(!set->DoesClassHaveDocs("Nobody"));

  // The kind's array is handed out as a new array.
  const ElementVector classes = set->GetElements(ElementType::Class);
  set->RemoveClassWithDBID(2);
  // The array fetched earlier still has four entries after the removal, so a caller can remove
  // elements while walking it.
  QCOMPARE(classes.size(), 4);
  QCOMPARE(set->CountClasses(), 3);
}

void ElementSetEditingTest::kindsInFixedOrder() {
  TestDatabase db;
  execute(db.db(), {"INSERT INTO sources(id, name) VALUES (1, 'Kinds.xojo_project')",
                    "INSERT INTO elements(sourceID, type, name, namespace) VALUES (1, 7, 'A', ''), (1, 10, 'B', ''),"
                    " (1, 9, 'C', ''), (1, 8, 'D', ''), (1, 6, 'E', ''), (1, 4, 'F', ''), (1, 3, 'G', ''),"
                    " (1, 2, 'H', ''), (1, 1, 'I', '')"});
  const auto set = zobElementSet::Load(&db.db(), 1, 0, zobElementSet::AllOfSource, false);
  QStringList order;
  for (const ElementRef& element : set->GetAllElements()) order.append(element->GetName());
  // Read as type codes, the order is 1, 6, 2, 3, 4, 8, 9, 10, 7: neither the numeric order nor the
  // order of insertion, with folders last. Each kind has a single element, so sorting by name
  // within a kind cannot affect the result.
  QCOMPARE(order.join(""), QString("IEHGFDCBA"));
  for (qint64 code : {1, 2, 3, 4, 6, 7, 8, 9, 10}) QCOMPARE(set->CountElements(code), 1);
}

ZOB_REGISTER_TEST(ElementSetEditingTest)
#include "tst_ElementSetEditing.moc"
