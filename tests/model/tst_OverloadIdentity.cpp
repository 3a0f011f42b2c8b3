/*
 * Writes small class item files in memory, has rbClass read them, and checks which declarations of
 * one name count as the same member. pairs() compares two members through OverloadIdentity::Of and
 * then through OfRow on the columns each would store, so the identity taken from a project and the
 * one taken from a stored row cannot drift apart. text() pins the spelling of the key itself: a
 * type code, the name, the parameter types with their markers and, for a function, the return
 * type.
 */
#include "support/TestRegistry.h"

#include "elements/rbClass.h"
#include "model/OverloadIdentity.h"
#include "model/rbSubElement.h"

#include <QtTest>

// Two declarations of one member name in one class, read from the item file
// as the IDE writes it: are they two members (overloads the compiler tells
// apart) or one member written twice? Both the members read from the
// project and their stored columns must answer alike.
class OverloadIdentityTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test ties a test to its table by the _data suffix: pairs_data() runs first, then pairs()
  // once for each row. Rename the two together, or the test runs without its rows.
  void pairs_data();
  void pairs();
  void text_data();
  void text();
};

namespace {

// One member block of a class item file, indented with tabs as the IDE does.
QString block(const QString& kind, const QString& declaration) {
  // An external method and a property are a single declaration line between their tags, with no
  // body and no End line. Whatever kind is left falls through to the Method block.
  if (kind == u"ExternalMethod")
    return "\t#tag ExternalMethod, Flags = &h0\n\t\t" + declaration + "\n\t#tag EndExternalMethod\n\n";
  if (kind == u"Property")
    return "\t#tag Property, Flags = &h0\n\t\t" + declaration + "\n\t#tag EndProperty\n\n";
  // The closing line has to match the declaration. The word is searched anywhere in the text, so a
  // scope in front does no harm: "Private Function F() As Integer" closes with End Function,
  // "Private Sub Close()" with End Sub.
  const QString end = declaration.contains(QStringLiteral("Function ")) ? "End Function" : "End Sub";
  return "\t#tag Method, Flags = &h0\n\t\t" + declaration + "\n\t\t  \n\t\t" + end + "\n\t#tag EndMethod\n\n";
}

SubElementVector readMembers(const QString& kind, const QStringList& declarations) {
  QString text = "#tag Class\nProtected Class Runner\n";
  for (const QString& declaration : declarations) text += block(kind, declaration);
  text += "\nEnd Class\n#tag EndClass\n";
  auto element = std::make_shared<rbClass>();
  element->ReadItemFile(16, 1, QString(), text, "/project/Runner.xojo_code");
  return element->GetAllSubElements();
}

// The identity of the member's stored row: its type, name, parameters and
// valueType columns.
OverloadIdentity rowIdentity(const rbSubElement& member) {
  return OverloadIdentity::OfRow(member.GetTypeID(), member.GetName(), member.GetParameters(), member.GetValueType());
}

}  // namespace

void OverloadIdentityTest::pairs_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("a");
  QTest::addColumn<QString>("b");
  QTest::addColumn<bool>("distinct");

  // What the compiler tells apart: two members.
  QTest::newRow("Sub and Function of the same parameters")
      << "Method" << "Function Operator_Lookup(name As String) As Variant" << "Sub Operator_Lookup(name As String)" << true;
  QTest::newRow("return types") << "Method" << "Function Count() As Integer" << "Function Count() As String" << true;
  // The declarations differ just in the "()" after the return type, so String and String() have to
  // stay two types.
  QTest::newRow("array return type") << "Method" << "Function Names() As String" << "Function Names() As String()" << true;
  // The lower case marker is the sole difference here. If it were recognised in one spelling
  // alone, both declarations would come down to SetColors(Color()) and be taken for one member.
  QTest::newRow("paramarray twin, lower case")
      << "Method" << "Sub SetColors(ColorArray() As Color)" << "Sub SetColors(paramarray ColorArray() As Color)" << true;
  QTest::newRow("ParamArray on the second parameter")
      << "Method" << "Sub Log(level As Integer, ParamArray values As Variant)"
      << "Sub Log(level As Integer, values As Variant)" << true;
  QTest::newRow("Assigns setter") << "Method" << "Sub Value(name As String, Assigns v As Variant)"
                                  << "Sub Value(name As String, v As Variant)" << true;
  QTest::newRow("Extends") << "Method" << "Sub Trim(Extends s As String)" << "Sub Trim(s As String)" << true;
  // The array marker is written on the parameter's name but counts towards its type: c() As Color
  // stands for Color(), c As Color for Color.
  QTest::newRow("array marker on the name") << "Method" << "Sub Fill(c() As Color)" << "Sub Fill(c As Color)" << true;
  QTest::newRow("external Sub and Function") << "ExternalMethod" << "Declare Sub beep Lib \"libc.so.6\" ()"
                                             << "Declare Function beep Lib \"libc.so.6\" () As Integer" << true;

  // What it does not: one member written twice.
  QTest::newRow("same external method for two targets")
      << "ExternalMethod" << "Private Declare Function getpid Lib \"libSystem.dylib\" () As Integer"
      << "Private Declare Function getpid Lib \"libc.so.6\" () As Integer" << false;
  QTest::newRow("ParamArray in either case")
      << "Method" << "Sub SetColors(paramarray c() As Color)" << "Sub SetColors(ParamArray c() As Color)" << false;
  QTest::newRow("Assigns in either case") << "Method" << "Sub Value(assigns v As Variant)"
                                          << "Sub Value(Assigns v As Variant)" << false;
  QTest::newRow("return type in either case") << "Method" << "Function Count() As integer"
                                              << "Function Count() As Integer" << false;
  QTest::newRow("name in either case") << "Method" << "Sub Run()" << "Sub run()" << false;
  // ByRef, ByVal and Optional are left out of the identity, unlike ParamArray, Assigns and
  // Extends. Both declarations here come down to Swap(Integer).
  QTest::newRow("ByRef") << "Method" << "Sub Swap(ByRef x As Integer)" << "Sub Swap(x As Integer)" << false;
  QTest::newRow("ByVal") << "Method" << "Sub Swap(ByVal x As Integer)" << "Sub Swap(x As Integer)" << false;
  QTest::newRow("Optional") << "Method" << "Sub Wait(Optional ms As Integer)" << "Sub Wait(ms As Integer)" << false;
  QTest::newRow("parameter names") << "Method" << "Sub Move(a As Integer)" << "Sub Move(b As Integer)" << false;
  QTest::newRow("default values") << "Method" << "Sub Wait(ms As Integer = 10)" << "Sub Wait(ms As Integer)" << false;
  QTest::newRow("scope") << "Method" << "Private Sub Close()" << "Sub Close()" << false;
  // A property takes no part of its type into the identity, so Integer against String still gives
  // one member.
  QTest::newRow("properties by name alone") << "Property" << "Count As Integer" << "Count As String" << false;
}

