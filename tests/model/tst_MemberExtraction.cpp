/*
 * Passes "#tag" blocks to ExtractSubElement, or whole texts to ReadItemFile, and checks the
 * members that result. The kind word decides which grammar reads the body, and words inside the
 * declaration, such as Shared, can still change the member's type code. The element that holds the
 * member then has a say in its scope, which is why memberFields runs against classes, modules and
 * windows. Blocks that are refused, and searches that give up, must raise and leave the members
 * read before them untouched.
 */
#include "support/TestRegistry.h"

#include "elements/rbClass.h"
#include "elements/rbModule.h"
#include "elements/rbWindow.h"
#include "model/ItemTypeCodes.h"
#include "model/ModelExceptions.h"
#include "model/RegexSearch.h"
#include "model/rbConstant.h"
#include "model/rbMethod.h"
#include "model/rbSubElement.h"

#include <QtTest>

// Members read from the "#tag" blocks of an item file: the block kind picks
// the member kind and its list, the kind's grammar reads the declaration, and
// a block that does not read ends the read.
class MemberExtractionTest : public QObject {
  Q_OBJECT

 private slots:
  void dispatch_data();
  void dispatch();
  void otherKindsArePassedOver_data();
  void otherKindsArePassedOver();
  void memberFields_data();
  void memberFields();
  void constantInstances();
  void refusedBlockRaises_data();
  void refusedBlockRaises();
  void refusedBlockEndsTheRead();
  void failedSearchInAMemberIsNotAppended();
  void failedNoteNameSearchNamesTheFile();
};

namespace {

// A word other than module or window gives a class, so "class" needs no test of its own.
std::shared_ptr<rbElement> elementOfKind(const QString& kind) {
  if (kind == "module") return std::make_shared<rbModule>();
  if (kind == "window") return std::make_shared<rbWindow>();
  return std::make_shared<rbClass>();
}

// Returns null unless there is exactly one member, so a block that yields none or two stops the
// caller at its check.
rbSubElementRef onlyMember(const rbElement& element) {
  const SubElementVector all = element.GetAllSubElements();
  return all.size() == 1 ? all.first() : nullptr;
}

// The blocks must end with a line feed, since End Class follows them directly.
QString classText(const QString& blocks) {
  return "#tag Class\nProtected Class Foo\n" + blocks + "End Class\n#tag EndClass\n";
}

// Starts with a blank and ends with a tab because that is how the reader cuts a block: from behind
// the comma after the kind word up to the indented close marker.
const QString kMethodBody = " Flags = &h0\n\t\tSub Run()\n\t\t  \n\t\tEnd Sub\n\t";

}  // namespace

