/*
 * Checks the loops and conditions that follow superclasses, subclasses and implementors.
 * initTestCase builds one small hierarchy and puts the same objects into the source contents and
 * into a map by name. Each data row then renders a template on one of them, or on the main page,
 * and its member references are turned into page names before the comparison.
 */
#include "LoopTestItems.h"
#include "TemplateRunSupport.h"
#include "pages/DocSetSourceContents.h"
#include "elements/rbInterface.h"
#include "model/rbProperty.h"
#include "support/TestRegistry.h"

#include <QtTest>

namespace {

// An element in a module with its superclass, interfaces and note.
template <typename Kind>
class Declared : public Kind {
 public:
  // The base class depends on Kind, so its fields are found only through "this->". The fixed
  // namespace makes full names such as "G.Shape", and the note has to be set before its sections
  // are extracted.
  Declared(qint64 id, const QString& name, const QString& superclass, const QString& interfaces = QString(),
           const QString& note = QString()) {
    this->pDBID = id;
    this->pName = name;
    this->pNamespace = QStringLiteral("G");
    this->pSuperclass = superclass;
    this->pInterfaces = interfaces;
    this->pNote = note;
    this->ExtractNoteSections();
  }
  // Members are added after construction, so each element can have its own set.
  void Add(const rbSubElementRef& member) { this->AddSubElement(member, false); }
};
using Class = Declared<rbClass>;
using LoopProperty = LoopMember<rbProperty>;

// Each pass as [name|full name|link|summary].
const QString kPass =
    "[<!--ZOB:ITEM_DATA:NAME-->|<!--ZOB:ITEM_DATA:FULLNAME-->|<!--ZOB:ITEM_DATA:LINK-->|"
    "<!--ZOB:LOOP:NOTELINES--><!--ZOB:ITEM_DATA:NOTELINE--><!--ZOB:ENDLOOP:NOTELINES-->]";

// Each superclass as [name|link|methods|properties], each member as
// name=link.
const QString kSuperclass =
    "[<!--ZOB:ITEM_DATA:NAME-->|<!--ZOB:ITEM_DATA:LINK-->|"
    "<!--ZOB:LOOP:METHODS:MERGE--><!--ZOB:ITEM_DATA:NAME-->=<!--ZOB:ITEM_DATA:LINK--> <!--ZOB:ENDLOOP:METHODS:MERGE-->|"
    "<!--ZOB:LOOP:PROPERTIES--><!--ZOB:ITEM_DATA:NAME-->=<!--ZOB:ITEM_DATA:LINK--> <!--ZOB:ENDLOOP:PROPERTIES-->]";

// The name goes into both tags, so that the ending tag matches the opening one.
QString Loop(const QString& name, const QString& body) {
  return "<!--ZOB:LOOP:" + name + "-->" + body + "<!--ZOB:ENDLOOP:" + name + "-->";
}
// A negated name is passed with its prefix, as in "~INHERITED_MEMBERS".
QString If(const QString& name, const QString& body) {
  return "<!--ZOB:IF:" + name + "-->" + body + "<!--ZOB:ENDIF:" + name + "-->";
}

// The link of an element stays in the rendered text as this reference; only the references to
// members are resolved before comparing.
QString Page(const QString& fullName) { return "[[ZOB:LINKTARGET:PAGE:" + fullName + "]]"; }
// Where an inherited member's link leads: each member of the fixture has a
// page named after it.
QString MemberPage(const QString& fullName) { return "{" + fullName + ".html}"; }

}  // namespace

// The rows share one fixture, so a row must not change the elements.
class HierarchyLoopsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void loopsAndConditions_data();
  void loopsAndConditions();

 private:
  // Filled once in initTestCase and used by every row.
  std::unique_ptr<DocSetSourceContents> pContents;
  // The same elements by name, to find the one a row renders on.
  CIDictionary<std::shared_ptr<rbElementCore>> pElements;
};

