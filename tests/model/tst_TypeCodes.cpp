/*
 * Pins the numeric type codes to their names, tags and makers. Elements and members have separate
 * tables with overlapping numbers, so each shared row carries a flag that says which table its
 * code belongs to. namesAndTags() checks the text lookups and makers() checks the kind tables,
 * both from the same rows; the third test constructs member classes directly and asks them for
 * their code, database table and whether they declare a type.
 */
#include "support/TestRegistry.h"
#include "ModelTestSupport.h"

#include "elements/ElementKinds.h"
#include "model/MemberKinds.h"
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
#include "model/zoItemForType.h"

#include <QtTest>

class TypeCodesTest : public QObject {
  Q_OBJECT

 private slots:
  void namesAndTags_data();
  void namesAndTags();
  // Qt finds a test's rows by the name of the test plus _data, so this forwards to the shared rows
  // instead of repeating them.
  void makers_data() { namesAndTags_data(); }
  void makers();
  void memberKindsAnswerTheirCodes_data();
  void memberKindsAnswerTheirCodes();
};

void TypeCodesTest::namesAndTags_data() {
  QTest::addColumn<bool>("element");
  QTest::addColumn<qint64>("code");
  QTest::addColumn<QString>("singular");
  QTest::addColumn<QString>("plural");
  QTest::addColumn<QString>("tag");

  struct Row {
    qint64 code;
    const char* singular;
    const char* plural;
    const char* tag;
  };
  // The codes 0, 11 and -1 lie just outside the table and have empty text, which the tests take as
  // the sign of an unlisted code.
  const Row elements[] = {
      {0, "", "", ""},
      {1, "Class", "Classes", "CL"},
      {2, "Interface", "Interfaces", "IN"},
      {3, "Module", "Modules", "MO"},
      {4, "Window", "Windows", "WI"},
      {5, "Menu", "Menus", "MN"},
      {6, "ContainerControl", "ContainerControls", "CC"},
      {7, "Folder", "Folders", "FL"},
      {8, "Web Page", "Web Pages", "WP"},
      {9, "Web Dialog", "Web Dialogs", "WD"},
      {10, "Web Container", "Web Containers", "WC"},
      {11, "", "", ""},
      {-1, "", "", ""},
  };
  // Codes 1 to 15 are listed; 0 and 16 check both edges.
  const Row members[] = {
      {0, "", "", ""},
      {1, "Constant", "Constants", "CO"},
      {2, "Event Handler", "Event Handlers", "EV"},
      {3, "Menu Handler", "Menu Handlers", "MH"},
      {4, "Method", "Methods", "MT"},
      {5, "Event Definition", "Event Definitions", "ED"},
      {6, "Property", "Properties", "PR"},
      {7, "Note", "Notes", "NT"},
      {8, "ExternalMethod", "ExternalMethods", "EM"},
      {9, "SharedMethod", "SharedMethods", "SM"},
      {10, "DelegateDeclaration", "DelegateDeclarations", "DD"},
      {11, "ComputedProperty", "ComputedProperties", "CP"},
      {12, "SharedComputedProperty", "SharedComputedProperties", "XP"},
      {13, "SharedProperty", "SharedProperties", "SP"},
      {14, "Structure", "Structures", "ST"},
      {15, "Enum", "Enums", "EN"},
      {16, "", "", ""},
  };
  // The prefix keeps row names distinct, since a code such as 3 occurs in both tables. The C
  // strings arrive as QString, matching the column type.
  for (const Row& row : elements)
    QTest::addRow("element %lld", row.code) << true << row.code << row.singular << row.plural << row.tag;
  for (const Row& row : members)
    QTest::addRow("member %lld", row.code) << false << row.code << row.singular << row.plural << row.tag;
}

// The two tables never mix (3 is a module and a menu handler), and a code
// outside a table yields the suffix alone, never a lone "s".
void TypeCodesTest::namesAndTags() {
  QFETCH(bool, element);
  QFETCH(qint64, code);
  QFETCH(QString, singular);
  QFETCH(QString, plural);
  QFETCH(QString, tag);

  // Both candidates share one signature, so the same checks run on either table. Calls through
  // these pointers have to spell out every argument.
  const auto name = element ? &rbElementCore::GetElementTypeName : &rbSubElement::GetSubElementTypeName;
  const auto tagOf = element ? &rbElementCore::GetElementTypeTag : &rbSubElement::GetTypeTag;
  QCOMPARE(name(code, false), singular);
  QCOMPARE(name(code, true), plural);
  QCOMPARE(tagOf(code, false, QString()), tag);
  // For a class the tag is CL and the plural CLs; with the suffix -x the next check expects CLs-x.
  // For code 11 the results are empty text and -x.
  QCOMPARE(tagOf(code, true, QString()), tag.isEmpty() ? QString() : tag + "s");
  QCOMPARE(tagOf(code, true, "-x"), tag.isEmpty() ? QString("-x") : tag + "s-x");
  QCOMPARE(tagOf(code, false, "-x"), tag + "-x");
}

