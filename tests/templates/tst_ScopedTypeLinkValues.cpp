#include "LoopTestItems.h"
#include "PagesTestDoubles.h"
#include "TemplateRunSupport.h"
#include "support/TestRegistry.h"
#include "templates/LinkedParameters.h"
#include "templates/PageText.h"

#include <QtTest>

namespace {

// Answers a scoped link as "scope|type", so a page shows which scope each
// name was looked up from; a name without type has no link.
class ScopedStandInBuild : public StandInBuild {
 public:
  // The name is not checked against any item, so even "Integer" gets a link here. The empty answer
  // for an empty name is what makes the IF:~SCOPED_TYPE_LINK row print "n" for the untyped method.
  QString BuildScopedTypeLinkText(const QString& typeName, const QString& scopeFullName) const override {
    return typeName.isEmpty() ? QString() : scopeFullName + "|" + typeName;
  }
};

class ModuleClass : public LoopClass {
 public:
  ModuleClass() : LoopClass(1, "Circle") {
    // The interfaces row expects this namespace as the scope, not "Geometry.Circle", because an
    // Implements-like list is looked up from around the class.
    pNamespace = "Geometry";
    pInterfaces = "Drawable, Units.Sized";
  }
};

class ShapeMethod : public LoopMethod {
 public:
  // The last argument is the scope the rows expect: with the type "Kind" the method's own link
  // reads "Geometry.Shape|Kind".
  ShapeMethod(const QString& parameters, const QString& type) : LoopMethod(3, "Restyle", type, "Geometry.Shape") {
    SetParameters(parameters, true);
  }
};

class ShapeStructure : public LoopStructure {
 public:
  // A tab separates the fields in pValue, so the VALUES loop makes two passes, one for X with
  // "Integer" and one for At with "Kind".
  ShapeStructure() : LoopStructure(2, "Corner", "", "Geometry.Shape") { pValue = "X As Integer\tAt As Kind"; }
};

}  // namespace

// The template values that link a type as the language finds it from where
// it is written: every pass that sets TYPE_LINK sets SCOPED_TYPE_LINK from
// the scope that holds the name, and PARAMS_LINKED is PARAMS with its types
// linked. TYPE_LINK itself keeps its answers.
class ScopedTypeLinkValuesTest : public QObject {
  Q_OBJECT

 private slots:
  void valuesAndPasses_data();
  void valuesAndPasses();
  void linkedParameterMarkup_data();
  void linkedParameterMarkup();
  void unlinkedParametersReadAsParams_data();
  void unlinkedParametersReadAsParams();
};

