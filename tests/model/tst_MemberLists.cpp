/*
 * Files members into elements and checks the resulting order, the refusal of repeated row ids, and
 * the lookups by position, name, signature and id. An element keeps a separate list per member
 * kind, and an id has to be unique within one list but not across them. Members are shared
 * pointers, so a test can change an id after filing and expect the list to follow. Several tests
 * repeat the same calls at different list lengths, because the way a list is searched depends on
 * its length. Merging builds on the same filing step and so inherits its duplicate check. The last
 * test covers a folder, which accepts the same calls but holds no members.
 */
#include "support/TestRegistry.h"
#include "ModelTestSupport.h"

#include "model/ModelExceptions.h"
#include "model/rbComputedProperty.h"
#include "model/rbConstant.h"
#include "model/rbDelegate.h"
#include "model/rbEnum.h"
#include "model/rbEventDefinition.h"
#include "model/rbEventHandler.h"
#include "model/rbExternalMethod.h"
#include "model/rbMenuHandler.h"
#include "model/rbMethod.h"
#include "model/rbProperty.h"
#include "model/rbSharedComputedProperty.h"
#include "model/rbSharedMethod.h"
#include "model/rbSharedProperty.h"
#include "model/rbStructure.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QtTest>

// Filing members into an element's lists, reading them back, the lookups the
// notes and the change list rely on, and merging two copies of one element.
class MemberListsTest : public QObject {
  Q_OBJECT

 private slots:
  void filingOrder_data();
  void filingOrder();
  void sortedFilingMatchesAWalkFromTheFront();
  void duplicateRowIDsAreRefused();
  void rowIDChangedAfterFiling();
  void rowIDChecksAtEveryLength_data();
  void rowIDChecksAtEveryLength();
  void kindsWithoutAList();
  void newElementIsEmpty();
  void gettersCountFromOne();
  void everyKindInItsList();
  void removeSubElement();
  void sameNameTest();
  void signatureLookup();
  void nameLookupsAtEveryLength_data();
  void nameLookupsAtEveryLength();
  void mergeAddsTheOtherMembers();
  void mergeErrors();
  void folderHasNoMembers();
};

namespace {

// Signatures make the order readable in a failed comparison. Methods show up with brackets, as in
// "Run()", properties as their bare name.
QStringList signaturesOf(const SubElementVector& members) {
  QStringList result;
  for (const rbSubElementRef& member : members) result.append(member->GetSignature());
  return result;
}

// Makes an element that carries the two ids MergeWith compares: the row id and the object id.
std::shared_ptr<TestClass> storedClass(qint64 dbID, qint64 objID) {
  auto element = std::make_shared<TestClass>();
  element->SetDBID(dbID);
  element->setPlace(QString(), objID, 0);
  return element;
}

}  // namespace

void MemberListsTest::filingOrder_data() {
  QTest::addColumn<QStringList>("names");
  QTest::addColumn<bool>("sorted");
  QTest::addColumn<QStringList>("order");

  QTest::newRow("into empty, sorted") << QStringList{"m"} << true << QStringList{"m"};
  // "A" goes before "b". "a" then equals "A" when case is ignored, so it goes behind it and in
  // front of "b", the first greater entry.
  QTest::newRow("b A a sorted") << QStringList{"b", "A", "a"} << true << QStringList{"A", "a", "b"};
  QTest::newRow("a B sorted") << QStringList{"a", "B"} << true << QStringList{"a", "B"};
  QTest::newRow("b a c sorted") << QStringList{"b", "a", "c"} << true << QStringList{"a", "b", "c"};
  // Equal entries keep their filing order: "run" lands behind "Run" but before "Stop", and "RUN"
  // behind both of its equals.
  QTest::newRow("equal apart from case goes after") << QStringList{"Run", "Stop", "run", "RUN"} << true
                                                    << QStringList{"Run", "run", "RUN", "Stop"};
  QTest::newRow("unsorted keeps filing order") << QStringList{"c", "a", "b"} << false
                                               << QStringList{"c", "a", "b"};
}

