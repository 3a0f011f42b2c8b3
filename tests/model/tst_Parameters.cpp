/*
 * Checks how a declared parameter text is cut into qualifiers, name, type and default, and how the
 * type list and the signature follow from it. parse() sends each table row through the two static
 * builders. The other tests use members made in two ways: from a declaration, where the text is
 * parsed when the type list is asked for, or through setUpAsFromRow, which leaves a parsed list
 * behind. Both ways must give the same types.
 */
#include "support/TestRegistry.h"
#include "ModelTestSupport.h"

#include "model/rbExternalMethod.h"
#include "model/rbMethod.h"
#include "model/rbSharedMethod.h"

#include <QStringList>
#include <QtTest>

// Declared parameter texts, their parsed form and the type list that tells
// method overloads apart.
class ParametersTest : public QObject {
  Q_OBJECT

 private slots:
  void parse_data();
  void parse();
  void typeForName();
  void typeListFromTextOrParsedList();
  void methodSignatures();
};

namespace {

// qualifiers|name|type|default for each parameter, joined by ";".
QString describe(const ParameterList& parameters) {
  // All four fields are written even when empty, so the bars show which one is absent: "x As
  // Integer" gives "|x|Integer|", with no qualifier and no default.
  QStringList parts;
  for (const zobParameter& p : parameters)
    parts.append(QStringList{p.Qualifiers(), p.Name(), p.Type(), p.DefaultValue()}.join(u'|'));
  return parts.join(u';');
}

}  // namespace

void ParametersTest::parse_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("parsed");
  QTest::addColumn<QString>("typeList");

  QTest::newRow("empty") << "" << "" << "";
  QTest::newRow("plain") << "x As Integer" << "|x|Integer|" << "Integer";
  // The qualifier text keeps the blank after it, hence "ByRef |x". The type list drops qualifiers.
  QTest::newRow("ByRef") << "ByRef x As Integer" << "ByRef |x|Integer|" << "Integer";
  QTest::newRow("two qualifiers") << "Optional ByRef x As Integer" << "Optional ByRef |x|Integer|" << "Integer";
  // The array marker stays with the name in the parsed form and moves to the type in the type
  // list: name "values()", type "String", list entry "String()".
  QTest::newRow("array") << "values() As String" << "|values()|String|" << "String()";
  QTest::newRow("ParamArray") << "ParamArray values As Integer" << "ParamArray |values|Integer|" << "Integer";
  // The keyword is found in any letter case, while the type keeps the case it was written in.
  QTest::newRow("AS in capitals") << "x AS integer" << "|x|integer|" << "integer";
  QTest::newRow("namespaced type") << "p As Shapes.Geometry.Point" << "|p|Shapes.Geometry.Point|"
                                   << "Shapes.Geometry.Point";
  QTest::newRow("default") << "x As Integer = 5" << "|x|Integer|5" << "Integer";
  // A comma between quotes does not end a parameter, so this text gives two, not three.
  QTest::newRow("quoted comma") << "s As String = \"a, b\", n As Integer"
                                << "|s|String|\"a, b\";|n|Integer|" << "String,Integer";
  QTest::newRow("comma in call") << "x As Integer = Max(1, 2)" << "|x|Integer|Max(1" << "Integer";
  // A field without As yields no parameter at all, not one with an empty type.
  QTest::newRow("no type") << "x" << "" << "";
  // The empty field holds no place: the type list is "Integer,Double", without an empty entry
  // between.
  QTest::newRow("empty field") << "x As Integer, , y As Double" << "|x|Integer|;|y|Double|" << "Integer,Double";
  QTest::newRow("as inside quoted default") << "s As String = \"this as that\", n As Integer"
                                            << "|n|Integer|" << "Integer";
  QTest::newRow("tab before as") << "x\tAs Integer" << "|x|Integer|" << "Integer";
  QTest::newRow("array marker without blank") << "v()As Double, w As Foo.Bar"
                                              << "|v()|Double|;|w|Foo.Bar|" << "Double(),Foo.Bar";
}

void ParametersTest::parse() {
  QFETCH(QString, text);
  QFETCH(QString, parsed);
  QFETCH(QString, typeList);
  QCOMPARE(describe(rbSubElement::BuildParameterList(text)), parsed);
  QCOMPARE(rbSubElement::BuildParameterTypeList(text), typeList);
}

void ParametersTest::typeForName() {
  auto method = namedMember<rbMethod>("Fill");
  method->setUpAsFromRow("ByRef count As Integer, values() As String", QString());
  // Names are matched without regard to case. The array marker belongs to the name, so "VALUES()"
  // is found and "values" is not, and the answer is the bare String. A qualifier is no part of the
  // name; an unmatched name gives an empty text.
  QCOMPARE(method->ParameterTypeForName("COUNT"), QString("Integer"));
  QCOMPARE(method->ParameterTypeForName("VALUES()"), QString("String"));
  QCOMPARE(method->ParameterTypeForName("values"), QString());
  QCOMPARE(method->ParameterTypeForName("ByRef count"), QString());
}

void ParametersTest::typeListFromTextOrParsedList() {
  // Built from a declaration: no parsed list, so the text is parsed on demand.
  const auto declared = namedMember<rbMethod>("Fill", 0, "a As Integer, b() As String, c As Foo.Bar");
  // An empty parsed list does not mean that the method takes no parameters: this one declares
  // three. Ask for the type list instead, which falls back on the text.
  QVERIFY(declared->GetParameterList().isEmpty());
  QCOMPARE(declared->GetParameterTypeList(), QString("Integer,String(),Foo.Bar"));

  auto stored = namedMember<rbMethod>("Fill");
  stored->setUpAsFromRow("a As Integer, b() As String, c As Foo.Bar", QString());
  QCOMPARE(stored->GetParameterList().size(), 3);
  QCOMPARE(stored->GetParameterTypeList(), declared->GetParameterTypeList());

  QCOMPARE(namedMember<rbMethod>("Run")->GetParameterTypeList(), QString());
}

void ParametersTest::methodSignatures() {
  QCOMPARE(namedMember<rbMethod>("Resize", 0, "w As Integer, names() As String")->GetSignature(),
           QString("Resize(Integer,String())"));
  // The parentheses stay when there are no parameters, although the type list itself is empty.
  QCOMPARE(namedMember<rbMethod>("Run")->GetSignature(), QString("Run()"));
  QCOMPARE(namedMember<rbExternalMethod>("puts", 0, "s As CString")->GetSignature(), QString("puts(CString)"));
  // Overloads differ; a shared method is told apart by its kind, not its text.
  QVERIFY(namedMember<rbMethod>("Add", 0, "x As Integer")->GetSignature() !=
          namedMember<rbMethod>("Add", 0, "x As String")->GetSignature());
  QCOMPARE(namedMember<rbSharedMethod>("Add", 0, "x As Integer")->GetSignature(),
           namedMember<rbMethod>("Add", 0, "x As Integer")->GetSignature());
}

ZOB_REGISTER_TEST(ParametersTest)
#include "tst_Parameters.moc"
