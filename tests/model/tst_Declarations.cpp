/*
 * Checks how the fields of a declaration become a member's name, scope, parameters, value and
 * type. Two scope rules are covered: methods and properties take theirs from the "Scope" text,
 * structures and enums from bits of the "Flags" number, while handlers and event definitions have
 * none. The tests also cover the lookup helpers under these rules, which answer a null dictionary,
 * a missing key or a wrong kind of entry with an empty text or a zero count.
 */
#include "support/TestRegistry.h"
#include "ModelTestSupport.h"

#include "model/rbEnum.h"
#include "model/rbEventDefinition.h"
#include "model/rbEventHandler.h"
#include "model/rbMenuHandler.h"
#include "model/rbMethod.h"
#include "model/rbProperty.h"
#include "model/rbStructure.h"

#include <QtTest>

// How a declaration's fields become an item's name and access scope.
class DeclarationsTest : public QObject {
  Q_OBJECT

 private slots:
  void scopeRules_data();
  void scopeRules();
  void nameIsTrimmedAndMustBeText();
  void missingDeclarationLeavesItemEmpty();
  void repeatedGroups();
  void noteTestsDoNotTrim();
  void memberIdentity();
};

void DeclarationsTest::scopeRules_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<qint64>("parent");
  QTest::addColumn<QString>("key");  // "Scope", "Flags" or empty for none
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("scope");

  const qint64 cls = ElementType::Class, mod = ElementType::Module;
  // the scope text rule
  QTest::newRow("padded Protected") << "method" << cls << "Scope" << "  Protected " << "Protected";
  // A missing or blank scope falls back on the parent kind: "Global" in a module, "Public" in a
  // class, window or interface.
  QTest::newRow("none in class") << "method" << cls << "" << "" << "Public";
  QTest::newRow("none in window") << "property" << qint64(ElementType::Window) << "" << "" << "Public";
  QTest::newRow("none in interface") << "method" << qint64(ElementType::Interface) << "" << "" << "Public";
  QTest::newRow("none in module") << "method" << mod << "" << "" << "Global";
  QTest::newRow("blank in module") << "method" << mod << "Scope" << "   " << "Global";
  // In a module "Public" is turned into "Global" whatever its case, while in a class the text
  // keeps its spelling, so "public" stays in lower case.
  QTest::newRow("Public in module") << "method" << mod << "Scope" << "Public" << "Global";
  QTest::newRow("public in module") << "method" << mod << "Scope" << "public" << "Global";
  QTest::newRow("public in class") << "method" << cls << "Scope" << "public" << "public";
  QTest::newRow("Global in class") << "method" << cls << "Scope" << "Global" << "Global";
  QTest::newRow("Private in module") << "property" << mod << "Scope" << "Private" << "Private";
  // the flags rule
  QTest::newRow("flags &h0 in module") << "structure" << mod << "Flags" << "&h0" << "Global";
  // With neither scope bit set, the parent kind decides as it does for the scope text.
  QTest::newRow("flags 0 in module") << "structure" << mod << "Flags" << "0" << "Global";
  QTest::newRow("flags &h0 in class") << "structure" << cls << "Flags" << "&h0" << "Public";
  // Bit &h1 means Protected and bit &h20 means Private.
  QTest::newRow("flags &h1") << "enum" << cls << "Flags" << "&h1" << "Protected";
  QTest::newRow("flags &h20") << "structure" << mod << "Flags" << "&h20" << "Private";
  // With both bits set Private wins, so &h20 has to be tested ahead of &h1. The decimal 33 below
  // is 32 + 1, the same two bits.
  QTest::newRow("flags &h21") << "enum" << cls << "Flags" << "&h21" << "Private";
  QTest::newRow("flags 33 decimal") << "structure" << cls << "Flags" << "33" << "Private";
  // Other bits have no say in the scope, so &h40 alone gives the class default.
  QTest::newRow("flags &h40 only") << "structure" << cls << "Flags" << "&h40" << "Public";
  QTest::newRow("flags padded") << "enum" << cls << "Flags" << " &h1 " << "Protected";
  // Text that is no number reads as 0, which gives the module default rather than an empty scope.
  QTest::newRow("flags not a number") << "enum" << mod << "Flags" << "x1" << "Global";
  // Beyond 64 bits the value clamps to the largest flags value, every bit set.
  QTest::newRow("flags of 80 bits") << "enum" << cls << "Flags" << "&h10000000000000000000" << "Private";
  // 300 hex digits make a number near 2 to the power of 1200, more than a double can hold, and
  // must clamp like the row above.
  QTest::newRow("flags past the double range") << "structure" << cls << "Flags" << "&h" + QString(300, 'F') << "Private";
  // The far negative value must come out with neither scope bit set.
  QTest::newRow("flags far below the range") << "structure" << mod << "Flags" << "-1e30" << "Global";
  // Missing or blank flags leave the scope empty. That differs from a missing "Scope" text, which
  // gets a default.
  QTest::newRow("no flags") << "structure" << mod << "" << "" << "";
  QTest::newRow("blank flags") << "enum" << cls << "Flags" << "  " << "";
  QTest::newRow("structure ignores Scope") << "structure" << cls << "Scope" << "Private" << "";
  // kinds without a scope
  QTest::newRow("event handler") << "event handler" << cls << "Scope" << "Private" << "";
  QTest::newRow("menu handler") << "menu handler" << mod << "Scope" << "Public" << "";
  QTest::newRow("event definition") << "event definition" << cls << "Scope" << "Protected" << "";
}