void MemberListsTest::filingOrder() {
  QFETCH(QStringList, names);
  QFETCH(bool, sorted);
  QFETCH(QStringList, order);
  TestClass element;
  qint64 id = 0;
  // Fresh ids are needed because two properties with one row id would be refused, whatever their
  // names.
  for (const QString& name : names) element.AddSubElement(namedMember<rbProperty>(name, ++id), sorted);
  QCOMPARE(signaturesOf(element.GetAllSubElements()), order);
}

// Lists filed with and without the flag, in any mix, end up as the plain rule
// says: each sorted member goes before the first greater one, searched from
// the front of the list as it stands.
void MemberListsTest::sortedFilingMatchesAWalkFromTheFront() {
  // The fixed seed makes each run produce the same sequence, so a failure can be repeated.
  QRandomGenerator random(20240611);
  // Few names, several of them differing only in case, force many ties, which is where a wrong
  // insertion point shows.
  const QStringList pool{"a", "A", "b", "B", "c", "d", "D", "e"};
  for (int round = 0; round < 40; ++round) {
    TestClass element;
    QStringList expected;
    for (int i = 0; i < 30; ++i) {
      const QString name = pool.at(random.bounded(int(pool.size())));
      // About one member in four is appended without sorting, so the list is usually out of order
      // when a sorted one arrives. A plain binary search would then go wrong.
      const bool sorted = random.bounded(4) != 0;
      qsizetype position = -1;
      if (sorted) {
        // With c, a in the list, a sorted b goes to the front, because c is the first greater
        // entry; the smaller a behind it plays no part. If nothing is greater, position stays -1
        // and the name is appended.
        for (qsizetype j = 0; j < expected.size() && position < 0; ++j)
          if (expected.at(j).compare(name, Qt::CaseInsensitive) > 0) position = j;
      }
      if (position < 0) expected.append(name);
      else expected.insert(position, name);
      element.AddSubElement(namedMember<rbProperty>(name, round * 100 + i + 1), sorted);
    }
    QCOMPARE(signaturesOf(element.GetAllSubElements()), expected);
  }
}

void MemberListsTest::duplicateRowIDsAreRefused() {
  TestClass element;
  element.AddSubElement(namedMember<rbProperty>("b", 1), true);
  element.AddSubElement(namedMember<rbProperty>("c", 2), true);
  // Same id as the last member, although the flag would place it first.
  QVERIFY_THROWS_EXCEPTION(DuplicateSubElementException,
                           element.AddSubElement(namedMember<rbProperty>("a", 2), true));
  QVERIFY_THROWS_EXCEPTION(DuplicateSubElementException,
                           element.AddSubElement(namedMember<rbProperty>("z", 1), false));
  // A refused member leaves the list as it was, whether it was to be sorted in or appended.
  QCOMPARE(signaturesOf(element.GetAllSubElements()), (QStringList{"b", "c"}));

  // Two members without a row share the row id 0.
  TestClass unstored;
  unstored.AddSubElement(namedMember<rbMethod>("Run"), false);
  QVERIFY_THROWS_EXCEPTION(DuplicateSubElementException,
                           unstored.AddSubElement(namedMember<rbMethod>("Stop"), false));

  // The same id in another kind's list is accepted.
  element.AddSubElement(namedMember<rbMethod>("b", 1), true);
  // Two properties and one method: the id 1 now occurs in both lists without a clash.
  QCOMPARE(element.CountSubElements(), qint64(3));

  // A null member is an error, not a call without effect.
  QVERIFY_THROWS_EXCEPTION(NilObjectException, element.AddSubElement(nullptr, true));
}