// Qt Test calls this once before the first test function. Circle and Square extend Shape, Ring and
// Disc extend Circle, and Loop1 and Loop2 name each other as superclass.
void HierarchyLoopsTest::initTestCase() {
  pContents = std::make_unique<DocSetSourceContents>(nullptr, 1, 1, "P", "", "");
  // "Object" is not among the elements, so the chain of superclasses ends at Shape.
  auto shape = std::make_shared<Class>(1, "Shape", "Object", "", "The base");
  shape->Add(std::make_shared<LoopMethod>(11, "Area", "Double", "G.Shape"));
  // The three methods differ in scope: the private one is not inherited, while the protected one
  // is.
  shape->Add(std::make_shared<LoopMethod>(12, "Restyle", "", "G.Shape", "Protected"));
  shape->Add(std::make_shared<LoopMethod>(13, "Secret", "", "G.Shape", "Private"));
  shape->Add(std::make_shared<LoopProperty>(14, "Name", "String", "G.Shape"));
  // The note holds characters that HTML must escape, so escaping twice would show.
  auto circle = std::make_shared<Class>(2, "Circle", "Shape", "Drawable", "Round & <b>bold</b>");
  circle->Add(std::make_shared<LoopMethod>(21, "Area", "Double", "G.Circle"));
  circle->Add(std::make_shared<LoopProperty>(22, "Radius", "Double", "G.Circle"));
  // Declares Area again but not Radius, so Circle still has something to give it.
  auto ring = std::make_shared<Class>(3, "Ring", "Circle");
  ring->Add(std::make_shared<LoopMethod>(31, "Area", "Double", "G.Ring"));
  // Declares again all Circle declares: Circle gives it nothing.
  auto disc = std::make_shared<Class>(4, "Disc", "Circle");
  disc->Add(std::make_shared<LoopMethod>(41, "Area", "Double", "G.Disc"));
  disc->Add(std::make_shared<LoopProperty>(42, "Radius", "Double", "G.Disc"));
  const QList<std::shared_ptr<rbElementCore>> elements{
      shape, circle, ring, disc,
      std::make_shared<Declared<rbInterface>>(5, "Drawable", ""),
      std::make_shared<Class>(6, "Square", "Shape", "Drawable"),
      std::make_shared<Class>(7, "Loop1", "Loop2"),
      std::make_shared<Class>(8, "Loop2", "Loop1")};
  for (const auto& element : elements) {
    // Both containers share the object, so the item a row looks up is the very one the loops meet
    // in the contents.
    pContents->AddElement(element, false);
    pElements.insert(element->GetName(), element);
  }
}

