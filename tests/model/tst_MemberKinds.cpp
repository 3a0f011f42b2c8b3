/*
 * Feeds declaration dictionaries to readMember, one member kind after another, and compares the
 * getters of the resulting objects with fixed expectations. The element type passed along matters
 * as much as the dictionary, because a missing or empty scope falls back to a default that depends
 * on it. Documentation is taken from marked source lines, while other text in the same field is
 * dropped or kept depending on the kind. Slots ending in _data fill a table, and Qt Test then runs
 * the slot of the same name once per row. The class holds no state, so the slots can run alone or
 * in another order.
 */
#include "support/TestRegistry.h"
#include "ModelTestSupport.h"

#include "model/rbComputedProperty.h"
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

#include <QtTest>

// Each member kind built from the declaration dictionary its grammar hands
// over.
class MemberKindsTest : public QObject {
  Q_OBJECT

 private slots:
  void method();
  void sharedNoteCountsAsNote();
  void externalMethod();
  void eventAndMenuKindsHaveNoScope();
  void delegate();
  void propertyValueUnquoting_data();
  void propertyValueUnquoting();
  void propertyNotesAreComments();
  void computedPropertyCommentLayout_data();
  void computedPropertyCommentLayout();
  void computedPropertyValueStaysQuoted();
  void components_data();
  void components();
  void componentIndexes();
};

void MemberKindsTest::method() {
  // Name, Parameters and Type carry blanks at both ends on purpose: the getters below must return
  // them trimmed.
  const auto fields = declaration({{"Flags", "&h0"},
                                   {"Scope", "Protected"},
                                   {"Shared", ""},
                                   {"Name", " Resize "},
                                   {"Parameters", " w As Integer, names() As String "},
                                   {"Type", " Boolean "},
                                   {"Contents", "'] Resizes the view.\nDim x As Integer\n  //] Twice."}});
  const auto method = readMember<rbMethod>(ElementType::Window, fields);
  QCOMPARE(method->GetName(), QString("Resize"));
  QCOMPARE(method->GetScope(), QString("Protected"));
  QCOMPARE(method->parameters(), QString("w As Integer, names() As String"));
  QCOMPARE(method->GetValueType(), QString("Boolean"));
  // The Dim line of the body turns up neither here nor in the comments, so a method exposes no
  // source through its value.
  QCOMPARE(method->GetValue(), QString());
  // A documentation line starts with '] or //] after optional indentation. The marker and the
  // blank behind it go, and the remaining lines are joined with a newline.
  QCOMPARE(method->comments(), QString("Resizes the view.\nTwice."));
  // A signature lists types without parameter names. Array brackets move from the name to the
  // type, so "names() As String" becomes "String()", and the return type Boolean is left out.
  QCOMPARE(method->GetSignature(), QString("Resize(Integer,String())"));
  QCOMPARE(method->GetFullName(), QString("Resize"));
  // Documentation found in the source is not a note; the two are tracked separately.
  QVERIFY(!method->HasNote());

  // With no Scope entry at all, a member of a module becomes Global.
  const auto inModule = readMember<rbSharedMethod>(ElementType::Module, declaration({{"Name", "Make"}}));
  QCOMPARE(inModule->GetScope(), QString("Global"));
  QCOMPARE(inModule->GetTypeID(), qint64(MemberType::SharedMethod));
}

// A shared note alone must switch on the general note and documentation tests too, so the starting
// state is checked first to show that setSharedNote causes the change.
void MemberKindsTest::sharedNoteCountsAsNote() {
  auto method = namedMember<rbMethod>("Run");
  QVERIFY(!method->HasNote() && !method->HasSharedNote() && !method->HasDocs());
  method->setSharedNote("Shared part.");
  QVERIFY(method->HasSharedNote());
  QVERIFY(method->HasNote());
  QVERIFY(method->HasDocs());
  QCOMPARE(method->GetSharedNote(), QString("Shared part."));
}

void MemberKindsTest::externalMethod() {
  DeclarationDictionary fields = declaration({{"Scope", "Private"},
                                              {"Soft", " soft "},
                                              {"Name", "puts"},
                                              {"Lib", "  libc  "},
                                              {"Parameters", "s As CString"},
                                              {"Type", "Int32"}});
  // Alias is a repeatable part of the declaration, so it arrives as a list of small dictionaries
  // instead of a string. The first entry wins: " _puts " is used, trimmed, and "second" is
  // ignored.
  fields.insert("Alias", repetitions({{{"Alias", " _puts "}}, {{"Alias", "second"}}}));
  const auto method = readMember<rbExternalMethod>(ElementType::Module, fields);
  QVERIFY(method->IsSoft());
  QCOMPARE(method->lib(), QString("libc"));
  QCOMPARE(method->Alias(), QString("_puts"));
  QCOMPARE(method->GetScope(), QString("Private"));
  QCOMPARE(method->GetSignature(), QString("puts(CString)"));

  const auto plain = readMember<rbExternalMethod>(ElementType::Class, declaration({{"Name", "puts"}}));
  QVERIFY(!plain->IsSoft());
  // Absent Alias and Lib entries read as empty strings, not as a copy of the method's name.
  QCOMPARE(plain->Alias(), QString());
  QCOMPARE(plain->lib(), QString());
  // The whole word has to match after trimming. " soft " sets the flag above, while "Softly"
  // leaves it off although it begins the same way.
  QVERIFY(!readMember<rbExternalMethod>(ElementType::Class, declaration({{"Soft", "Softly"}}))->IsSoft());
}