// Members are shared and their row ids are set after they are filed (a read
// project's members take their stored ids); filing must see the ids as they
// are now.
void MemberListsTest::rowIDChangedAfterFiling() {
  TestClass element;
  auto run = namedMember<rbMethod>("Run");
  element.AddSubElement(run, false);
  run->SetDBID(5);
  // "Stop" has the row id 0 that "Run" was filed with. It is accepted because "Run" has moved to
  // 5, so ids remembered from filing time would refuse it wrongly.
  element.AddSubElement(namedMember<rbMethod>("Stop"), false);
  QVERIFY_THROWS_EXCEPTION(DuplicateSubElementException,
                           element.AddSubElement(namedMember<rbMethod>("Again", 5), false));
  // Removal also goes by the present id and takes out "Run", leaving "Stop".
  QVERIFY(element.RemoveSubElement(MemberType::Method, 5));
  QCOMPARE(signaturesOf(element.GetAllSubElements()), (QStringList{"Stop()"}));
}

// A short list is searched for a row id and a long one counts them; the
// answers must not change where one gives way to the other, as a list grows
// past that length, shrinks below it, or a member's id changes in between.
void MemberListsTest::rowIDChecksAtEveryLength_data() {
  QTest::addColumn<int>("length");
  // The lengths 30 to 33 are tried one by one, so a switch between two neighbours is crossed. At
  // length 1 the first and last member are the same.
  for (const int length : {1, 30, 31, 32, 33, 80}) QTest::newRow(qPrintable(QString::number(length))) << length;
}

void MemberListsTest::rowIDChecksAtEveryLength() {
  QFETCH(int, length);
  TestClass element;
  // Keeps hold of the filed members, since the first one gets another id further down.
  std::vector<std::shared_ptr<rbProperty>> members;
  for (int id = 1; id <= length; ++id) {
    members.push_back(namedMember<rbProperty>("p" + QString::number(id), id));
    element.AddSubElement(members.back(), false);
  }
  for (const qint64 id : {qint64(1), qint64(length)})
    QVERIFY_THROWS_EXCEPTION(DuplicateSubElementException,
                             element.AddSubElement(namedMember<rbProperty>("again", id), false));

  // Filed one past the length, then removed again.
  element.AddSubElement(namedMember<rbProperty>("next", length + 1), false);
  QVERIFY_THROWS_EXCEPTION(DuplicateSubElementException,
                           element.AddSubElement(namedMember<rbProperty>("again", length + 1), false));
  // Removal must also forget the id, or filing the next member under it would be refused.
  QVERIFY(element.RemoveSubElement(MemberType::Property, length + 1));
  element.AddSubElement(namedMember<rbProperty>("next again", length + 1), false);

  // The first member takes a new id: its old one is free, the new one taken.
  members.front()->SetDBID(1000);
  // The id 1 has been given up by its first holder, so a different member may take it.
  element.AddSubElement(namedMember<rbProperty>("old id", 1), false);
  QVERIFY_THROWS_EXCEPTION(DuplicateSubElementException,
                           element.AddSubElement(namedMember<rbProperty>("new id", 1000), false));
  // The first member is found under its new id and removed once; the second attempt finds nothing
  // and returns false.
  QVERIFY(element.RemoveSubElement(MemberType::Property, 1000));
  QVERIFY(!element.RemoveSubElement(MemberType::Property, 1000));
  // Starting from length members, "next again" and "old id" were added and the first member
  // removed. For 30 that is 30 + 2 - 1 = 31.
  QCOMPARE(element.CountProperties(), qint64(length + 1));
}

void MemberListsTest::kindsWithoutAList() {
  TestClass element;
  // A kind the element has no list for is dropped without an exception, so callers cannot tell
  // from AddSubElement alone that nothing was filed.
  element.AddSubElement(std::make_shared<TestNoteKind>(), true);
  QCOMPARE(element.CountSubElements(), qint64(0));
  QCOMPARE(element.CountSubElements(MemberType::Note), qint64(0));
  QVERIFY(element.GetSubElement(MemberType::Note, 1) == nullptr);
  // No value means the kind has no list, which differs from an empty list. The unknown code 99 is
  // treated in the same way.
  QVERIFY(!element.GetSubElements(MemberType::Note).has_value());
  QVERIFY(!element.GetSubElements(99).has_value());
  QVERIFY(!element.RemoveSubElement(MemberType::Note, 1));
}

