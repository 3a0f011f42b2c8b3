/*
 * Renders small templates on a class and a method that carry attribute text, and compares the
 * result with the expected page. The rows of attributes_data pick the item and its attributes, and
 * attributes() runs the loop followed by the conditions on it. The last test renders one template
 * twice, with and without attributes, and expects equal pages.
 */
#include "LoopTestItems.h"
#include "PagesTestDoubles.h"
#include "TemplateRunSupport.h"
#include "model/rbMethod.h"
#include "support/TestRegistry.h"

#include <QtTest>

namespace {

class AttributedClass : public LoopClass {
 public:
  // ExtractNoteSections takes no argument, so pNote has to be set before the call.
  AttributedClass(const QString& attributes, const QString& note) : LoopClass(1, "Widget") {
    SetAttributeText(attributes);
    pNote = note;
    ExtractNoteSections();
  }
};

class AttributedMethod : public LoopMethod {
 public:
  // A method "Draw" of Widget with an empty type; only its attributes vary.
  explicit AttributedMethod(const QString& attributes) : LoopMethod(2, "Draw", "", "Widget") {
    SetAttributeText(attributes);
  }
};

// Every attribute as "[name|value|deprecated|link]".
const QString kEachAttribute =
    "<!--ZOB:LOOP:ATTRIBUTES-->[<!--ZOB:ITEM_DATA:ATTRIBUTE_NAME-->|<!--ZOB:ITEM_DATA:ATTRIBUTE_VALUE-->|"
    "<!--ZOB:ITEM_DATA:ATTRIBUTE_DEPRECATED-->|<!--ZOB:ITEM_DATA:ATTRIBUTE_LINK-->]<!--ZOB:ENDLOOP:ATTRIBUTES-->";
// Each condition stands beside its negation, so one letter of each pair must appear: "Ad" means
// attributes but no deprecation, "ad" neither.
const QString kConditions =
    "<!--ZOB:IF:ATTRIBUTES-->A<!--ZOB:ENDIF:ATTRIBUTES--><!--ZOB:IF:~ATTRIBUTES-->a<!--ZOB:ENDIF:~ATTRIBUTES-->"
    "<!--ZOB:IF:DEPRECATED-->D<!--ZOB:ENDIF:DEPRECATED--><!--ZOB:IF:~DEPRECATED-->d<!--ZOB:ENDIF:~DEPRECATED-->";

}  // namespace

// The attribute loop and the two conditions, on elements and members alike.
class AttributeDirectivesTest : public QObject {
  Q_OBJECT

 private slots:
  void attributes_data();
  void attributes();
  void templatesWithoutThemIgnoreAttributes();
};

// The page column holds the loop's output followed by the two letters of the conditions.
void AttributeDirectivesTest::attributes_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<QString>("attributes");
  QTest::addColumn<QString>("page");

  // Without attributes the loop writes nothing, and just the letters remain.
  QTest::newRow("none") << "class" << "" << "ad";
  QTest::newRow("one word") << "class" << "unfinished" << "[unfinished|||]Ad";
  QTest::newRow("bare quoted word") << "class" << "\"needs review\"" << "[needs review|||]Ad";
  // The quotes keep the parentheses inside the value, and the comma outside them starts the next
  // attribute.
  QTest::newRow("several, a value with parentheses")
      << "class" << "Hidden, Note = \"kept for (older) projects\""
      << "[Hidden|||][Note|kept for (older) projects||]Ad";
  // The replacement links where the build knows the type it names.
  QTest::newRow("deprecated for a documented class") << "class" << "Deprecated = \"ScrollView\""
                                                     << "[Deprecated|ScrollView|1|L-ScrollView]AD";
  // attributes() enters a link for ScrollView alone, so the link part stays empty here.
  QTest::newRow("deprecated for a member") << "method" << "Deprecated = \"ScrollTo\""
                                           << "[Deprecated|ScrollTo|1|]AD";
  // The name is matched in lower case too and written as it was typed. The missing value leaves
  // its part empty, yet the attribute still counts as deprecated.
  QTest::newRow("deprecated without a replacement") << "method" << "hidden, deprecated" << "[hidden|||][deprecated||1|]AD";
  // A doubled quote inside a quoted part stands for one quote, so the value is read as alert("&")
  // between its script tags before it is encoded for HTML.
  QTest::newRow("values encoded")
      << "method" << "\"<b>x</b>\" = \"<script>alert(\"\"&\"\")</script>\""
      << "[&lt;b&gt;x&lt;/b&gt;|&lt;script&gt;alert(&quot;&amp;&quot;)&lt;/script&gt;||]Ad";
}

void AttributeDirectivesTest::attributes() {
  QFETCH(QString, item);
  QFETCH(QString, attributes);
  const AttributedClass element(attributes, QString());
  const AttributedMethod method(attributes);
  // The cast gives both branches the common type rbCore, which the conditional operator needs.
  const rbCore* current = item == "class" ? static_cast<const rbCore*>(&element) : &method;
  StandInBuild build;
  build.links.insert("ScrollView", "L-ScrollView");
  StubSourceContents contents;
  ItemInfo info;
  // An entry of the same name from outside the loop, to see that the loop puts it back.
  info.insert("ATTRIBUTE_NAME", "outer");
  QTEST(Parse(kEachAttribute + kConditions)->ProcessSubnodes(current, &contents, 7, info, nullptr, build), "page");
  // Checked for every row, the one without any attribute included.
  QCOMPARE(info.value("ATTRIBUTE_NAME"), QString("outer"));
}

// A template that uses none of the attribute directives writes the same page
// for an item with attributes as for one without.
void AttributeDirectivesTest::templatesWithoutThemIgnoreAttributes() {
  // Name, note, note condition, note lines and note sections, parted by bars so that a difference
  // can be placed.
  const QString page =
      "<!--ZOB:ITEM_DATA:NAME-->|<!--ZOB:ITEM_DATA:MMD_NOTE-->|<!--ZOB:IF:NOTE-->N<!--ZOB:ENDIF:NOTE-->|"
      "<!--ZOB:LOOP:NOTELINES-->[<!--ZOB:ITEM_DATA:NOTELINE-->]<!--ZOB:ENDLOOP:NOTELINES-->|"
      "<!--ZOB:LOOP:NOTE_SECTIONS-->{<!--ZOB:ITEM_DATA:SECTION_NAME-->}<!--ZOB:ENDLOOP:NOTE_SECTIONS-->";
  StandInBuild build;
  StubSourceContents contents;
  const QString note = "The widget.\n[ZOB:SECTION:Usage]\nUse it.";
  // Once without a note and once with a leading part and a section, as attributes might affect
  // either case.
  for (const QString& withNote : {QString(), note}) {
    const AttributedClass plain(QString(), withNote);
    const AttributedClass attributed("Hidden, Deprecated = \"Gadget\"", withNote);
    // Each rendering has its own entries, so nothing one leaves behind can reach the other.
    ItemInfo plainInfo;
    ItemInfo attributedInfo;
    QCOMPARE(Parse(page)->ProcessSubnodes(&attributed, &contents, 0, attributedInfo, nullptr, build),
             Parse(page)->ProcessSubnodes(&plain, &contents, 0, plainInfo, nullptr, build));
    // Attributes alone must not make an undocumented item count as documented.
    QCOMPARE(attributed.HasDocs(), plain.HasDocs());
  }
}

ZOB_REGISTER_TEST(AttributeDirectivesTest)
#include "tst_AttributeDirectives.moc"