void HierarchyLoopsTest::loopsAndConditions_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("on");  // the element's name, "" for the main page
  QTest::addColumn<QString>("page");
  // Ring and Disc extend Shape only through Circle and are left out. The ampersand of Circle's
  // note becomes "&amp;" and not "&amp;amp;", and Square, which has no note, ends with an empty
  // summary.
  QTest::newRow("direct subclasses only, summaries escaped once")
      << Loop("SUBCLASSES", kPass) << "Shape"
      << "[Circle|G.Circle|" + Page("G.Circle") + "|Round &amp; &lt;b&gt;bold&lt;/b&gt;][Square|G.Square|" +
             Page("G.Square") + "|]";
  QTest::newRow("no subclasses") << Loop("SUBCLASSES", kPass) << "Ring" << "";
  // Ring and Disc have Drawable only through Circle, so they are not listed.
  QTest::newRow("implementors") << Loop("implementors", "<!--ZOB:ITEM_DATA:NAME--> ") << "Drawable"
                                << "Circle Square ";
  QTest::newRow("a class has no implementors") << Loop("IMPLEMENTORS", kPass) << "Circle" << "";
  // Ring's Area hides Circle's and Shape's; Shape's private Secret is not
  // inherited; each member links to the page its superclass gives it.
  QTest::newRow("superclasses, nearest first")
      << Loop("SUPERCLASSES", kSuperclass) << "Ring"
      << "[Circle|" + Page("G.Circle") + "||Radius=" + MemberPage("G.Circle.Radius") + " ][Shape|" +
             Page("G.Shape") + "|Restyle=" + MemberPage("G.Shape.Restyle") + " |Name=" +
             MemberPage("G.Shape.Name") + " ]";
  // The condition is asked anew in each pass: it fails for Circle, whose members Disc declares
  // again, and holds for Shape.
  QTest::newRow("a superclass that gives nothing")
      << Loop("SUPERCLASSES", If("INHERITED_MEMBERS", "<!--ZOB:ITEM_DATA:NAME--> ")) << "Disc" << "Shape ";
  // From Loop1 the walk reaches Loop2, whose superclass is Loop1 again. It stops there, without
  // listing the starting class.
  QTest::newRow("a cycle ends") << Loop("SUPERCLASSES", "<!--ZOB:ITEM_DATA:NAME--> ") << "Loop1" << "Loop2 ";
  // The main page has no current item, so there is nothing to start from.
  QTest::newRow("on the main page")
      << Loop("SUPERCLASSES", "x") + Loop("SUBCLASSES", "x") + Loop("IMPLEMENTORS", "x") << "" << "";
  // The loops have empty bodies but still run over elements and members with links of their own.
  // The last directive must then find the entry set before rendering.
  QTest::newRow("the link is put back")
      << Loop("SUPERCLASSES", Loop("PROPERTIES", "")) + Loop("SUBCLASSES", "") + "<!--ZOB:ITEM_DATA:LINK-->"
      << "Circle" << "own-link";
  // The last two are opposites, so exactly one of "M" and "~M" ends every page.
  const QString conditions = If("SUBCLASSES", "S") + If("IMPLEMENTORS", "I") + If("SUPERCLASSES", "P") +
                             If("INHERITED_MEMBERS", "M") + If("~INHERITED_MEMBERS", "~M");
  // Shape names a superclass, but "P" is missing because Object is not in the contents.
  QTest::newRow("conditions on the base") << conditions << "Shape" << "S~M";
  // "M" comes from Shape, which gives Circle its Restyle and Name.
  QTest::newRow("conditions in the middle") << conditions << "Circle" << "SPM";
  QTest::newRow("conditions on an interface") << conditions << "Drawable" << "I~M";
  // Circle's members are all declared again and Shape's are hidden or
  // private only in part: Shape still gives Restyle and Name.
  QTest::newRow("conditions where one superclass gives nothing") << conditions << "Disc" << "PM";
}

void HierarchyLoopsTest::loopsAndConditions() {
  QFETCH(QString, text);
  QFETCH(QString, on);
  QFETCH(QString, page);
  // An empty name means the main page, which is rendered with a null item.
  const rbCore* item = on.isEmpty() ? nullptr : pElements.value(on).get();
  StandInBuild build;
  ItemInfo info;
  // The value that the row about putting the link back expects at its end.
  info.insert("LINK", "own-link");
  zobSourceDocOutput output("Out", {});
  // Every member needs a recorded page before its references can be resolved: Radius of Circle
  // gets "G.Circle.Radius.html", which the expected text shows in braces.
  for (const auto& [name, element] : pElements)
    for (const rbSubElementRef& member : element->GetAllSubElements())
      output.RecordItemPage(member.get(), member->GetFullName() + ".html");
  const QString rendered = Parse(text)->ProcessSubnodes(item, pContents.get(), 0, info, &output, build);
  // Rendering leaves references to members in the text; this replaces them with the pages recorded
  // in output.
  QCOMPARE(WithMemberReferencesResolved(rendered, output), page);
}

ZOB_REGISTER_TEST(HierarchyLoopsTest)
#include "tst_HierarchyLoops.moc"
