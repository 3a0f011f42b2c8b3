/*
 * Checks what elements do by themselves: building the full name, copying from another item, and
 * answering template keys. The tests set the fields of an element directly and read them back
 * through its public methods, so no source text is parsed except in the last test, which offers
 * blocks that must be ignored. Copying is covered from both sides, with what is taken over and
 * with the sources that are refused.
 */
#include "support/TestRegistry.h"
#include "ModelTestSupport.h"

#include "model/ModelExceptions.h"
#include "model/rbMethod.h"

#include <QtTest>

// The element base and the element with members: names, copies and the
// template keys of superclass and interfaces.
class ElementsTest : public QObject {
  Q_OBJECT

 private slots:
  void fullName_data();
  void fullName();
  void copyTakesPlaceButNoMembers();
  void copyRefusesOtherKinds();
  void templateKeys_data();
  void templateKeys();
  void hooksOfTheBaseChangeNothing();
};

void ElementsTest::fullName_data() {
  QTest::addColumn<QString>("nameSpace");
  QTest::addColumn<QString>("fullName");
  QTest::newRow("no namespace") << "" << "Util";
  // A namespace of blanks counts as none, yet a namespace with text is joined untrimmed, so " App"
  // keeps its leading blank.
  QTest::newRow("blank namespace") << "   " << "Util";
  QTest::newRow("nested") << "App.Tools" << "App.Tools.Util";
  QTest::newRow("joined as stored") << " App" << " App.Util";
}

void ElementsTest::fullName() {
  QFETCH(QString, nameSpace);
  QFETCH(QString, fullName);
  TestClass element;
  element.setName("Util");
  // The arguments are the namespace, the object ID and the ID of the container.
  element.setPlace(nameSpace, 1, 0);
  QCOMPARE(element.GetFullName(), fullName);
  QCOMPARE(element.GetDBTableName(), QString("elements"));
}

void ElementsTest::copyTakesPlaceButNoMembers() {
  TestClass source;
  source.SetDBID(12);
  source.setName("Util");
  source.setPlace("App", 500, 400);
  source.setSuperclass("Thread");
  source.setInterfaces("A,B");
  source.setNote("A note.");
  source.setNoteSections();
  // The match flag, the note sections and the member are set on the source so that the checks
  // below can show they stay behind.
  source.pOnlyMatchedBySubelement = true;
  source.AddSubElement(namedMember<rbMethod>("Run", 1), false);

  TestClass copy;
  copy.CopyFrom(&source, eSubElementCopyType::Default);
  QCOMPARE(copy.GetDBID(), qint64(12));
  QCOMPARE(copy.GetFullName(), QString("App.Util"));
  QCOMPARE(copy.GetObjID(), qint64(500));
  QCOMPARE(copy.GetObjContainerID(), qint64(400));
  QCOMPARE(copy.GetSuperClass(), QString("Thread"));
  QCOMPARE(copy.GetInterfaces(), QString("A,B"));
  // The note is copied, but the mark that it has sections is not.
  QVERIFY(copy.HasNote());
  QVERIFY(!copy.hasNoteSections());
  QVERIFY(!copy.pOnlyMatchedBySubelement);
  QCOMPARE(copy.CountSubElements(), qint64(0));
}

void ElementsTest::copyRefusesOtherKinds() {
  TestClass copy;
  TestFolder folder;
  // An element of another kind is refused, although both are elements.
  QVERIFY_THROWS_EXCEPTION(BadParametersException, copy.CopyFrom(&folder));

  // A member is no element: refused after the base fields were taken.
  auto member = namedMember<rbMethod>("Run", 9);
  QVERIFY_THROWS_EXCEPTION(BadParametersException, copy.CopyFrom(member.get()));
  // The exception comes too late to leave the target as it was: name and database ID already hold
  // the member's values. A caller that catches it must not go on using the old ones.
  QCOMPARE(copy.GetName(), QString("Run"));
  QCOMPARE(copy.GetDBID(), qint64(9));

  // A null source raises its own exception type, so it can be told from a source of the wrong
  // kind.
  QVERIFY_THROWS_EXCEPTION(NilObjectException, copy.CopyFrom(nullptr));
}

void ElementsTest::templateKeys_data() {
  QTest::addColumn<QString>("superclass");
  QTest::addColumn<QString>("interfaces");
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("value");

  // Keys are matched without regard to case.
  QTest::newRow("superclass") << "Thread" << "" << "SUPERCLASS" << "Thread";
  QTest::newRow("superclass lower case key") << "Thread" << "" << "superclass" << "Thread";
  QTest::newRow("no superclass") << "" << "" << "SuperClass" << "Object";
  // The list is stored with bare commas and gets a blank after each one for display. INTERFACES
  // and AGGREGATES read the same list.
  QTest::newRow("interfaces") << "" << "A,B" << "INTERFACES" << "A, B";
  QTest::newRow("aggregates") << "" << "A,B,C" << "aggregates" << "A, B, C";
  QTest::newRow("one interface") << "" << "Readable" << "Interfaces" << "Readable";
  QTest::newRow("no interfaces") << "" << "" << "INTERFACES" << "None";
  QTest::newRow("no aggregates") << "" << "" << "AGGREGATES" << "None";
  // An unknown key gives an empty text.
  QTest::newRow("other key") << "Thread" << "A" << "NOSUCHKEY" << "";
}

void ElementsTest::templateKeys() {
  QFETCH(QString, superclass);
  QFETCH(QString, interfaces);
  QFETCH(QString, key);
  QFETCH(QString, value);
  TestClass element;
  element.setSuperclass(superclass);
  element.setInterfaces(interfaces);
  QCOMPARE(element.GetInfo(key), value);
  // The display texts belong to GetInfo; the getters still return the fields as they were set,
  // empty ones included.
  QCOMPARE(element.GetSuperClass(), superclass);
  QCOMPARE(element.GetInterfaces(), interfaces);
}

// The tag must match a member kind exactly: "Methods" is not "Method", so the block is dropped and
// neither the member count nor the element's name changes.
void ElementsTest::hooksOfTheBaseChangeNothing() {
  TestClass element;
  element.setName("Util");
  // Block kinds that name no member kind ("Method" now reads a member).
  for (const char* tag : {"viewbehavior", "viewproperty", "Methods", "Note"})
    element.ExtractSubElement(tag, "Name = Run\n");
  QCOMPARE(element.CountSubElements(), qint64(0));
  QCOMPARE(element.GetName(), QString("Util"));
  QCOMPARE(element.GetScope(), QString());
  QCOMPARE(element.docSetID(), qint64(0));
}

ZOB_REGISTER_TEST(ElementsTest)
#include "tst_Elements.moc"