void ScopedTypeLinkValuesTest::valuesAndPasses_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<QString>("body");
  QTest::addColumn<QString>("page");
  QTest::newRow("a member's own type, from the element holding it")
      << "method" << "<!--ZOB:ITEM_DATA:SCOPED_TYPE_LINK-->" << "Geometry.Shape|Kind";
  QTest::newRow("the condition holds with a link")
      << "method" << "<!--ZOB:IF:SCOPED_TYPE_LINK-->y<!--ZOB:ENDIF:SCOPED_TYPE_LINK-->" << "y";
  QTest::newRow("and fails without one")
      << "untyped" << "<!--ZOB:IF:SCOPED_TYPE_LINK-->y<!--ZOB:ENDIF:SCOPED_TYPE_LINK-->"
                      "<!--ZOB:IF:~SCOPED_TYPE_LINK-->n<!--ZOB:ENDIF:~SCOPED_TYPE_LINK-->"
      << "n";
  // The two links come from different sources: "L-Kind" from the build's links map,
  // "Geometry.Shape|Kind" from the scoped lookup. Equal texts here would mean that one value had
  // replaced the other.
  QTest::newRow("inside IF:TYPE, beside TYPE_LINK")
      << "method" << "<!--ZOB:IF:TYPE--><!--ZOB:ITEM_DATA:TYPE_LINK-->,<!--ZOB:ITEM_DATA:SCOPED_TYPE_LINK--><!--ZOB:ENDIF:TYPE-->"
      << "L-Kind,Geometry.Shape|Kind";
  // TYPE_LINK keeps the link by name where there is one (L-Kind) and
  // takes the scoped one only where there is none.
  QTest::newRow("parameters, each from the member's element, then the member's own again")
      << "method"
      << "<!--ZOB:LOOP:PARAMETERS-->[<!--ZOB:ITEM_DATA:TYPE_LINK-->=<!--ZOB:ITEM_DATA:SCOPED_TYPE_LINK-->]"
         "<!--ZOB:ENDLOOP:PARAMETERS--><!--ZOB:ITEM_DATA:SCOPED_TYPE_LINK-->"
      << "[L-Kind=Geometry.Shape|Kind][Geometry.Shape|Corner()=Geometry.Shape|Corner()]Geometry.Shape|Kind";
  // Just one pass is expected although the method has two parameters, since the test documents
  // newKind and leaves corners without a description.
  QTest::newRow("documented parameters")
      << "method"
      << "<!--ZOB:LOOP:PARAMETER_INFO-->[<!--ZOB:ITEM_DATA:SCOPED_TYPE_LINK-->]<!--ZOB:ENDLOOP:PARAMETER_INFO-->"
      << "[Geometry.Shape|Kind]";
  QTest::newRow("structure fields, from the element holding the structure")
      << "structure" << "<!--ZOB:LOOP:VALUES-->[<!--ZOB:ITEM_DATA:SCOPED_TYPE_LINK-->]<!--ZOB:ENDLOOP:VALUES-->"
      << "[Geometry.Shape|Integer][Geometry.Shape|Kind]";
  // The list is cut at the comma and the blank after it is dropped. "Units.Sized" is handed to the
  // lookup whole, its qualifier included.
  QTest::newRow("interfaces, from the module around the class")
      << "class" << "<!--ZOB:LOOP:INTERFACES-->[<!--ZOB:ITEM_DATA:SCOPED_TYPE_LINK-->]<!--ZOB:ENDLOOP:INTERFACES-->"
      << "[Geometry|Drawable][Geometry|Units.Sized]";
  QTest::newRow("an element has no type of its own")
      << "class" << "[<!--ZOB:ITEM_DATA:SCOPED_TYPE_LINK-->]<!--ZOB:IF:SCOPED_TYPE_LINK-->y<!--ZOB:ENDIF:SCOPED_TYPE_LINK-->"
      << "[]";
  // The array marker stays part of the type, in the lookup as well as in the link's text. The raw
  // strings need the x delimiter because the markup contains a closing parenthesis followed by a
  // quote, which would end a plain raw string early.
  QTest::newRow("linked parameters")
      << "method" << "<!--ZOB:ITEM_DATA:PARAMS_LINKED-->"
      << R"x(newKind As <a class="type" href="Geometry.Shape|Kind">Kind</a>, corners() As )x"
         R"x(<a class="type" href="Geometry.Shape|Corner()">Corner()</a>)x";
  QTest::newRow("PARAMS stays as it was") << "method" << "<!--ZOB:ITEM_DATA:PARAMS-->"
                                          << "newKind As Kind, corners() As Corner()";
}

void ScopedTypeLinkValuesTest::valuesAndPasses() {
  QFETCH(QString, item);
  QFETCH(QString, body);
  QFETCH(QString, page);
  const ModuleClass element;
  ShapeMethod method("newKind As Kind, corners() As Corner()", "Kind");
  // Has to run before the page is rendered, as it supplies the single entry that the
  // PARAMETER_INFO row loops over.
  method.ProcessSpecialCommentLine("param", "newKind, the new kind");
  const ShapeMethod untyped("", "");
  const ShapeStructure structure;
  // An item name other than "class", "structure" or "untyped" falls through to the method, so a
  // misspelt name in a row would quietly test the method instead.
  const rbCore* current = item == "class"       ? static_cast<const rbCore*>(&element)
                          : item == "structure" ? static_cast<const rbCore*>(&structure)
                          : item == "untyped"   ? static_cast<const rbCore*>(&untyped)
                                                : static_cast<const rbCore*>(&method);
  ScopedStandInBuild build;
  // Only "Kind" has a link by name. "Corner()" has none, which is why its TYPE_LINK in the
  // parameters row falls back to the scoped "Geometry.Shape|Corner()".
  build.links.insert("Kind", "L-Kind");
  StubSourceContents contents;
  ItemInfo info;
  QCOMPARE(Parse(body)->ProcessSubnodes(current, &contents, 1, info, nullptr, build), page);
  // The map starts empty, so an entry found here would have been left behind by a pass and could
  // show up as the link of a later item.
  QVERIFY(!info.hasKey("SCOPED_TYPE_LINK"));
}