void MemberExtractionTest::dispatch_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("body");
  QTest::addColumn<qint64>("typeCode");

  QTest::newRow("method") << "method" << kMethodBody << qint64(MemberType::Method);
  QTest::newRow("Method") << "Method" << kMethodBody << qint64(MemberType::Method);
  QTest::newRow("METHOD") << "METHOD" << kMethodBody << qint64(MemberType::Method);
  // The kind word is the same as above; the word Shared in the declaration alone moves the member
  // to another type code.
  QTest::newRow("shared method") << "Method" << " Flags = &h0\n\t\tShared Sub Run()\n\t\tEnd Sub\n\t"
                                 << qint64(MemberType::SharedMethod);
  // Shared is recognised behind a scope word and in any case.
  QTest::newRow("private shared method, any case")
      << "Method" << " Flags = &h21\n\t\tprivate SHARED Function Count() As Integer\n\t\tEnd Function\n\t"
      << qint64(MemberType::SharedMethod);
  // A Hook block declares an event and an Event block handles one, so the two similar words lead
  // to different type codes.
  QTest::newRow("Hook") << "Hook" << " Flags = &h0\n\t\tEvent Changed()\n\t" << qint64(MemberType::EventDefinition);
  QTest::newRow("Event") << "EVENT" << "\t\tSub Opening()\n\t\tEnd Sub\n\t" << qint64(MemberType::EventHandler);
  QTest::newRow("MenuHandler") << "menuhandler"
                               << "\t\tFunction FileNew() As Boolean Handles FileNew.Action\n\t\t\tReturn True\n"
                                  "\t\tEnd Function\n\t"
                               << qint64(MemberType::MenuHandler);
  QTest::newRow("Property") << "Property" << " Flags = &h0\n\t\tCount As Integer\n\t" << qint64(MemberType::Property);
  QTest::newRow("shared property") << "property" << " Flags = &h0\n\t\tShared Count As Integer\n\t"
                                   << qint64(MemberType::SharedProperty);
  QTest::newRow("Constant") << "Constant" << " Name = kX, Type = Number, Dynamic = False, Default = 3, Scope = Public\n\t"
                            << qint64(MemberType::Constant);
  QTest::newRow("ComputedProperty") << "ComputedProperty" << " Flags = &h0\n\t\tTotal As Integer\n\t"
                                    << qint64(MemberType::ComputedProperty);
  // Both a scope word and Shared stand before the name; the member still counts as shared.
  QTest::newRow("shared computed property") << "computedproperty" << " Flags = &h1\n\t\tProtected Shared Total As Integer\n\t"
                                            << qint64(MemberType::SharedComputedProperty);
  QTest::newRow("DelegateDeclaration") << "DelegateDeclaration" << " Flags = &h0\n\t\tDelegate Sub Notify()\n\t"
                                       << qint64(MemberType::Delegate);
  QTest::newRow("Structure") << "Structure" << " Name = Point, Flags = &h0\n\t\tx As Integer\n\t"
                             << qint64(MemberType::Structure);
  QTest::newRow("Enum") << "enum" << " Name = Color, Type = Integer, Flags = &h0\n\t\tRed\n\t" << qint64(MemberType::Enum);
  QTest::newRow("externalmethod") << "externalmethod" << " Flags = &h0\n\t\tDeclare Sub Beep Lib \"wk\" ()\n\t"
                                  << qint64(MemberType::ExternalMethod);
  QTest::newRow("ExternalMethod") << "ExternalMethod" << " Flags = &h0\n\t\tDeclare Sub Beep Lib \"wk\" ()\n\t"
                                  << qint64(MemberType::ExternalMethod);
}

// The member lands in the list of its own kind, the shared kinds in theirs.
void MemberExtractionTest::dispatch() {
  QFETCH(QString, kind);
  QFETCH(QString, body);
  QFETCH(qint64, typeCode);
  rbClass element;
  element.ExtractSubElement(kind, body);
  // The total and the count for the type code are both 1, so the member has not landed in a second
  // list as well.
  QCOMPARE(element.CountSubElements(), qint64(1));
  QCOMPARE(element.CountSubElements(typeCode), qint64(1));
  // Positions are counted from 1.
  QCOMPARE(element.GetSubElement(typeCode, 1)->GetTypeID(), typeCode);
}

void MemberExtractionTest::otherKindsArePassedOver_data() {
  QTest::addColumn<QString>("kind");
  // Plurals and Enumeration show that the kind word is compared as a whole. This is stricter than
  // the close marker, which only has to begin with the kind. Note is in the list because the
  // reader deals with notes before it gets to members.
  for (const char* kind : {"Methods", "Hooks", "Events", "ViewBehavior", "viewproperty", "Note", "Enumeration",
                           "Getter", "MadeUpKind", ""})
    QTest::newRow(kind) << QString(kind);
}

void MemberExtractionTest::otherKindsArePassedOver() {
  QFETCH(QString, kind);
  rbClass element;
  element.ExtractSubElement(kind, kMethodBody);  // a body that would read as a method
  // An unknown kind is dropped without its body being read, so even a text that fits no grammar
  // raises nothing.
  element.ExtractSubElement(kind, "not a declaration of anything");
  QCOMPARE(element.CountSubElements(), qint64(0));
}