void MemberListsTest::newElementIsEmpty() {
  TestClass element;
  QCOMPARE(element.CountSubElements(), qint64(0));
  QVERIFY(element.GetAllSubElements().isEmpty());
  const std::optional<SubElementVector> methods = element.GetSubElements(MemberType::Method);
  // A kind with a list yields a value from the start, even before something is filed.
  QVERIFY(methods.has_value());
  QVERIFY(methods->isEmpty());
  QCOMPARE(element.CountMethods(), qint64(0));
}

void MemberListsTest::gettersCountFromOne() {
  TestClass element;
  auto first = namedMember<rbMethod>("First", 1);
  element.AddSubElement(first, false);
  element.AddSubElement(namedMember<rbMethod>("Second", 2), false);
  QCOMPARE(element.GetMethod(1), std::static_pointer_cast<rbMethod>(first));
  QCOMPARE(element.GetSubElement(MemberType::Method, 2)->GetName(), QString("Second"));
  // Positions run from 1 to the count; 0 and count + 1 throw.
  QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, element.GetMethod(0));
  QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, element.GetMethod(element.CountMethods() + 1));
  // For a kind that has a list, the general getter throws past the end too. It returns null only
  // where there is no list, as the Note test shows.
  QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, element.GetSubElement(MemberType::Method, 3));
  QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, element.GetConstant(1));

  // The list handed out is the caller's own.
  SubElementVector copy = *element.GetSubElements(MemberType::Method);
  copy.clear();
  QCOMPARE(element.CountMethods(), qint64(2));
}

void MemberListsTest::everyKindInItsList() {
  TestClass element;
  qint64 id = 0;
  // Gives out the row id and then files the member unsorted, so the order read back comes from the
  // element's own sequence of lists.
  const auto add = [&](const rbSubElementRef& member) {
    member->SetDBID(++id);
    element.AddSubElement(member, false);
  };
  // Filed in type-code order; handed out in the element's own order.
  add(std::make_shared<rbConstant>());
  add(std::make_shared<rbEventHandler>());
  add(std::make_shared<rbMenuHandler>());
  add(std::make_shared<rbMethod>());
  add(std::make_shared<rbEventDefinition>());
  add(std::make_shared<rbProperty>());
  add(std::make_shared<rbExternalMethod>());
  add(std::make_shared<rbSharedMethod>());
  add(std::make_shared<rbDelegate>());
  add(std::make_shared<rbComputedProperty>());
  add(std::make_shared<rbSharedComputedProperty>());
  add(std::make_shared<rbSharedProperty>());
  add(std::make_shared<rbStructure>());
  add(std::make_shared<rbEnum>());

  QList<qint64> codes;
  for (const rbSubElementRef& member : element.GetAllSubElements()) codes.append(member->GetTypeID());
  // The sequence of kinds is part of the behaviour: a merge files members in this order, which
  // decides what is already in place when it stops at a duplicate.
  QCOMPARE(codes, (QList<qint64>{4, 5, 2, 3, 11, 1, 10, 15, 6, 14, 8, 12, 9, 13}));
  QCOMPARE(element.CountSubElements(), qint64(codes.size()));
  // One member per code shows that no kind has landed in another kind's list.
  for (qint64 code : codes) QCOMPARE(element.CountSubElements(code), qint64(1));
  QCOMPARE(element.CountMethods(), qint64(1));
  QCOMPARE(element.CountSharedMethods(), qint64(1));
  QVERIFY(element.GetSharedMethod(1) != nullptr);
  QVERIFY(element.GetEnum(1) != nullptr);
  QVERIFY(element.GetSharedComputedProperty(1) != nullptr);
}