// Walks the kind tables themselves: every code of a table has a maker of its
// own kind, except the element menu (5), which no element answers.
void TypeCodesTest::makers() {
  QFETCH(bool, element);
  QFETCH(qint64, code);
  QFETCH(QString, singular);
  // An empty name marks a code that must have no entry, so makers() needs no column of its own.
  const bool listed = !singular.isEmpty();
  if (element) {
    const ElementKind* kind = ElementKindOf(code);
    QCOMPARE(kind != nullptr, listed);
    // The comparison above has already confirmed that no entry is right for this code; nothing
    // remains to check, and going on would dereference null.
    if (kind == nullptr) return;
    QCOMPARE(kind->code, code);
    QCOMPARE(kind->make == nullptr, code == ElementType::Menu);
    // Makes an object and asks it for its code, which catches an entry wired to the maker of
    // another kind.
    if (kind->make != nullptr) QCOMPARE(kind->make()->GetTypeID(), code);
  } else {
    const MemberKind* kind = MemberKindOf(code);
    QCOMPARE(kind != nullptr, listed);
    if (kind == nullptr) return;
    QCOMPARE(kind->code, code);
    // Unlike the element table, no member kind may lack a maker.
    QVERIFY(kind->make != nullptr);
    QCOMPARE(kind->make()->GetTypeID(), code);
  }
}

// Code 7, the note, has no row here; makers() checks its code through the kind table.
void TypeCodesTest::memberKindsAnswerTheirCodes_data() {
  QTest::addColumn<std::shared_ptr<rbSubElement>>("member");
  QTest::addColumn<qint64>("code");
  QTest::addColumn<bool>("declaresType");

  // The casts are needed: QTest matches the type of each value against its column exactly, so a
  // plain 1 (an int) or a pointer to the derived class would not fit.
  QTest::newRow("constant") << std::shared_ptr<rbSubElement>(new rbConstant) << qint64(1) << false;
  QTest::newRow("event handler") << std::shared_ptr<rbSubElement>(new rbEventHandler) << qint64(2) << false;
  QTest::newRow("menu handler") << std::shared_ptr<rbSubElement>(new rbMenuHandler) << qint64(3) << false;
  QTest::newRow("method") << std::shared_ptr<rbSubElement>(new rbMethod) << qint64(4) << false;
  QTest::newRow("event definition") << std::shared_ptr<rbSubElement>(new rbEventDefinition) << qint64(5) << false;
  QTest::newRow("property") << std::shared_ptr<rbSubElement>(new rbProperty) << qint64(6) << false;
  QTest::newRow("external method") << std::shared_ptr<rbSubElement>(new rbExternalMethod) << qint64(8) << false;
  QTest::newRow("shared method") << std::shared_ptr<rbSubElement>(new rbSharedMethod) << qint64(9) << false;
  // Delegate, structure and enumeration are the three rows that expect a type declaration.
  QTest::newRow("delegate") << std::shared_ptr<rbSubElement>(new rbDelegate) << qint64(10) << true;
  QTest::newRow("computed property") << std::shared_ptr<rbSubElement>(new rbComputedProperty) << qint64(11) << false;
  QTest::newRow("shared computed property")
      << std::shared_ptr<rbSubElement>(new rbSharedComputedProperty) << qint64(12) << false;
  QTest::newRow("shared property") << std::shared_ptr<rbSubElement>(new rbSharedProperty) << qint64(13) << false;
  QTest::newRow("structure") << std::shared_ptr<rbSubElement>(new rbStructure) << qint64(14) << true;
  QTest::newRow("enumeration") << std::shared_ptr<rbSubElement>(new rbEnum) << qint64(15) << true;
}

void TypeCodesTest::memberKindsAnswerTheirCodes() {
  QFETCH(std::shared_ptr<rbSubElement>, member);
  QFETCH(qint64, code);
  QFETCH(bool, declaresType);
  QCOMPARE(member->GetTypeID(), code);
  // The member kinds listed here are all expected to name the same database table; the type code
  // tells them apart.
  QCOMPARE(member->GetDBTableName(), QString("subElements"));
  // The cast gives null unless the object also derives from zoItemForType, so this catches a base
  // class added or lost by mistake. The shared pointer keeps ownership.
  QCOMPARE(dynamic_cast<zoItemForType*>(member.get()) != nullptr, declaresType);
}

ZOB_REGISTER_TEST(TypeCodesTest)
#include "tst_TypeCodes.moc"