// These kinds drop a scope even when the dictionary supplies one: "Public" goes in and an empty
// string comes out.
void MemberKindsTest::eventAndMenuKindsHaveNoScope() {
  const auto fields = declaration({{"Scope", "Public"}, {"Name", "Action"}, {"Parameters", "x As Integer"},
                                   {"Type", "Boolean"}, {"Handles", "FileQuit"}});
  QCOMPARE(readMember<rbEventHandler>(ElementType::Window, fields)->GetScope(), QString());
  QCOMPARE(readMember<rbEventDefinition>(ElementType::Class, fields)->GetScope(), QString());
  const auto menuHandler = readMember<rbMenuHandler>(
      ElementType::Window, declaration({{"Name", "FileQuit"}, {"Handles", "FileQuit"}, {"Scope", "Public"}}));
  QCOMPARE(menuHandler->GetScope(), QString());
  QCOMPARE(menuHandler->GetValueType(), QString());
}

void MemberKindsTest::delegate() {
  // Scope is present but empty here, and it must lead to the same defaults as a missing entry:
  // Global in a module, Public in a class.
  const auto fields = declaration({{"Flags", "&h0"}, {"Scope", ""}, {"Name", "Callback"},
                                   {"Parameters", "x As Integer"}, {"Type", "Boolean"}});
  const auto inModule = readMember<rbDelegate>(ElementType::Module, fields);
  QCOMPARE(inModule->GetScope(), QString("Global"));
  // Unlike a method, a delegate has its bare name as signature, although it was given a parameter.
  QCOMPARE(inModule->GetSignature(), QString("Callback"));
  QCOMPARE(readMember<rbDelegate>(ElementType::Class, fields)->GetScope(), QString("Public"));
}

// Quotes are removed when the value both starts and ends with one, and then doubled quotes inside
// collapse to single ones. A value failing the first condition is stored untouched.
void MemberKindsTest::propertyValueUnquoting_data() {
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("stored");

  QTest::newRow("quoted") << "\"Hello\"" << "Hello";
  QTest::newRow("two quotes") << "\"\"" << "";
  // The lone character is both the first and the last quote, so the result is empty. Code that
  // cuts one character from each end has to cope with a length of one.
  QTest::newRow("one quote") << "\"" << "";
  // Without its outer quotes the text is say ""hi"", and collapsing the pairs gives say "hi".
  QTest::newRow("doubled quote inside") << "\"say \"\"hi\"\"\"" << "say \"hi\"";
  QTest::newRow("unquoted") << "Hello" << "Hello";
  QTest::newRow("opening quote only") << "\"Hello" << "\"Hello";
  QTest::newRow("closing quote only") << "Hello\"" << "Hello\"";
  // Values are not trimmed, unlike names and types, so the leading blank hides the opening quote
  // and nothing is unquoted.
  QTest::newRow("blank before quote") << " \"Hello\"" << " \"Hello\"";
  QTest::newRow("number") << "42" << "42";
}

void MemberKindsTest::propertyValueUnquoting() {
  QFETCH(QString, value);
  QFETCH(QString, stored);
  DeclarationDictionary fields;
  fields.insert("Name", QString("Greeting"));
  fields.insert("Value", value);
  QCOMPARE(readMember<rbProperty>(ElementType::Class, fields)->GetValue(), stored);
  QCOMPARE(readMember<rbSharedProperty>(ElementType::Class, fields)->GetValue(), stored);
}

void MemberKindsTest::propertyNotesAreComments() {
  // A property takes its documentation from Notes, where the same marker rule holds: the unmarked
  // second line is left out.
  const auto property = readMember<rbProperty>(
      ElementType::Class, declaration({{"Scope", "Private"}, {"Name", "Count"}, {"Type", " Integer "},
                                       {"Notes", "'] How many.\nnot documentation"}}));
  QCOMPARE(property->comments(), QString("How many."));
  QCOMPARE(property->GetValueType(), QString("Integer"));
  QCOMPARE(property->GetScope(), QString("Private"));
}

void MemberKindsTest::computedPropertyCommentLayout_data() {
  QTest::addColumn<QString>("getter");
  QTest::addColumn<QString>("setter");
  QTest::addColumn<QString>("comments");

  // The text is the getter's documentation and a newline, followed by another newline and the
  // setter's documentation if there is some. "G" and "S" give "G\n\nS", while a missing setter
  // part leaves "G\n".
  QTest::newRow("getter and setter") << "'] G" << "'] S" << "G\n\nS";
  QTest::newRow("getter only") << "'] G" << "Return 1" << "G\n";
  QTest::newRow("setter only") << "" << "'] S" << "\n\nS";
  QTest::newRow("neither") << "Return 1" << "" << "\n";
}

