/*
 * Checks the text that GetInfo(key) returns, the values that templates are filled with.
 * values_data() lists triples of kind, key and expected text; for each triple values() has
 * templateItem() build a fresh item, asks it the one key and compares. The kind string is the only
 * link between a row and its item, so it must be spelled the same in both places. No state passes
 * from one row to the next, so rows can be added or reordered freely.
 */
#include "support/TestRegistry.h"
#include "ModelTestSupport.h"

#include "model/rbComputedProperty.h"
#include "model/rbConstant.h"
#include "model/rbDelegate.h"
#include "model/rbEnum.h"
#include "model/rbEventDefinition.h"
#include "model/rbEventHandler.h"
#include "model/rbExternalMethod.h"
#include "model/rbMenuHandler.h"
#include "model/rbMethod.h"
#include "model/rbNote.h"
#include "model/rbProperty.h"
#include "model/rbSharedComputedProperty.h"
#include "model/rbSharedMethod.h"
#include "model/rbSharedProperty.h"
#include "model/rbStructure.h"

#include <QtTest>

namespace {

// Differs from TestClass only in its type code, so the rows for it show that the type name follows
// GetTypeID() rather than the C++ class.
class TestContainerControl : public TestClass {
 public:
  qint64 GetTypeID() const override { return ElementType::ContainerControl; }
};

// Writes the inherited name fields directly, which lets a test store a namespace made of blanks.
class NamedFolder : public TestFolder {
 public:
  void setName(const QString& name) { pName = name; }
  void setNamespace(const QString& nameSpace) { pNamespace = nameSpace; }
};

// The member Util.Run of the class App.Util, set up as loading it from its
// row would: parent row id and full name, parsed parameters, the comments
// without their keyword lines.
template <typename Kind>
std::shared_ptr<Open<Kind>> loadedMember(Fields fields, qint64 parentTypeCode = ElementType::Class) {
  auto member = readMember<Kind>(parentTypeCode, declaration(fields));
  // The ids 40 and 12 and the parent name return in the expected anchors and full names, so
  // changing them here means changing those rows too.
  member->SetDBID(40);
  member->SetParentElementDBID(12);
  member->setParentFullName("App.Util");
  return member;
}

// One item of each kind the table asks, by name.
std::shared_ptr<rbCore> templateItem(const QString& kind) {
  if (kind == "class") {
    auto element = std::make_shared<TestClass>();
    element->setName("Util");
    element->setPlace("App", 3, 0);
    element->SetDBID(12);
    // Stored without blanks after the commas; the INTERFACES and aggregates rows expect "Alpha,
    // Beta, Gamma".
    element->setInterfaces("Alpha,Beta,Gamma");
    return element;
  }
  // Gets no id and no interfaces, which is what makes its rows expect the anchor 0_Panel and the
  // word None.
  if (kind == "container control") {
    auto element = std::make_shared<TestContainerControl>();
    element->setName("Panel");
    element->setSuperclass("Canvas");
    return element;
  }
  if (kind == "folder") {
    auto folder = std::make_shared<NamedFolder>();
    folder->setName("Docs");
    // A namespace of blanks has to count as none: FULLNAME is expected as plain "Docs", with no
    // dot or blanks before it.
    folder->setNamespace("  ");
    folder->SetDBID(7);
    return folder;
  }
  if (kind == "method") {
    auto method = loadedMember<rbMethod>({{"Name", "Run"}, {"Parameters", " x As Integer "}, {"Type", "Boolean"}});
    // Mixes free text with param:: and return:: lines. COMMENTS must keep just the first and last
    // line, while the return:: text comes back under RETURN_INFO.
    method->setUpAsFromRow("x As Integer",
                           "It's <b>bold</b> & more\nparam:: x, the x\nreturn:: a<b\nSecond line");
    return method;
  }
  // Has neither parameters nor a type, so FUNC must shrink to "Reset()". The module parent is what
  // turns its scope into Global; the method above, in a class and also without a Scope field, is
  // expected as Public.
  if (kind == "bare shared method") return loadedMember<rbSharedMethod>({{"Name", "Reset"}}, ElementType::Module);
  if (kind == "property")
    return loadedMember<rbProperty>({{"Name", "Count"}, {"Type", "Integer"}, {"Value", "a<b & \"c\""}, {"Scope", "Private"}});
  if (kind == "untyped shared property") return loadedMember<rbSharedProperty>({{"Name", "Count"}});
  if (kind == "computed property") return loadedMember<rbComputedProperty>({{"Name", "Area"}, {"Type", "Double"}});
  if (kind == "external method") {
    // Uses readMember() directly, so it has no row id, parent id or parent name. Lib and Alias are
    // padded with blanks to show that their values come out trimmed.
    DeclarationDictionary fields = declaration({{"Name", "Beep"}, {"Parameters", "n As Integer"}, {"Type", "Integer"},
                                                {"Lib", " Foo.dylib "}});
    // Alias is a repeated entry rather than a plain field, so it is added after declaration() has
    // built the rest.
    fields.insert("Alias", repetitions({{{"Alias", " DoBeep "}}}));
    return readMember<rbExternalMethod>(ElementType::Class, fields);
  }
  if (kind == "event handler") return loadedMember<rbEventHandler>({{"Name", "Open"}, {"Scope", "Public"}});
  if (kind == "enum")
    return loadedMember<rbEnum>({{"Name", "Color"}, {"Type", "Integer"}, {"Flags", "&h0"}, {"Contents", "Red = 1\nBlue"}});
  if (kind == "shared computed property")
    return loadedMember<rbSharedComputedProperty>({{"Name", "Total"}, {"Type", "Int64"}});
  // The C++ escapes spell \"a<b & c" with a leading backslash. VALUE must drop that backslash and
  // both quotes, then escape what is left to a&lt;b &amp; c.
  if (kind == "constant")
    return loadedMember<rbConstant>({{"Name", "kTitle"}, {"Type", "String"}, {"Default", "\\\"a<b & c\""}});
  if (kind == "event definition")
    return loadedMember<rbEventDefinition>({{"Name", "Changed"}, {"Parameters", "by As Text"}, {"Scope", "Public"}});
  if (kind == "menu handler") return loadedMember<rbMenuHandler>({{"Name", "FileOpen"}});
  if (kind == "delegate")
    return loadedMember<rbDelegate>({{"Name", "Callback"}, {"Parameters", "x As Integer"}, {"Type", "Boolean"}});
  // Has flags but no Scope field, and its ACCESSSCOPE row expects Private for &h21.
  if (kind == "structure")
    return loadedMember<rbStructure>({{"Name", "Point"}, {"Flags", "&h21"}, {"Contents", "x As Integer\ny As Double"}});
  if (kind == "note") return rbNote::FromText("The note.");
  // An unknown kind ends here, and values() reports it as a failed row.
  return nullptr;
}

}  // namespace

