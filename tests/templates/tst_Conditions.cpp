/*
 * Renders IF blocks and checks whether their body appears. condition() puts each name from the
 * data rows into a block around "yes" and runs it on a class, an interface, a member or no item,
 * with the same contents, entries and options each time. The other two tests cover the type link
 * that a TYPE block sets for its body, and rendering without source contents.
 */
#include "TemplateRunSupport.h"
#include "PagesTestDoubles.h"
#include "elements/rbClass.h"
#include "elements/rbInterface.h"
#include "model/rbNote.h"
#include "support/TestRegistry.h"

#include <QtTest>

namespace {

// Fills the inherited fields directly. The sections are extracted last because they come from
// pNote.
class TestClass : public rbClass {
 public:
  TestClass(const QString& interfaces, const QString& note, const QString& scope) {
    pInterfaces = interfaces;
    pNote = note;
    pScope = scope;
    ExtractNoteSections();
  }
};

// Holds its list in the same field as the class does, which lets the rows show that the item's
// kind decides which condition reads it.
class TestInterface : public rbInterface {
 public:
  explicit TestInterface(const QString& interfaces) { pInterfaces = interfaces; }
};

// A plain member with a type and a value; an empty type makes TYPE fail.
class TestMember : public rbNote {
 public:
  TestMember(const QString& valueType, const QString& value) {
    pValueType = valueType;
    pValue = value;
  }
};

}  // namespace

class ConditionsTest : public QObject {
  Q_OBJECT

 private slots:
  void condition_data();
  void condition();
  void typeLinkSetForTheBlockOnly();
  void nothingWithoutSourceContents();
};

// "none" as the item stands for a null item, and pass is the loop pass handed to the block.
void ConditionsTest::condition_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<QString>("name");
  QTest::addColumn<qint64>("pass");
  QTest::addColumn<bool>("holds");

  // Holds because condition() adds one class to the contents.
  QTest::newRow("classes at the top") << "none" << "CLASSES" << qint64(0) << true;
  // The lower-case name is still recognised, and the prefix turns the true condition into a false
  // one.
  QTest::newRow("negated") << "none" << "~classes" << qint64(0) << false;
  QTest::newRow("no modules") << "none" << "MODULES" << qint64(0) << false;
  QTest::newRow("no modules, negated") << "none" << "~MODULES" << qint64(0) << true;
  QTest::newRow("doubled prefix") << "none" << "~~CLASSES" << qint64(0) << true;
  QTest::newRow("methods at the top") << "none" << "METHODS" << qint64(0) << false;
  // The contents do have a class, but on an element CLASSES does not look at them.
  QTest::newRow("classes on an element") << "class" << "CLASSES" << qint64(0) << false;
  QTest::newRow("classes on an element, negated") << "class" << "~CLASSES" << qint64(0) << true;
  // The entry "Value" is found whatever the case of the name, and it decides although a class has
  // no value of its own.
  QTest::newRow("entry wins") << "class" << "VALUE" << qint64(0) << true;
  // The key exists, but an entry has to hold text for the condition to be true.
  QTest::newRow("empty entry is false") << "class" << "Blank" << qint64(0) << false;
  QTest::newRow("empty entry negated") << "class" << "~Blank" << qint64(0) << true;
  // The field is stored as "Author", so its name is matched without regard to case.
  QTest::newRow("info field") << "none" << "INFO_FIELD:author" << qint64(0) << true;
  QTest::newRow("missing info field") << "none" << "INFO_FIELD:Other" << qint64(0) << false;
  QTest::newRow("info note without content name") << "none" << "INFO_NOTE" << qint64(0) << false;
  QTest::newRow("markdown option") << "class" << "MMD" << qint64(0) << true;
  QTest::newRow("loop pass below") << "none" << "LOOPPASS<2" << qint64(1) << true;
  // The right side is read as a number, so 2.0 equals pass 2.
  QTest::newRow("loop pass equal, fraction") << "none" << "LOOPPASS=2.0" << qint64(2) << true;
  // The comparison is strict: 2 is not above 2.
  QTest::newRow("loop pass above, fails") << "none" << "LOOPPASS>2" << qint64(2) << false;
  QTest::newRow("loop pass without operator") << "none" << "LOOPPASS" << qint64(0) << false;
  QTest::newRow("negated loop pass is a plain name") << "none" << "~LOOPPASS>1" << qint64(0) << true;
  // The four rows from here on pair one field with two names: the list of a class answers to
  // INTERFACES, that of an interface to AGGREGATES.
  QTest::newRow("interfaces of a class") << "class" << "INTERFACES" << qint64(0) << true;
  QTest::newRow("no aggregates on a class") << "class" << "AGGREGATES" << qint64(0) << false;
  QTest::newRow("aggregates of an interface") << "interface" << "AGGREGATES" << qint64(0) << true;
  QTest::newRow("no interfaces on an interface") << "interface" << "INTERFACES" << qint64(0) << false;
  QTest::newRow("class can inherit") << "class" << "CAN_INHERIT" << qint64(0) << true;
  QTest::newRow("interface cannot") << "interface" << "CAN_INHERIT" << qint64(0) << false;
  // The note of the class has a section "Usage" after its leading part "Intro", so this name and
  // the bare NOTE both hold.
  QTest::newRow("note section") << "class" << "NOTE[Usage]" << qint64(0) << true;
  QTest::newRow("missing note section") << "class" << "NOTE[Other]" << qint64(0) << false;
  QTest::newRow("note's leading part") << "class" << "NOTE" << qint64(0) << true;
  // Here the option "showscope" is set and the class has the scope "Public".
  QTest::newRow("scope shown") << "class" << "SHOWSCOPE" << qint64(0) << true;
  QTest::newRow("no methods") << "class" << "methods" << qint64(0) << false;
  QTest::newRow("comments on an element") << "class" << "COMMENTS" << qint64(0) << false;
  QTest::newRow("member type") << "member" << "TYPE" << qint64(0) << true;
  QTest::newRow("member value") << "member" << "VALUE" << qint64(0) << true;
  QTest::newRow("member without comments") << "member" << "~COMMENTS" << qint64(0) << true;
  QTest::newRow("member is no external method") << "member" << "ALIAS" << qint64(0) << false;
  // A name that means nothing is false; it is not an error.
  QTest::newRow("unknown name") << "member" << "WHATEVER" << qint64(0) << false;
}