// Parameter text, then the markup, with links for the types that start
// with "C" or "U" ("L:" and the type as written).
void ScopedTypeLinkValuesTest::linkedParameterMarkup_data() {
  QTest::addColumn<QString>("parameters");
  QTest::addColumn<QString>("markup");
  // One arg call replaces both places marked %1, so "Circle" becomes the target "L:Circle" and the
  // link's text alike.
  const auto a = [](const char* type) { return QStringLiteral(R"(<a class="type" href="L:%1">%1</a>)").arg(type); };
  QTest::newRow("two parameters") << "other As Circle, margin As Units.Length"
                                  << "other As " + a("Circle") + ", margin As " + a("Units.Length");
  QTest::newRow("a default stays after the link") << "n As Circle = 1" << "n As " + a("Circle") + " = 1";
  QTest::newRow("a default without blanks") << "n As Circle=Nil" << "n As " + a("Circle") + "=Nil";
  // The quoted text holds both a comma and an "As" followed by a name with "C". Neither may count:
  // the result has two links, for Circle and Cube, and none for Cone.
  QTest::newRow("a comma in a quoted default cuts nothing")
      << "s As Circle = \"a, b As Cone\", t As Cube"
      << "s As " + a("Circle") + " = &quot;a, b As Cone&quot;, t As " + a("Cube");
  QTest::newRow("a dimension's comma cuts nothing") << "grid(,) As Circle" << "grid(,) As " + a("Circle");
  // A marker after the type belongs to the link, while one after the parameter's name, as in
  // "grid(,)", stays plain text before it.
  QTest::newRow("an array marker on the type") << "items As Circle(,)" << "items As " + a("Circle(,)");
  QTest::newRow("qualifiers and lower-case as")
      << "ByRef c as Circle, ParamArray more() AS Cube"
      << "ByRef c as " + a("Circle") + ", ParamArray more() AS " + a("Cube");
  // Blanks around the type stay outside the link, so replacing the text with trimmed pieces would
  // break this row.
  QTest::newRow("blanks and tabs kept as written")
      << "a  As   Circle ,\tb As Cube" << "a  As   " + a("Circle") + " ,\tb As " + a("Cube");
  QTest::newRow("unlinked types stay text") << "x As Integer, y As Circle" << "x As Integer, y As " + a("Circle");
  QTest::newRow("a parameter without a type") << "weird, y As Circle" << "weird, y As " + a("Circle");
  QTest::newRow("text of the project is encoded")
      << "s As Circle = \"<b>&'\"" << "s As " + a("Circle") + " = &quot;&lt;b&gt;&amp;&apos;&quot;";
}

void ScopedTypeLinkValuesTest::linkedParameterMarkup() {
  QFETCH(QString, parameters);
  const auto linkOf = [](const QString& type) {
    return type.startsWith(u'C') || type.startsWith(u'U') ? "L:" + type : QString();
  };
  // QTEST compares with the "markup" column of the current row by itself, so that column needs no
  // QFETCH.
  QTEST(LinkedParameterMarkup(parameters, linkOf), "markup");
}

// Without a single link the markup is PARAMS, character for character.
void ScopedTypeLinkValuesTest::unlinkedParametersReadAsParams_data() {
  QTest::addColumn<QString>("parameters");
  // Each text is also its row's name, so a failure shows the input. The texts include the empty
  // string, a marker and a tag inside a quoted default, and an "As" with no type after it.
  for (const char* text : {"", "x As Integer", "s As String = \"a, [ZOB:LINKTARGET:x]] <i>\", n As Double",
                           "grid(,) As Integer", "no type at all", "a As , b As", "Extends c As Color = &cFF0000"})
    QTest::newRow(text) << QString::fromUtf8(text);
}

void ScopedTypeLinkValuesTest::unlinkedParametersReadAsParams() {
  QFETCH(QString, parameters);
  // The expected text comes from the same encoder that page text uses, so the rows check that
  // splitting and rejoining the parameters loses or changes nothing, whatever the encoding is.
  QCOMPARE(LinkedParameterMarkup(parameters, [](const QString&) { return QString(); }),
           PageText::FromText(parameters));
}

ZOB_REGISTER_TEST(ScopedTypeLinkValuesTest)
#include "tst_ScopedTypeLinkValues.moc"