void OverloadIdentityTest::pairs() {
  QFETCH(QString, kind);
  QFETCH(QString, a);
  QFETCH(QString, b);
  QFETCH(bool, distinct);

  const SubElementVector members = readMembers(kind, {a, b});
  // QCOMPARE returns from the test when it fails, so the indexing below is reached only with both
  // members present. It also shows that the reader keeps a duplicate declaration instead of
  // merging it.
  QCOMPARE(members.size(), 2);
  const OverloadIdentity first = OverloadIdentity::Of(*members[0]);
  const OverloadIdentity second = OverloadIdentity::Of(*members[1]);
  QCOMPARE(first == second, !distinct);
  // Equal identities must hash alike to meet in a hash container. Distinct ones may share a hash,
  // so nothing is asked of them.
  if (!distinct) QCOMPARE(qHash(second), qHash(first));
  // Each stored row is its own member and, for a duplicate, the other's.
  QVERIFY(rowIdentity(*members[0]) == first);
  QVERIFY(rowIdentity(*members[1]) == second);
  QCOMPARE(rowIdentity(*members[1]) == first, !distinct);
}

void OverloadIdentityTest::text_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("declaration");
  QTest::addColumn<QString>("text");

  // A plain Sub keeps the key "type code:signature".
  QTest::newRow("Sub") << "Method" << "Sub Run(count As Integer, ByRef names() As String)" << "4:Run(Integer,String())";
  // The return type follows the closing parenthesis. That suffix separates this function from a
  // Sub Operator_Lookup(name As String), whose key ends at "(String)".
  QTest::newRow("Function") << "Method" << "Function Operator_Lookup(name As String) As Variant"
                            << "4:Operator_Lookup(String) as Variant";
  // Markers come out in one fixed spelling whatever the source uses, and parameter names drop out:
  // "extends o As Object" becomes "Extends Object".
  QTest::newRow("markers, as the compiler spells them")
      << "Method" << "Sub Set(extends o As Object, paramarray v() As Integer)" << "4:Set(Extends Object,ParamArray Integer())";
  QTest::newRow("a marker after a parameter name that is not ASCII")
      << "Method" << "Sub Set(größe As Integer, paramarray v() As Integer)" << "4:Set(Integer,ParamArray Integer())";
  // A marker counts only as a whole word. paramArrayLength begins with ParamArray, Extendsion with
  // Extends and assigned with assign, yet the key shows bare types.
  QTest::newRow("marker words inside names") << "Method" << "Sub Grow(paramArrayLength As Extendsion, assigned As Integer)"
                                             << "4:Grow(Extendsion,Integer)";
  // The library name is not in the key, which is why declarations of getpid for two libraries are
  // one member.
  QTest::newRow("external") << "ExternalMethod" << "Declare Function getpid Lib \"libc.so.6\" () As Integer"
                            << "8:getpid() as Integer";
  // A property's key has neither parentheses nor a type.
  QTest::newRow("property") << "Property" << "Count As Integer" << "6:Count";
}

void OverloadIdentityTest::text() {
  QFETCH(QString, kind);
  QFETCH(QString, declaration);
  QFETCH(QString, text);
  const SubElementVector members = readMembers(kind, {declaration});
  QCOMPARE(members.size(), 1);
  QCOMPARE(OverloadIdentity::Of(*members[0]).Text(), text);
}

ZOB_REGISTER_TEST(OverloadIdentityTest)
#include "tst_OverloadIdentity.moc"