void MemberExtractionTest::memberFields_data() {
  QTest::addColumn<QString>("element");
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("body");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("scope");
  QTest::addColumn<QString>("parameters");
  QTest::addColumn<QString>("type");
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("signature");

  // The signature is the name with the bare parameter types. Names and the return type are left
  // out, and array brackets stay: "w As Double, h() As Double" gives Area(Double,Double()).
  QTest::newRow("method") << "class" << "Method"
                          << " Flags = &h1\n\t\tProtected Function Area(w As Double, h() As Double) As Double\n"
                             "\t\t  Return w\n\t\tEnd Function\n\t"
                          << "Area" << "Protected" << "w As Double, h() As Double" << "Double" << ""
                          << "Area(Double,Double())";
  // The same body without a scope word is Global in a module and Public in the window of the next
  // row, so the holder decides.
  QTest::newRow("method of a module") << "module" << "Method" << kMethodBody << "Run" << "Global" << "" << "" << ""
                                      << "Run()";
  QTest::newRow("method of a window") << "window" << "Method" << kMethodBody << "Run" << "Public" << "" << "" << ""
                                      << "Run()";
  // The comma and the brackets inside the quotes must not split or end the parameter list. The
  // default value stays in the parameters but not in the signature.
  QTest::newRow("shared method with a quoted comma in a default")
      << "class" << "Method" << " Flags = &h0\n\t\tShared Sub Log(a As String = \"x, (y)\", b As Integer)\n\t\tEnd Sub\n\t"
      << "Log" << "Public" << "a As String = \"x, (y)\", b As Integer" << "" << "" << "Log(String,Integer)";
  // Attributes, Soft, the library and the selector are all read past. The name is found behind
  // Function, and the parameters are those in the last brackets, not the ones behind Attributes.
  QTest::newRow("external method, unquoted library with selector")
      << "class" << "ExternalMethod"
      << " Flags = &h21\n\t\tAttributes( Hidden ) Private Soft Declare Function make Lib KitLib Selector \"make:\" "
         "(size As Integer) As Ptr\n\t"
      << "make" << "Private" << "size As Integer" << "Ptr" << "" << "make(Integer)";
  // Events have no scope, and their signature is the name alone even when there are parameters.
  QTest::newRow("event definition") << "class" << "Hook" << " Flags = &h0\n\t\tEvent Changed(v As Integer) As Boolean\n\t"
                                    << "Changed" << "" << "v As Integer" << "Boolean" << "" << "Changed";
  // The body begins with a blank and a comma, and the description comes before the declaration;
  // neither gets into the fields checked here.
  QTest::newRow("event handler with Handles") << "window" << "Event"
                                              << " , Description = 4F70656E73\n\t\tSub Opening() Handles Opening\n"
                                                 "\t\tEnd Sub\n\t"
                                              << "Opening" << "" << "" << "" << "" << "Opening";
  // The Boolean of the declaration is not reported as the value type of a menu handler, whose
  // fields stay empty apart from the name.
  QTest::newRow("menu handler") << "window" << "MenuHandler"
                                << "\t\tFunction FileNew() As Boolean Handles FileNew.MenuItemSelected\n"
                                   "\t\t\tReturn True\n\t\tEnd Function\n\t"
                                << "FileNew" << "" << "" << "" << "" << "FileNew";
  // As with events, the signature carries no parameter types, though the parameters themselves are
  // kept.
  QTest::newRow("delegate") << "module" << "DelegateDeclaration"
                            << " Flags = &h21\n\t\tPrivate Delegate Function Pick(a As Integer) As Boolean\n\t" << "Pick"
                            << "Private" << "a As Integer" << "Boolean" << "" << "Pick";
  // The outer quotes are removed and doubled quotes inside are halved, so "A ""b""" becomes A "b".
  // The note block in front of the declaration is no part of the value.
  QTest::newRow("property with note and quoted default")
      << "class" << "Property"
      << " Flags = &h0\n\t\t#tag Note\n\t\t\t' ] The title.\n\t\t#tag EndNote\n\t\tTitle As String = \"A \"\"b\"\"\"\n\t"
      << "Title" << "Public" << "" << "String" << "A \"b\"" << "Title";
  // Shared must be a word of its own; here it is just the start of the name, which has to stay
  // whole.
  QTest::newRow("property of a module, name beginning with a keyword")
      << "module" << "Property" << " Flags = &h0\n\t\tSharedCount As Integer = 2\n\t" << "SharedCount" << "Global"
      << "" << "Integer" << "2" << "SharedCount";
  QTest::newRow("computed property keeps its quotes")
      << "class" << "ComputedProperty" << " Flags = &h21\n\t\tPrivate Shared Total As Integer\n\t" << "Total"
      << "Private" << "" << "Integer" << "" << "Total";
  // The default loses its leading backslash and its quotes, and \x2C is decoded to the comma it
  // stands for, giving "Hi, you". The scope is written as Public but becomes Global because a
  // module holds the constant.
  QTest::newRow("text constant") << "module" << "Constant"
                                 << " Name = kHi, Type = String, Dynamic = False, Default = \\\"Hi\\x2C you\", "
                                    "Scope = Public\n\t"
                                 << "kHi" << "Global" << "" << "String" << "Hi, you" << "kHi";
  // There is no scope word in a structure block, so the scope comes from the flags, where &h1
  // gives Protected. The field lines become the value, stripped of their indentation and joined by
  // tabs.
  QTest::newRow("structure, scope from its flags") << "class" << "Structure"
                                                   << " Name = Point, Flags = &h1\n\t\tx As Integer\n\t\ty As Integer\n\t"
                                                   << "Point" << "Protected" << "" << "" << "x As Integer\ty As Integer"
                                                   << "Point";
  // Flags of &h0 mean Global in a module. The Type attribute becomes the value type, and an
  // explicit number such as "Blue = 4" stays in the value as text.
  QTest::newRow("enumeration of a module") << "module" << "Enum"
                                           << " Name = Color, Type = Int8, Flags = &h0\n\t\tRed\n\t\tBlue = 4\n\t"
                                           << "Color" << "Global" << "" << "Int8" << "Red\tBlue = 4" << "Color";
}