// The values items give the templates for each key.
class TemplateValuesTest : public QObject {
  Q_OBJECT

 private slots:
  void values_data();
  void values();
};

void TemplateValuesTest::values_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("value");

  // Names each row after its kind and key, for example "class NAME", so a failure shows at once
  // which pair broke.
  const auto row = [](const char* kind, const char* key, const QString& value) {
    QTest::addRow("%s %s", kind, key) << QString(kind) << QString(key) << value;
  };

  // Elements: rbElement, rbElementCore, rbCore.
  row("class", "NAME", "Util");
  // The same key in three spellings: lookup must ignore case.
  row("class", "name", "Util");
  row("class", "Name", "Util");
  row("class", "ANCHORNAME", "12_App.Util");
  row("class", "ACCESSSCOPE", "");
  row("class", "ELEMENT_TYPENAME", "Class");
  row("class", "ELEMENT_TYPENAME_PLURAL", "Classes");
  row("class", "FULLNAME", "App.Util");
  row("class", "SUPERCLASS", "Object");
  row("class", "INTERFACES", "Alpha, Beta, Gamma");
  row("class", "aggregates", "Alpha, Beta, Gamma");
  // A key that belongs to members, asked of an element, gives empty text instead of an error.
  // QString equality treats null and empty alike, so these rows accept either.
  row("class", "SUBELEMENT_TYPENAME", "");
  row("class", "FUNC", "");
  row("class", "MMD_NOTE", "");  // no sections: never loaded from a row
  row("class", "NO_SUCH_KEY", "");
  row("container control", "ELEMENT_TYPENAME", "ContainerControl");
  row("container control", "ELEMENT_TYPENAME_PLURAL", "ContainerControls");
  row("container control", "SUPERCLASS", "Canvas");
  row("container control", "INTERFACES", "None");
  row("container control", "ANCHORNAME", "0_Panel");
  row("folder", "ELEMENT_TYPENAME", "Folder");
  row("folder", "FULLNAME", "Docs");
  row("folder", "ANCHORNAME", "7_Docs");
  // A folder answers these two with nothing, unlike the container control, whose empty interface
  // list reads None.
  row("folder", "SUPERCLASS", "");
  row("folder", "INTERFACES", "");

  // Members: rbSubElement and the kinds above it.
  row("method", "NAME", "Run");
  // Parent id, own id and full name joined by underscores: 12, 40 and App.Util.Run. An element has
  // one id only, as in 12_App.Util.
  row("method", "ANCHORNAME", "12_40_App.Util.Run");
  row("method", "FULLNAME", "App.Util.Run");
  row("method", "ACCESSSCOPE", "Public");
  row("method", "SUBELEMENT_TYPENAME", "Method");
  row("method", "SUBELEMENT_TYPENAME_PLURAL", "Methods");
  row("method", "ELEMENT_TYPENAME", "");
  row("method", "PARAMS", "x As Integer");
  row("method", "FUNC", "Run(x As Integer) as Boolean");
  row("method", "TYPE", "Boolean");
  row("method", "COMMENTS", "It&apos;s &lt;b&gt;bold&lt;/b&gt; &amp; more\nSecond line");
  // Stays raw, while COMMENTS and VALUE are escaped for markup; the < in "a<b" would show a
  // change.
  row("method", "RETURN_INFO", "a<b");
  row("method", "VALUE", "");
  row("method", "NOTE", "");
  row("method", "FULLTEXT", "");
  row("method", "LIB", "");
  row("method", "ALIAS", "");
  row("bare shared method", "FUNC", "Reset()");
  row("bare shared method", "ACCESSSCOPE", "Global");
  row("bare shared method", "SUBELEMENT_TYPENAME", "SharedMethod");
  row("property", "FULLTEXT", "Count as Integer");
  row("property", "FUNC", "Count() as Integer");
  row("property", "VALUE", "a&lt;b &amp; &quot;c&quot;");
  row("property", "TYPE", "Integer");
  row("property", "ACCESSSCOPE", "Private");
  row("property", "SUBELEMENT_TYPENAME_PLURAL", "Properties");
  // Without a type FULLTEXT still ends in "as " with its trailing blank, whereas FUNC drops the
  // whole part.
  row("untyped shared property", "FULLTEXT", "Count as ");
  row("untyped shared property", "FUNC", "Count()");
  row("untyped shared property", "SUBELEMENT_TYPENAME", "SharedProperty");
  row("computed property", "FULLTEXT", "Area as Double");
  row("computed property", "SUBELEMENT_TYPENAME", "ComputedProperty");
  row("external method", "LIB", "Foo.dylib");
  row("external method", "ALIAS", "DoBeep");
  row("external method", "FUNC", "Beep(n As Integer) as Integer");
  row("external method", "FULLNAME", "Beep");  // read from a project: no parent name
  row("external method", "ANCHORNAME", "0_0_Beep");
  row("external method", "SUBELEMENT_TYPENAME", "ExternalMethod");
  row("event handler", "ACCESSSCOPE", "???");
  row("event handler", "SUBELEMENT_TYPENAME", "Event Handler");
  row("event handler", "FUNC", "Open()");
  row("enum", "SUBELEMENT_TYPENAME_PLURAL", "Enums");
  row("enum", "ACCESSSCOPE", "Public");
  // The line break between entries becomes a tab, so the contents stay on one line.
  row("enum", "VALUE", "Red = 1\tBlue");
  row("shared computed property", "FULLTEXT", "Total as Int64");
  row("shared computed property", "SUBELEMENT_TYPENAME_PLURAL", "SharedComputedProperties");
  row("constant", "VALUE", "a&lt;b &amp; c");
  row("constant", "TYPE", "String");
  row("constant", "FUNC", "kTitle() as String");
  row("constant", "SUBELEMENT_TYPENAME", "Constant");
  row("event definition", "ACCESSSCOPE", "???");
  row("event definition", "FUNC", "Changed(by As Text)");
  row("event definition", "SUBELEMENT_TYPENAME", "Event Definition");
  row("menu handler", "ACCESSSCOPE", "???");
  row("menu handler", "FUNC", "FileOpen()");
  row("menu handler", "SUBELEMENT_TYPENAME_PLURAL", "Menu Handlers");
  row("delegate", "FUNC", "Callback(x As Integer) as Boolean");
  row("delegate", "SUBELEMENT_TYPENAME", "DelegateDeclaration");
  row("structure", "ACCESSSCOPE", "Private");
  row("structure", "VALUE", "x As Integer\ty As Double");
  row("structure", "FULLTEXT", "");
  row("note", "ACCESSSCOPE", "???");
  row("note", "SUBELEMENT_TYPENAME", "Note");
  row("note", "NAME", "");
  row("note", "VALUE", "The note.");
  row("note", "ELEMENT_TYPENAME", "");
}

void TemplateValuesTest::values() {
  QFETCH(QString, kind);
  QFETCH(QString, key);
  QFETCH(QString, value);
  const std::shared_ptr<rbCore> item = templateItem(kind);
  // Must come before the call below: on failure it leaves the function, so a null item is not
  // dereferenced.
  QVERIFY2(item != nullptr, qPrintable(kind));
  QCOMPARE(item->GetInfo(key), value);
}

ZOB_REGISTER_TEST(TemplateValuesTest)
#include "tst_TemplateValues.moc"
