// Where a build links the language's built-in types: under the address it is
// handed (the reference's own when it is handed none), or nowhere for a set
// whose option "noLanguageReferenceLinks" is on, while the types a set
// documents link to their pages all the same.
#include "docbuild/DocSetProcessor.h"
#include "docbuild/BundleTexts.h"
#include "docbuild/DocBuildTestSupport.h"
#include "docbuild/LanguageReferenceLinks.h"
#include "docbuild/TypeLinkTable.h"
#include "pages/zobSourceDocOutput.h"
#include "platform/BundleResources.h"
#include "selection/zobDocSetOptions.h"
#include "support/DocBuildFixture.h"
#include "support/TestRegistry.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace DocBuildTestSupport;

namespace {

const QString kOwn = QStringLiteral("https://docs.xojo.com/");
const QString kMirror = QStringLiteral("http://localhost:8080/xojo/");

DocBuildFixture::Options OptionRows(const QString& option) {
  if (option == "(absent)") return {};
  return {{zobDocSetOptions::kNoLanguageReferenceLinks, option}};
}

}  // namespace

class LanguageReferenceLinksTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The type lists the bundle ships, whatever the tests before left.
    BundleResources::setResourcesFolderForTesting(QStringLiteral(ZOBRIN_RESOURCES_DIR));
    BundleTexts::ForgetAllForTesting();
    UseTestTemplates();
  }
  // The lists read here are forgotten again, so the tests after read what
  // they read before.
  void cleanupTestCase() {
    BundleTexts::ForgetAllForTesting();
    BundleResources::resetResourcesFolder();
    BuiltInXojoTypeTable::Shared().SetupBuiltInXojoTypes();
  }
  // Tests below make project names built-in; the table is rebuilt after each.
  void cleanup() { BuiltInXojoTypeTable::Shared().SetupBuiltInXojoTypes(); }

  // The address composed from the table's page name, or nothing.
  void addressOfAPage_data() {
    QTest::addColumn<QString>("base");  // "(none)": LanguageReferenceLinks::None()
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("url");
    QTest::newRow("the own, handed none") << "" << "Integer" << kOwn + "Integer";
    QTest::newRow("a mirror") << kMirror << "integer" << kMirror + "Integer";
    QTest::newRow("a query for the page") << "https://example.org/find?page=" << "Object"
                                          << "https://example.org/find?page=Object";
    QTest::newRow("the empty name is Object's") << kMirror << "" << kMirror + "Object";
    QTest::newRow("no built-in type") << kMirror << "Shape" << "";
    QTest::newRow("the name untrimmed") << kMirror << " Integer" << "";
    QTest::newRow("links nowhere") << "(none)" << "Integer" << "";
  }
  void addressOfAPage() {
    QFETCH(QString, base);
    QFETCH(QString, name);
    const LanguageReferenceLinks links = base == "(none)" ? LanguageReferenceLinks::None() : LanguageReferenceLinks(base);
    QTEST(links.URL(name), "url");
    // A placeholder of a name no source knows, which a template wrote, goes
    // the same way, or to the page of types found nowhere.
    const QString url = links.URL(name);
    QCOMPARE(QString::fromUtf8(TypeLinkTable(links).Link(name)), url.isEmpty() ? DocSetProcessor::kLinkNotFound : url);
  }

  // The link text pages are rendered with, for a built-in type and for one
  // of the set, by the address handed in and the stored option. Only "1"
  // (or any other text than "" and "0") turns the links off, as for every
  // flag of a set.
  void linkTextsByAddressAndOption_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("option");  // "(absent)": no row
    QTest::addColumn<QString>("integer");
    QTest::newRow("a set stored before the option") << "" << "(absent)" << kOwn + "Integer";
    QTest::newRow("a mirror") << kMirror << "(absent)" << kMirror + "Integer";
    QTest::newRow("stored 0") << "" << "0" << kOwn + "Integer";
    QTest::newRow("stored empty") << kMirror << "" << kMirror + "Integer";
    QTest::newRow("off") << "" << "1" << "";
    QTest::newRow("off, a mirror handed in") << kMirror << "1" << "";
    QTest::newRow("off by any other text") << "" << "yes" << "";
  }
  void linkTextsByAddressAndOption() {
    QFETCH(QString, base);
    QFETCH(QString, option);
    QFETCH(QString, integer);
    DocBuildFixture fixture("Literal", "plain");
    fixture.SetOptions(fixture.manualID, OptionRows(option));
    const DocSetProcessor processor(fixture.db(), fixture.manualID, false, true,
                                    DocSetProcessor::LinksResolved::InConstructor, nullptr,
                                    LanguageReferenceLinks(base));
    QCOMPARE(processor.BuildTypeLinkText("Integer()"), integer);
    QCOMPARE(processor.BuildScopedTypeLinkText("Integer", "Shape"), integer);
    QCOMPARE(processor.LookupTypeLink("Integer", processor.GetSourceDocOutput(1)), integer);
    // The set's own types and those of the set it references keep their
    // placeholders; a name found nowhere stays plain text either way.
    QCOMPARE(processor.BuildTypeLinkText("Shape"), QString("[[ZOB:LINKTARGET:Shape]]"));
    QCOMPARE(processor.BuildTypeLinkText("Palette"), QString("[[ZOB:LINKTARGET:Palette]]"));
    QCOMPARE(processor.BuildTypeLinkText("Nowhere"), QString());
  }

  // A type the set documents under a built-in type's name: the reference
  // goes first while the set links there; without it, the set's own page.
  void ownTypeNamedLikeABuiltInOne_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("link");
    QTest::newRow("linked to the reference") << "(absent)" << kMirror + "ShapePage";
    QTest::newRow("reference links off") << "1" << "[[ZOB:LINKTARGET:Shape]]";
  }
  void ownTypeNamedLikeABuiltInOne() {
    QFETCH(QString, option);
    BuiltInXojoTypeTable::Shared().SetupBuiltinXojoTypesFromString("Shape\tShapePage");
    DocBuildFixture fixture("Literal", "plain");
    fixture.SetOptions(fixture.manualID, OptionRows(option));
    DocSetProcessor processor(fixture.db(), fixture.manualID, false, false,
                              DocSetProcessor::LinksResolved::InConstructor, nullptr,
                              LanguageReferenceLinks(kMirror));
    QTEST(processor.BuildTypeLinkText("Shape"), "link");
    processor.GetSourceDocOutput(1)->AddTypeLinkLookup("Shape", "Shape.html");
    QCOMPARE(processor.LookupTypeLink("Shape", processor.GetSourceDocOutput(2)),
             option == "1" ? QString("../Shapes/Shape.html") : kMirror + "ShapePage");
  }

  // A set without reference links that references a set with them: a type
  // of the referenced set under a built-in type's name never links to the
  // reference behind the referenced set's path, whatever that set's option
  // says; there being no page for it, it is found nowhere.
  void referencedSetsNeverLinkToTheReference_data() {
    QTest::addColumn<QString>("referencedOption");
    QTest::newRow("referenced set linked") << "(absent)";
    QTest::newRow("referenced set off too") << "1";
  }
  void referencedSetsNeverLinkToTheReference() {
    QFETCH(QString, referencedOption);
    BuiltInXojoTypeTable::Shared().SetupBuiltinXojoTypesFromString("Palette");
    DocBuildFixture fixture("Literal", "plain");
    fixture.SetOptions(fixture.manualID, OptionRows("1"));
    fixture.SetOptions(fixture.extraID, OptionRows(referencedOption));
    const DocSetProcessor processor(fixture.db(), fixture.manualID, false, true);
    QVERIFY(processor.HasItemType("Palette"));
    QCOMPARE(processor.BuildTypeLinkText("Palette"), QString("[[ZOB:LINKTARGET:Palette]]"));
    QCOMPARE(processor.LookupTypeLink("Palette", processor.GetSourceDocOutput(1)), QString());

    // Linked, the set itself gives the reference's address, unchanged.
    fixture.SetOptions(fixture.manualID, {});
    const DocSetProcessor linked(fixture.db(), fixture.manualID, false, true);
    QCOMPARE(linked.LookupTypeLink("Palette", linked.GetSourceDocOutput(1)), kOwn + "Palette");
  }

  // Placeholders a template writes itself, for a built-in type: resolved
  // under the address handed in, or to the page of types found nowhere for
  // a set without reference links.
  void templatePlaceholdersOfBuiltInTypes_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("link");
    QTest::newRow("own") << "" << "(absent)" << kOwn + "Integer";
    QTest::newRow("mirror") << kMirror << "(absent)" << kMirror + "Integer";
    QTest::newRow("off") << kMirror << "1" << "ZOB_LinkNotFound.html";
  }
  void templatePlaceholdersOfBuiltInTypes() {
    QFETCH(QString, base);
    QFETCH(QString, option);
    QTemporaryDir custom;
    QVERIFY(UseCopyOfTemplateSet("LinkTest", custom.path(), "Builtin", "<a href=\"[[ZOB:LINKTARGET:Integer]]\">i</a>\n"));
    DocBuildFixture fixture("Builtin", "plain");
    fixture.SetOptions(fixture.manualID, OptionRows(option));
    const DocSetProcessor processor(fixture.db(), fixture.manualID, false, false,
                                    DocSetProcessor::LinksResolved::InConstructor, nullptr,
                                    LanguageReferenceLinks(base));
    UseTestTemplates();
    QTEST(Links(processor.GetSourceDocOutput(1)->FileContents(1)).last(), "link");
  }
};

ZOB_REGISTER_TEST(LanguageReferenceLinksTest)
#include "tst_LanguageReferenceLinks.moc"