// What each kind takes from its block, with the scope rules of the element
// that holds it.
void MemberExtractionTest::memberFields() {
  QFETCH(QString, element);
  QFETCH(QString, kind);
  QFETCH(QString, body);
  const std::shared_ptr<rbElement> holder = elementOfKind(element);
  holder->ExtractSubElement(kind, body);
  const rbSubElementRef member = onlyMember(*holder);
  // Ends the row before the null pointer that onlyMember may return is used.
  QVERIFY(member);
  QTEST(member->GetName(), "name");
  QTEST(member->GetScope(), "scope");
  QTEST(member->GetInfo("PARAMS"), "parameters");
  QTEST(member->GetValueType(), "type");
  QTEST(member->GetValue(), "value");
  QTEST(member->GetSignature(), "signature");
}

void MemberExtractionTest::constantInstances() {
  rbClass element;
  element.ExtractSubElement("Constant",
                            " Name = kTitle, Type = String, Dynamic = True, Default = \\\"Untitled\", Scope = Private\n"
                            "\t\t#Tag Instance, Platform = Any, Language = de, Definition  = \\\"Unbenannt\"\n"
                            "\t\t#Tag Instance, Platform = Mac OS, Language = Default, Definition  = \\\"Untitled, Mac\"\n"
                            "\t");
  // The instance lines belong to the constant and must not be counted as constants themselves.
  QCOMPARE(element.CountConstants(), qint64(1));
  const std::shared_ptr<rbConstant> constant = element.GetConstant(1);
  // The constant keeps its own default even though an instance has a different text for another
  // platform.
  QCOMPARE(constant->GetValue(), QString("Untitled"));
  QCOMPARE(constant->GetScope(), QString("Private"));
  QCOMPARE(constant->CountInstances(), qint64(2));
  QCOMPARE(constant->GetInstance(1)->pLanguage, QString("de"));
  QCOMPARE(constant->GetInstance(1)->pDefinition, QString("Unbenannt"));
  QCOMPARE(constant->GetInstance(2)->pPlatform, QString("Mac OS"));
  // The comma lies inside the quoted definition, so it does not end the attribute. Instances keep
  // the order of their lines.
  QCOMPARE(constant->GetInstance(2)->pDefinition, QString("Untitled, Mac"));
}