void DeclarationsTest::scopeRules() {
  QFETCH(QString, kind);
  QFETCH(qint64, parent);
  QFETCH(QString, key);
  QFETCH(QString, value);
  QFETCH(QString, scope);

  DeclarationDictionary fields;
  fields.insert("Name", QString("Item"));
  // An empty key adds no field at all, which is a different case from a field with a blank value.
  if (!key.isEmpty()) fields.insert(key, value);
  std::shared_ptr<rbSubElement> member;
  if (kind == "method") member = readMember<rbMethod>(parent, fields);
  if (kind == "property") member = readMember<rbProperty>(parent, fields);
  if (kind == "structure") member = readMember<rbStructure>(parent, fields);
  if (kind == "enum") member = readMember<rbEnum>(parent, fields);
  if (kind == "event handler") member = readMember<rbEventHandler>(parent, fields);
  if (kind == "menu handler") member = readMember<rbMenuHandler>(parent, fields);
  if (kind == "event definition") member = readMember<rbEventDefinition>(parent, fields);
  // A row whose kind matches none of the branches leaves the pointer null, and the test stops here
  // before using it.
  QVERIFY(member);
  QCOMPARE(member->GetScope(), scope);
}

void DeclarationsTest::nameIsTrimmedAndMustBeText() {
  QCOMPARE(readMember<rbMethod>(ElementType::Class, declaration({{"Name", "  Run \t"}}))->GetName(), QString("Run"));
  QCOMPARE(readMember<rbMethod>(ElementType::Class, declaration({}))->GetName(), QString());

  // A repeated group where a text belongs reads as the empty text.
  DeclarationDictionary fields;
  fields.insert("Name", repetitions({{{"Name", "Run"}}}));
  fields.insert("Scope", repetitions({{{"Scope", "Private"}}}));
  const auto member = readMember<rbMethod>(ElementType::Class, fields);
  QCOMPARE(member->GetName(), QString());
  // The unreadable scope is treated like a missing one, so the class default applies.
  QCOMPARE(member->GetScope(), QString("Public"));
}

// With a null dictionary the defaults must not run either: a method in a module would otherwise
// report "Global" and not the empty scope expected here.
void DeclarationsTest::missingDeclarationLeavesItemEmpty() {
  rbMethod method;
  method.ReadDeclaration(ElementType::Module, nullptr);
  QCOMPARE(method.GetName(), QString());
  QCOMPARE(method.GetScope(), QString());
  rbStructure structure;
  structure.ReadDeclaration(ElementType::Module, nullptr);
  QCOMPARE(structure.GetScope(), QString());
  QCOMPARE(rbCore::ExtractStringPropertyFromDictionary(nullptr, "Name"), QString());
  QCOMPARE(rbCore::CountSequenceIterations(nullptr, "Alias"), qint64(0));
}