void MemberListsTest::removeSubElement() {
  TestClass element;
  element.AddSubElement(namedMember<rbProperty>("a", 1), false);
  element.AddSubElement(namedMember<rbProperty>("b", 2), false);
  // The second argument is a row id, not a position. An id that is not in the list gives false and
  // no exception.
  QVERIFY(!element.RemoveSubElement(MemberType::Property, 0));
  QVERIFY(!element.RemoveSubElement(MemberType::Property, 3));
  // The id 1 exists among the properties, but the kind selects the list to search, so the methods
  // yield nothing.
  QVERIFY(!element.RemoveSubElement(MemberType::Method, 1));
  QVERIFY(element.RemoveSubElement(MemberType::Property, 1));
  QCOMPARE(signaturesOf(element.GetAllSubElements()), (QStringList{"b"}));
  // The id may be filed again once its member is gone.
  element.AddSubElement(namedMember<rbProperty>("c", 1), false);
  QCOMPARE(element.CountProperties(), qint64(2));
}

void MemberListsTest::sameNameTest() {
  TestClass element;
  element.AddSubElement(namedMember<rbMethod>("Draw", 1, "x As Integer"), false);
  element.AddSubElement(namedMember<rbProperty>("Draw", 2), false);
  element.AddSubElement(namedMember<rbSharedMethod>("Draw", 3), false);
  // Three members are called Draw, but each is of a different kind, so no list holds the name
  // twice.
  QVERIFY(!element.HasMultipleSubelementsOfSameTypeWithName(MemberType::Method, "Draw"));
  element.AddSubElement(namedMember<rbMethod>("draw", 4), false);
  // The second method takes no parameter and is written in lower case, and still counts: the test
  // looks at the name without its case and ignores the signature.
  QVERIFY(element.HasMultipleSubelementsOfSameTypeWithName(MemberType::Method, "DRAW"));
  QVERIFY(!element.HasMultipleSubelementsOfSameTypeWithName(MemberType::SharedMethod, "Draw"));
  QVERIFY(!element.HasMultipleSubelementsOfSameTypeWithName(MemberType::Note, "Draw"));
  QVERIFY(element.RemoveSubElement(MemberType::Method, 4));
  QVERIFY(!element.HasMultipleSubelementsOfSameTypeWithName(MemberType::Method, "Draw"));
}

void MemberListsTest::signatureLookup() {
  TestClass element;
  auto addInt = namedMember<rbMethod>("Add", 1, "x As Integer");
  auto addText = namedMember<rbMethod>("Add", 2, "x As String, y() As Double");
  auto addIntAgain = namedMember<rbMethod>("add", 3, "y As integer");
  auto count = namedMember<rbProperty>("Count", 4);
  auto second = namedMember<rbProperty>("count", 5);
  // The elements are converted to one pointer type because a braced list in a loop cannot mix
  // methods and properties.
  for (const auto& member : {rbSubElementRef(addInt), rbSubElementRef(addText), rbSubElementRef(addIntAgain),
                             rbSubElementRef(count), rbSubElementRef(second)})
    element.AddSubElement(member, false);

  const auto find = [&](qint64 code, const QString& name, const QString& types) {
    return element.SubElementWithSignatureComponents(code, name, types);
  };
  // The type list is written as in a signature, joined with commas and no blanks, and both it and
  // the name are compared without regard to case.
  QCOMPARE(find(MemberType::Method, "ADD", "String,Double()"), rbSubElementRef(addText));
  QCOMPARE(find(MemberType::Method, "Add", "INTEGER"), rbSubElementRef(addInt));  // the first of two
  QVERIFY(find(MemberType::Method, "Add", "Boolean") == nullptr);
  // An empty type list is no wildcard: both kinds of Add take parameters, so nothing matches.
  QVERIFY(find(MemberType::Method, "Add", "") == nullptr);
  QVERIFY(find(MemberType::Method, "Sub", "Integer") == nullptr);
  // Other kinds are found by name whatever the type list says.
  QCOMPARE(find(MemberType::Property, "COUNT", "Whatever"), rbSubElementRef(count));
  QVERIFY(find(MemberType::SharedMethod, "Add", "Integer") == nullptr);
  QVERIFY(find(MemberType::Note, "Add", "Integer") == nullptr);

  // A member filed later may stand earlier in the list: list order decides.
  TestClass mixed;
  mixed.AddSubElement(namedMember<rbMethod>("Add", 1, "x As String"), false);
  mixed.AddSubElement(namedMember<rbMethod>("Add", 2, "x As Integer"), false);
  // Sorting compares whole signatures, not names. "add(Integer)" goes before "Add(String)", the
  // first greater one, and so ends up in front; by name alone all three would be equal and it
  // would go last.
  auto early = namedMember<rbMethod>("add", 3, "n As Integer");
  mixed.AddSubElement(early, true);
  QCOMPARE(signaturesOf(mixed.GetAllSubElements()), (QStringList{"add(Integer)", "Add(String)", "Add(Integer)"}));
  QCOMPARE(mixed.SubElementWithSignatureComponents(MemberType::Method, "Add", "Integer"), rbSubElementRef(early));
}