void MemberExtractionTest::refusedBlockRaises_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("body");
  // One declaration per kind that its grammar refuses.
  QTest::newRow("method without Flags") << "Method" << "\t\tSub Run()\n\t\tEnd Sub\n\t";
  // A Hook block needs the word Event where this one has Sub.
  QTest::newRow("event definition with a Sub") << "Hook" << " Flags = &h0\n\t\tSub Changed()\n\t";
  QTest::newRow("event handler without kind word") << "Event" << "\t\tOpening()\n\t\tEnd Sub\n\t";
  // Without the Handles part the declaration is that of an ordinary function, which a menu handler
  // block does not accept.
  QTest::newRow("menu handler without Handles") << "MenuHandler" << "\t\tFunction F() As Boolean\n\t\tEnd Function\n\t";
  // As has to be followed by a blank, so "AsInteger" is neither a type nor ignored;
  // refusedBlockEndsTheRead uses the same declaration.
  QTest::newRow("property without blank after As") << "Property" << " Flags = &h0\n\t\tCount AsInteger\n\t";
  // These are the values of the constant in dispatch_data with Name and Type swapped: the
  // attributes are read by position, not looked up by name.
  QTest::newRow("constant out of order") << "Constant" << " Type = Number, Name = kX, Dynamic = False, Default = 3, Scope = Public\n\t";
  // The declaration line reads well in dispatch_data; only the order of the two accessors is
  // refused, as the getter has to come first.
  QTest::newRow("computed property with setter first")
      << "ComputedProperty"
      << " Flags = &h0\n\t\t#tag Setter\n\t\t\tSet\n\t\t\tEnd Set\n\t\t#tag EndSetter\n\t\t#tag Getter\n\t\t\tGet\n"
         "\t\t\tEnd Get\n\t\t#tag EndGetter\n\t\tTotal As Integer\n\t";
  // Private is accepted in front of Delegate, as memberFields shows, but Public is not.
  QTest::newRow("delegate with Public") << "DelegateDeclaration" << " Flags = &h0\n\t\tPublic Delegate Sub Notify()\n\t";
  QTest::newRow("structure without Flags") << "Structure" << " Name = Point\n\t\tx As Integer\n\t";
  QTest::newRow("enumeration without Name") << "Enum" << " Type = Integer, Flags = &h0\n\t\tRed\n\t";
  // The bracket follows Lib directly, so the library name that the grammar requires is missing.
  QTest::newRow("external method without library") << "externalmethod" << " Flags = &h0\n\t\tDeclare Sub Beep Lib ()\n\t";
}

void MemberExtractionTest::refusedBlockRaises() {
  QFETCH(QString, kind);
  QFETCH(QString, body);
  rbClass element;
  // A readable method goes in first, so the final count of 1 shows both that it survived and that
  // the refused block added nothing.
  element.ExtractSubElement("Method", kMethodBody);
  try {
    element.ExtractSubElement(kind, body);
    QFAIL("the block was accepted");
  } catch (const zoProjectParsingException& e) {
    // The message lets a reader find the block.
    QVERIFY2(e.Message().contains(kind, Qt::CaseInsensitive), qPrintable(e.Message()));
  }
  QCOMPARE(element.CountSubElements(), qint64(1));
}