void DeclarationsTest::repeatedGroups() {
  DeclarationDictionary fields;
  fields.insert("Text", QString("plain"));
  // The second repetition lacks the key and the third spells it in lower case, to show that a gap
  // does not shift the numbering and that key lookup ignores case.
  fields.insert("Group", repetitions({{{"Key", "one"}}, {{"Other", "x"}}, {{"key", "three"}}}));

  QCOMPARE(rbCore::CountSequenceIterations(&fields, "group"), qint64(3));
  // A plain text is not a group of one; it counts as no repetition, the same as a missing key.
  QCOMPARE(rbCore::CountSequenceIterations(&fields, "Text"), qint64(0));
  QCOMPARE(rbCore::CountSequenceIterations(&fields, "Missing"), qint64(0));

  // Index 1 is the first repetition; 0 and anything past the count give an empty text.
  const auto read = [&](qint64 index, const QString& key) {
    return rbCore::ExtractStringPropertyFromSequenceDict(&fields, "Group", index, key);
  };
  QCOMPARE(read(1, "KEY"), QString("one"));
  QCOMPARE(read(3, "Key"), QString("three"));  // the count reads the last
  QCOMPARE(read(2, "Key"), QString());         // repetition lacks the key
  QCOMPARE(read(0, "Key"), QString());
  QCOMPARE(read(4, "Key"), QString());
  // The two kinds of entry do not stand in for each other: a text asked for as a group, or a group
  // asked for as a text, reads as empty.
  QCOMPARE(rbCore::ExtractStringPropertyFromSequenceDict(&fields, "Text", 1, "Key"), QString());
  QCOMPARE(rbCore::ExtractStringPropertyFromDictionary(&fields, "Group"), QString());
}

// A note counts as soon as it has one character, even a blank, for members and elements alike.
void DeclarationsTest::noteTestsDoNotTrim() {
  auto method = namedMember<rbMethod>("Run");
  QVERIFY(!method->HasNote());
  method->setNote(" ");
  QVERIFY(method->HasNote());
  QVERIFY(method->HasDocs());

  TestClass element;
  QVERIFY(!element.HasDocs());
  element.setNote(" ");
  QVERIFY(element.HasNote());
  QVERIFY(element.HasDocs());
}

// Parameters and type are trimmed, but the value keeps its blanks because they may be part of it.
// Without a parent name the full name is the bare name, and once one is set it is put in front
// with a dot.
void DeclarationsTest::memberIdentity() {
  const auto fields = declaration({{"Name", "Run"}, {"Parameters", "  x As Integer  "},
                                   {"Value", "  spaced  "}, {"Type", " Boolean "}});
  const auto member = readMember<rbEventDefinition>(ElementType::Class, fields);
  QCOMPARE(member->GetFullName(), QString("Run"));
  QCOMPARE(member->GetParentElementDBID(), qint64(0));
  QCOMPARE(member->parameters(), QString("x As Integer"));
  QCOMPARE(member->GetValue(), QString("  spaced  "));
  QCOMPARE(member->GetValueType(), QString("Boolean"));
  // Non-method kinds are known by their name alone.
  QCOMPARE(member->GetSignature(), QString("Run"));
  // A property and an event definition of the same name have equal signatures, so a signature
  // alone does not tell the kinds apart.
  QCOMPARE(namedMember<rbProperty>("Run")->GetSignature(), member->GetSignature());

  const auto bare = readMember<rbEventHandler>(ElementType::Class, declaration({{"Name", "Open"}}));
  QCOMPARE(bare->parameters(), QString());
  QCOMPARE(bare->GetValue(), QString());
  QCOMPARE(bare->GetValueType(), QString());

  // A member rebuilt from a row knows its parent's full name.
  member->setParentFullName("App.Tools.Util");
  QCOMPARE(member->GetFullName(), QString("App.Tools.Util.Run"));
}

ZOB_REGISTER_TEST(DeclarationsTest)
#include "tst_Declarations.moc"