void MemberListsTest::nameLookupsAtEveryLength_data() {
  QTest::addColumn<int>("others");  // members of other names filed first
  // Two more members follow, so the lists are 2, 15, 16, 17 and 42 long, and one shorter after the
  // removal at the end. Lookups must agree on either side of the switch.
  for (int others : {0, 13, 14, 15, 40}) QTest::newRow(qPrintable(QString("%1 others").arg(others))) << others;
}

void MemberListsTest::nameLookupsAtEveryLength() {
  // A short list is walked for a name and a long one indexed: both answer
  // alike, a letter outside ASCII ignoring its case too, and follow removals.
  QFETCH(int, others);
  TestClass element;
  qint64 id = 0;
  for (int i = 0; i < others; ++i) element.AddSubElement(namedMember<rbProperty>(QString("Other%1").arg(i), ++id), false);
  // The two names differ in the case of every letter, and the name asked for below equals neither
  // exactly, so case folding has to do the matching.
  auto first = namedMember<rbProperty>(QString::fromUtf8("\u00c4rger"), ++id);
  auto second = namedMember<rbProperty>(QString::fromUtf8("\u00e4RGER"), ++id);
  element.AddSubElement(first, false);
  element.AddSubElement(second, false);

  const QString asked = QString::fromUtf8("\u00e4rger");
  QVERIFY(element.HasMultipleSubelementsOfSameTypeWithName(MemberType::Property, asked));
  QCOMPARE(element.SubElementWithSignatureComponents(MemberType::Property, asked, ""), rbSubElementRef(first));
  // Case is ignored but accents are not: A is a different letter from Ä.
  QVERIFY(element.SubElementWithSignatureComponents(MemberType::Property, "Arger", "") == nullptr);
  // "Other0" occurs once, or not at all when no others were filed; neither is a repeat.
  QVERIFY(!element.HasMultipleSubelementsOfSameTypeWithName(MemberType::Property, "Other0"));

  QVERIFY(element.RemoveSubElement(MemberType::Property, first->GetDBID()));
  // With the first one gone a single match remains, and the lookup moves on to the second. An
  // index left over from before the removal would fail here.
  QVERIFY(!element.HasMultipleSubelementsOfSameTypeWithName(MemberType::Property, asked));
  QCOMPARE(element.SubElementWithSignatureComponents(MemberType::Property, asked, ""), rbSubElementRef(second));
}