void MemberKindsTest::computedPropertyCommentLayout() {
  QFETCH(QString, getter);
  QFETCH(QString, setter);
  QFETCH(QString, comments);
  DeclarationDictionary fields;
  fields.insert("Name", QString("Size"));
  fields.insert("Getter", getter);
  fields.insert("Setter", setter);
  auto property = readMember<rbComputedProperty>(ElementType::Class, fields);
  QCOMPARE(property->comments(), comments);
  QCOMPARE(readMember<rbSharedComputedProperty>(ElementType::Class, fields)->comments(), comments);

  // Rebuilt from that row, the layout alone is no documentation.
  property->setUpAsFromRow(QString(), property->comments());
  // The "neither" row yields a lone newline, which is not empty yet must not count as comments.
  // The row is recognised by its tag, so renaming it there means renaming it here.
  QCOMPARE(property->HasComments(), QTest::currentDataTag() != QByteArray("neither"));
}

void MemberKindsTest::computedPropertyValueStaysQuoted() {
  const auto fields = declaration({{"Name", "Size"}, {"Value", "\"x\""}, {"Notes", "'] N"}, {"Getter", "'] G"}});
  const auto property = readMember<rbComputedProperty>(ElementType::Class, fields);
  // A plain property would store x here; a computed property keeps the quotes.
  QCOMPARE(property->GetValue(), QString("\"x\""));
  // Documentation from Notes comes first, on its own line, ahead of the getter's.
  QCOMPARE(property->comments(), QString("N\nG\n"));
}

// Contents is split into lines, which are trimmed; blank ones are dropped, documentation lines go
// to the comments and the rest are joined with tabs.
void MemberKindsTest::components_data() {
  QTest::addColumn<bool>("isEnum");
  QTest::addColumn<QString>("contents");
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("comments");

  QTest::newRow("structure fields") << false << "x As Integer\n  '] The x field.\ny As Double\n"
                                    << "x As Integer\ty As Double" << "The x field.";
  // Without the bracket after the slashes this is no documentation, so the line stays among the
  // components.
  QTest::newRow("plain comment is a component") << false << "x As Integer\n// spare\n"
                                                << "x As Integer\t// spare" << "";
  QTest::newRow("enum values") << true << "\n  Red = 1\n\n\tGreen = 2  \nBlue\n" << "Red = 1\tGreen = 2\tBlue" << "";
  // The tab separates components in the stored value, so one inside a line must be removed or "Red
  // = 1" would later count as two.
  QTest::newRow("tabs inside a line") << true << "Re\td = 1" << "Red = 1" << "";
  QTest::newRow("empty body") << false << "" << "" << "";
  QTest::newRow("only documentation") << true << "'] Colours." << "" << "Colours.";
}

void MemberKindsTest::components() {
  QFETCH(bool, isEnum);
  QFETCH(QString, contents);
  QFETCH(QString, value);
  QFETCH(QString, comments);
  DeclarationDictionary fields;
  fields.insert("Name", QString("Shape"));
  fields.insert("Flags", QString("&h0"));
  fields.insert("Contents", contents);
  // Enum and structure share this base, which lets one set of checks serve both. The comments are
  // fetched while the concrete type is still at hand.
  std::shared_ptr<zobComponentedSubElement> member;
  QString memberComments;
  if (isEnum) {
    fields.insert("Type", QString("Integer"));
    auto e = readMember<rbEnum>(ElementType::Module, fields);
    memberComments = e->comments();
    member = e;
  } else {
    auto s = readMember<rbStructure>(ElementType::Module, fields);
    memberComments = s->comments();
    member = s;
  }
  QCOMPARE(member->GetValue(), value);
  QCOMPARE(memberComments, comments);
  QCOMPARE(member->GetScope(), QString("Global"));
}

void MemberKindsTest::componentIndexes() {
  const auto empty = readMember<rbStructure>(ElementType::Class, declaration({{"Name", "Empty"}}));
  QCOMPARE(empty->CountValues(), qint64(0));
  // Asking for a component that does not exist gives an empty string and no exception.
  QCOMPARE(empty->GetValue(1), QString());

  const auto colours = readMember<rbEnum>(ElementType::Class,
                                          declaration({{"Name", "Colour"}, {"Contents", "Red\nGreen\nBlue"}}));
  QCOMPARE(colours->CountValues(), qint64(3));
  QCOMPARE(colours->GetValue(1), QString("Red"));
  QCOMPARE(colours->GetValue(3), QString("Blue"));
  // Positions count from one, so 0 and 4 lie just outside the three values.
  QCOMPARE(colours->GetValue(0), QString());
  QCOMPARE(colours->GetValue(4), QString());
}

// Q_OBJECT sits in a class defined in a .cpp, so the generated .moc must be included below for its
// meta-object code to be built.
ZOB_REGISTER_TEST(MemberKindsTest)
#include "tst_MemberKinds.moc"