// The read stops at the refused block: members of earlier blocks stay, later
// blocks are not read, and the message names the file and the block.
void MemberExtractionTest::refusedBlockEndsTheRead() {
  const QString text = classText("\t#tag Method, Flags = &h0\n\t\tSub First()\n\t\tEnd Sub\n\t#tag EndMethod\n"
                                 "\t#tag Property, Flags = &h0\n\t\tCount AsInteger\n\t#tag EndProperty\n"
                                 "\t#tag Method, Flags = &h0\n\t\tSub Second()\n\t\tEnd Sub\n\t#tag EndMethod\n");
  // The second pass has no path. The message must then still name the kind and quote the
  // declaration, just without a file.
  for (const QString& path : {QString("/project/Foo.xojo_code"), QString()}) {
    auto element = std::make_shared<rbClass>();
    try {
      element->ReadItemFile(1, 0, QString(), text, path);
      QFAIL("the read did not end");
    } catch (const zoProjectParsingException& e) {
      QVERIFY2(e.Message().contains("Property") && e.Message().contains("Count AsInteger"), qPrintable(e.Message()));
      QCOMPARE(e.Message().contains("/project/Foo.xojo_code"), !path.isEmpty());
    }
    // Only First is there: the property was refused, and Second stands behind it.
    QCOMPARE(element->CountSubElements(), qint64(1));
    QCOMPARE(element->GetMethod(1)->GetName(), QString("First"));
  }
}

// A search inside a member's construction that gives up raises rather than
// reading as "no documentation"; the member is not appended.
void MemberExtractionTest::failedSearchInAMemberIsNotAppended() {
  // 0xD800 is the first half of a surrogate pair without its second half. That is not valid
  // UTF-16, so the regular expression engine rejects the text instead of searching it.
  const QString brokenText = QString("' ] Half a character: ") + QChar(0xD800);
  rbClass element;
  // ExtractSubElement is called directly, so the failure arrives as it was raised; in a read
  // through ReadItemFile it comes out as a zoProjectParsingException that names the file.
  QVERIFY_THROWS_EXCEPTION(
      RegularExpressionFailure,
      element.ExtractSubElement("Method", " Flags = &h0\n\t\tSub Run()\n\t\t" + brokenText + "\n\t\tEnd Sub\n\t"));
  // A structure takes the same kind of text as part of its field lines, and it must not be
  // appended either.
  QVERIFY_THROWS_EXCEPTION(RegularExpressionFailure,
                           element.ExtractSubElement("Structure", " Name = P, Flags = &h0\n\t\t" + brokenText + "\n\t"));
  QCOMPARE(element.CountSubElements(), qint64(0));
}

// A note name long enough to exhaust the search for its documentation mark
// ends the read, naming the file, instead of dropping the note silently.
void MemberExtractionTest::failedNoteNameSearchNamesTheFile() {
  // The 5000 blanks between the member name and the further text are what wears the search out; a
  // short gap would not do it.
  const QString name = "] P:Count" + QString(5000, u' ') + "and more";
  const QString text = classText("\t#tag Note, Name = " + name + "\n\t\tThe count.\n\t#tag EndNote\n");
  auto element = std::make_shared<rbClass>();
  try {
    // The reader handles notes itself and does not hand them to ExtractSubElement, so this failure
    // comes from a different path than that of a refused member block.
    element->ReadItemFile(1, 0, QString(), text, "/project/Foo.xojo_code");
    QFAIL("the read did not end");
  } catch (const zoProjectParsingException& e) {
    QVERIFY2(e.Message().contains("/project/Foo.xojo_code"), qPrintable(e.Message()));
  }
}

ZOB_REGISTER_TEST(MemberExtractionTest)
#include "tst_MemberExtraction.moc"