void ConditionsTest::condition() {
  QFETCH(QString, item);
  QFETCH(QString, name);
  QFETCH(qint64, pass);
  QFETCH(bool, holds);

  StubSourceContents contents;
  // A single top-level class, enough for CLASSES to hold while MODULES does not.
  contents.AddElement(std::make_shared<rbClass>(), false);
  contents.fields.insert("Author", "Tom");
  TestClass element("IShape,IDrawable", "Intro\n[ZOB:SECTION:Usage]\nUse it.", "Public");
  TestInterface interface("IBase");
  TestMember member("Integer", "42");
  // The casts bring three unrelated pointer types to rbCore, with null left for "none".
  const rbCore* current = item == "class"       ? static_cast<const rbCore*>(&element)
                          : item == "interface" ? static_cast<const rbCore*>(&interface)
                          : item == "member"    ? static_cast<const rbCore*>(&member)
                                                : nullptr;
  ItemInfo info;
  info.insert("Value", "x");
  // Present but without text, which is not the same as a missing key.
  info.insert("Blank", QString());
  StandInBuild build;
  build.options = QStringList{"useMultiMarkdown", "showscope"};

  // The ending tag repeats the whole name, with its prefix or operator: "~Blank" gives IF:~Blank
  // and ENDIF:~Blank.
  const auto root = Parse("<!--ZOB:IF:" + name + "-->yes<!--ZOB:ENDIF:" + name + "-->");
  QCOMPARE(root->ProcessSubnodes(current, &contents, pass, info, nullptr, build), holds ? QString("yes") : QString());
}

// Checks that TYPE_LINK holds the member type's link inside a TYPE block, and that the entry is
// afterwards as it was before.
void ConditionsTest::typeLinkSetForTheBlockOnly() {
  StubSourceContents contents;
  TestMember typed("Integer", QString());
  // Braces are needed: with parentheses this line would declare a function.
  TestMember untyped{QString(), QString()};
  StandInBuild build;
  build.links.insert("Integer", "int.html");
  ItemInfo info;
  info.insert("TYPE_LINK", "outer");
  const auto root = Parse("<!--ZOB:IF:TYPE-->[<!--ZOB:ITEM_DATA:TYPE_LINK-->]<!--ZOB:ENDIF:TYPE-->"
                          "<!--ZOB:IF:~TYPE-->{<!--ZOB:ITEM_DATA:TYPE_LINK-->}<!--ZOB:ENDIF:~TYPE-->");
  QCOMPARE(root->ProcessSubnodes(&typed, &contents, 0, info, nullptr, build), QString("[int.html]"));
  QCOMPARE(info.value("TYPE_LINK"), QString("outer"));
  // Without a type nothing replaces the entry, so the negated block still sees the outer link.
  QCOMPARE(root->ProcessSubnodes(&untyped, &contents, 0, info, nullptr, build), QString("{outer}"));
  // With no entry beforehand, the block has to remove its own again and not leave an empty one.
  info.remove("TYPE_LINK");
  root->ProcessSubnodes(&typed, &contents, 0, info, nullptr, build);
  QVERIFY(!info.hasKey("TYPE_LINK"));
}

// Both conditions would hold if judged by themselves, as there are no classes and the pass is 0.
// The empty page shows that null contents suppress the blocks altogether.
void ConditionsTest::nothingWithoutSourceContents() {
  ItemInfo info;
  StandInBuild build;
  const auto root = Parse("<!--ZOB:IF:~CLASSES-->a<!--ZOB:ENDIF:~CLASSES--><!--ZOB:IF:LOOPPASS=0-->b"
                          "<!--ZOB:ENDIF:LOOPPASS=0-->");
  QCOMPARE(root->ProcessSubnodes(nullptr, nullptr, 0, info, nullptr, build), QString());
}

ZOB_REGISTER_TEST(ConditionsTest)
#include "tst_Conditions.moc"