void MemberListsTest::mergeAddsTheOtherMembers() {
  auto here = storedClass(10, 77);
  auto there = storedClass(10, 77);
  here->setName("Here");
  there->setName("There");
  here->AddSubElement(namedMember<rbMethod>("b", 1), false);
  there->AddSubElement(namedMember<rbMethod>("a", 2), false);
  there->AddSubElement(namedMember<rbProperty>("p", 3), false);

  here->MergeWith(there.get(), false);
  // The method "a" is appended behind "b" with the flag off, and "p" goes to the property list,
  // which comes after the methods.
  QCOMPARE(signaturesOf(here->GetAllSubElements()), (QStringList{"b()", "a()", "p"}));
  QCOMPARE(here->GetMethod(2), there->GetMethod(1));  // shared, not copied
  QCOMPARE(there->CountSubElements(), qint64(2));
  // The merge concerns the members; the name of the receiving element stays.
  QCOMPARE(here->GetName(), QString("Here"));

  // A member both already hold stops the merge there; what was filed stays.
  // Methods are handed out before properties.
  auto other = storedClass(10, 77);
  // "q" clashes with "p" because both have the id 3 in the property list; their names do not
  // matter. "c" was filed later but is handed out earlier, so it gets in before the merge stops.
  other->AddSubElement(namedMember<rbProperty>("q", 3), false);
  other->AddSubElement(namedMember<rbMethod>("c", 5), false);
  QVERIFY_THROWS_EXCEPTION(DuplicateSubElementException, here->MergeWith(other.get(), true));
  QCOMPARE(signaturesOf(here->GetAllSubElements()), (QStringList{"b()", "a()", "c()", "p"}));
}

void MemberListsTest::mergeErrors() {
  auto here = storedClass(10, 77);
  auto member = namedMember<rbMethod>("m", 1);
  // The elements hold a member so that the final count means something: had a merge filed before
  // checking the ids, it would not be 0.
  const auto holding = [&](qint64 dbID, qint64 objID) {
    auto element = storedClass(dbID, objID);
    element->AddSubElement(member, false);
    return element;
  };
  // The temporary element lives until the end of the whole expression, so the raw pointer taken
  // from it stays valid during the call.
  QVERIFY_THROWS_EXCEPTION(MismatchedElementsException, here->MergeWith(holding(11, 77).get(), false));
  QVERIFY_THROWS_EXCEPTION(MismatchedElementsException, here->MergeWith(holding(10, 78).get(), false));
  // A row id of 0 on either side has its own exception. Since 0 also differs from 10, that check
  // must come before the comparison of ids.
  QVERIFY_THROWS_EXCEPTION(BadParametersException, here->MergeWith(holding(0, 77).get(), false));
  QVERIFY_THROWS_EXCEPTION(BadParametersException, storedClass(0, 77)->MergeWith(holding(10, 77).get(), false));
  QVERIFY_THROWS_EXCEPTION(NilObjectException, here->MergeWith(nullptr, false));
  QCOMPARE(here->CountSubElements(), qint64(0));
}

void MemberListsTest::folderHasNoMembers() {
  TestFolder folder;
  // Filing into a folder raises no error, but the member is not kept.
  folder.AddSubElement(namedMember<rbMethod>("Run", 1), true);
  QCOMPARE(folder.CountSubElements(), qint64(0));
  QCOMPARE(folder.CountSubElements(MemberType::Method), qint64(0));
  QVERIFY(folder.GetAllSubElements().isEmpty());
  // Null comes back here, whereas a class with an empty method list would throw for the same
  // position.
  QVERIFY(folder.GetSubElement(MemberType::Method, 1) == nullptr);
  QVERIFY(!folder.GetSubElements(MemberType::Method).has_value());
  QVERIFY(!folder.RemoveSubElement(MemberType::Method, 1));
  QVERIFY(!folder.HasMultipleSubelementsOfSameTypeWithName(MemberType::Method, "Run"));
  QVERIFY(folder.SubElementWithSignatureComponents(MemberType::Method, "Run", "") == nullptr);
}

// The .moc name below follows the name of this source file, so the two have to be changed
// together.
ZOB_REGISTER_TEST(MemberListsTest)
#include "tst_MemberLists.moc"
