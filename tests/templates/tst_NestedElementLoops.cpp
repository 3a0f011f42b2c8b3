/*
 * Renders small templates against one fixed set of modules and classes and compares the text that
 * comes out, to pin how the NESTED_ loops and conditions choose elements by namespace. The set is
 * built once and then shared by the data rows, which only read it. Each row names a template, the
 * item it is rendered on and the expected text. Links are expected as unresolved page markers,
 * since the rows are rendered without an output.
 */
#include "LoopTestItems.h"
#include "TemplateRunSupport.h"
#include "pages/DocSetSourceContents.h"
#include "elements/rbInterface.h"
#include "model/ItemTypeCodes.h"
#include "support/TestRegistry.h"

#include <QtTest>

namespace {

// An element declared inside the modules of its namespace, with a note.
template <typename Kind>
class Placed : public Kind {
 public:
  // The note must be set before ExtractNoteSections runs, as the sections are taken from it.
  Placed(qint64 id, const QString& name, const QString& nameSpace, const QString& note = QString()) {
    this->pDBID = id;
    this->pName = name;
    this->pNamespace = nameSpace;
    this->pNote = note;
    this->ExtractNoteSections();
  }
};

// Each pass as [name|full name|kind|link|summary].
const QString kPass =
    "[<!--ZOB:ITEM_DATA:NAME-->|<!--ZOB:ITEM_DATA:FULLNAME-->|<!--ZOB:ITEM_DATA:ELEMENT_TYPENAME-->|"
    "<!--ZOB:ITEM_DATA:LINK-->|<!--ZOB:LOOP:NOTELINES--><!--ZOB:ITEM_DATA:NOTELINE--><!--ZOB:ENDLOOP:NOTELINES-->]";

QString Loop(const QString& name, const QString& body) {
  return "<!--ZOB:LOOP:" + name + "-->" + body + "<!--ZOB:ENDLOOP:" + name + "-->";
}

// The marker holds the full name with the namespace as the element spells it, so Dial's reads
// outer.Dial although the module is named Outer.
QString PageLink(const QString& fullName) { return "[[ZOB:LINKTARGET:PAGE:" + fullName + "]]"; }

}  // namespace

class NestedElementLoopsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void loopsAndConditions_data();
  void loopsAndConditions();

 private:
  std::unique_ptr<DocSetSourceContents> pContents;
  std::shared_ptr<rbElementCore> pOuter;
  std::shared_ptr<rbElementCore> pWidget;
};

// Qt Test calls this once before the first data row. Elements are added in the order the loops are
// expected to give them back: Widget before Dial.
void NestedElementLoopsTest::initTestCase() {
  pContents = std::make_unique<DocSetSourceContents>(nullptr, 1, 1, "P", "", "");
  pOuter = std::make_shared<Placed<rbModule>>(1, "Outer", "");
  pWidget = std::make_shared<Placed<rbClass>>(2, "Widget", "Outer", "A <b>part</b> & more");
  pContents->AddElement(pOuter, false);
  pContents->AddElement(pWidget, false);
  // Gear is added before the module Inner that holds it, and its namespace Outer.Inner must keep
  // it out of Outer's own classes.
  pContents->AddElement(std::make_shared<Placed<rbClass>>(3, "Gear", "Outer.Inner", "Deeper"), false);
  pContents->AddElement(std::make_shared<Placed<rbModule>>(4, "Inner", "Outer", "Inside"), false);
  pContents->AddElement(std::make_shared<Placed<rbClass>>(5, "Dial", "outer", "Any case"), false);
  pContents->AddElement(std::make_shared<Placed<rbClass>>(6, "Knob", "OuterMost"), false);
  pContents->AddElement(std::make_shared<Placed<rbClass>>(7, "Loose", ""), false);
}

void NestedElementLoopsTest::loopsAndConditions_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("on");  // "module", "class" or "source"
  QTest::addColumn<QString>("page");
  // Only what the module declares itself, its namespace compared without
  // regard to case: not a class of the module inside it, nor of a module
  // whose name merely starts the same.
  QTest::newRow("classes, escaped once")
      << Loop("NESTED_CLASSES", kPass) << "module"
      << "[Widget|Outer.Widget|Class|" + PageLink("Outer.Widget") + "|A &lt;b&gt;part&lt;/b&gt; &amp; more]"
             "[Dial|outer.Dial|Class|" + PageLink("outer.Dial") + "|Any case]";
  // The lower-case loop name also checks that directive names are matched without regard to case.
  QTest::newRow("modules") << Loop("nested_modules", kPass) << "module"
                           << "[Inner|Outer.Inner|Module|" + PageLink("Outer.Inner") + "|Inside]";
  QTest::newRow("a kind it has none of") << Loop("NESTED_INTERFACES", kPass) << "module" << "";
  QTest::newRow("a kind that is no element kind") << Loop("NESTED_METHODS", kPass) << "module" << "";
  QTest::newRow("on a class") << Loop("NESTED_CLASSES", kPass) << "class" << "";
  QTest::newRow("on the main page") << Loop("NESTED_CLASSES", kPass) << "source" << "";
  // The loop makes one pass, for Inner, and its empty body writes nothing. What is left is the
  // LINK read after the loop, which must be the caller's value and not Inner's page.
  QTest::newRow("the link is put back") << Loop("NESTED_MODULES", "") + "<!--ZOB:ITEM_DATA:LINK-->" << "module"
                                        << "outer-link";
  // Outer has classes but no interfaces, so the first and third blocks give C~I. Widget has
  // nothing nested, so only the negated block writes.
  const QString conditions =
      "<!--ZOB:IF:NESTED_CLASSES-->C<!--ZOB:ENDIF:NESTED_CLASSES-->"
      "<!--ZOB:IF:NESTED_INTERFACES-->I<!--ZOB:ENDIF:NESTED_INTERFACES-->"
      "<!--ZOB:IF:~NESTED_INTERFACES-->~I<!--ZOB:ENDIF:~NESTED_INTERFACES-->";
  QTest::newRow("conditions on the module") << conditions << "module" << "C~I";
  QTest::newRow("conditions on a class") << conditions << "class" << "~I";
  // A plain CLASSES condition still counts the whole source's classes.
  QTest::newRow("the source's own count stays")
      << "<!--ZOB:IF:CLASSES-->all<!--ZOB:ENDIF:CLASSES-->" << "source" << "all";
}

void NestedElementLoopsTest::loopsAndConditions() {
  QFETCH(QString, text);
  QFETCH(QString, on);
  QFETCH(QString, page);
  // A null item stands for the main page, which belongs to no element, so any other word in the
  // column renders there as well.
  const rbCore* item = on == "module" ? pOuter.get() : on == "class" ? pWidget.get() : nullptr;
  StandInBuild build;
  ItemInfo info;
  info.insert("LINK", "outer-link");
  QCOMPARE(Parse(text)->ProcessSubnodes(item, pContents.get(), 0, info, nullptr, build), page);
}

ZOB_REGISTER_TEST(NestedElementLoopsTest)
#include "tst_NestedElementLoops.moc"
