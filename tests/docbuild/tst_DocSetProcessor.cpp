// The processor of one documentation set: its failures, the names it gives
// the output folders, and the resolution of link placeholders.
#include "docbuild/DocSetProcessor.h"
#include "docbuild/DocBuildTestSupport.h"
#include "pages/zobSourceDocOutput.h"
#include "platform/SharedExceptions.h"
#include "selection/zobDocSetOptions.h"
#include "support/DocBuildFixture.h"
#include "support/TestRegistry.h"
#include "templates/TemplateExceptions.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace DocBuildTestSupport;

// Checks DocSetProcessor against fixture databases, from its construction to the links on finished
// pages. Most tests store options or sources through DocBuildFixture first and only then construct
// a processor, which takes the database and the set's ID and is asked for folder names, links or
// page contents. Link checks work at two levels: some add pages to a source output by hand and
// look types up, others render a template and collect the links found in the page. Sources and
// files are numbered from 1.
class DocSetProcessorTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest calls this once ahead of the tests, so a test that switches to other templates has to
  // switch back for those after it.
  void initTestCase() { UseTestTemplates(); }

  // QtTest pairs a test with the slot of the same name plus _data and runs it once for each row;
  // QFETCH and QTEST find a column by the name given there.
  void refusesWhatCannotBeBuilt_data();
  void refusesWhatCannotBeBuilt();
  void topLevelFolderName_data();
  void topLevelFolderName();
  void sourceFolderNamesAreMadeUnique();
  void placeholdersWithoutPageLinkToNotFound();
  void lookupAcrossSourcesAndReferencedSets();
  void encodeLink_data();
  void encodeLink();
  void templatePlaceholdersResolveInAnyCase_data();
  void templatePlaceholdersResolveInAnyCase();
};

void DocSetProcessorTest::refusesWhatCannotBeBuilt_data() {
  QTest::addColumn<QString>("templateSet");
  QTest::addColumn<QString>("style");
  QTest::addColumn<QString>("custom");
  // Three blanks rather than an empty text: a style of nothing but blanks must be refused too.
  QTest::newRow("blank style") << "LinkTest" << "   " << "1";
  QTest::newRow("no such set") << "Missing" << "plain" << "1";
  QTest::newRow("custom set looked up among the built-in ones") << "LinkTest" << "plain" << "0";
}

void DocSetProcessorTest::refusesWhatCannotBeBuilt() {
  QFETCH(QString, templateSet);
  QFETCH(QString, style);
  QFETCH(QString, custom);
  DocBuildFixture fixture(templateSet, style);
  fixture.SetOptions(fixture.manualID, {});
  // An UPDATE adds no row, so the option has to be stored before this. With no set ID in the
  // condition, it changes the option of every set in the database.
  fixture.database->ExecuteWith("UPDATE docSetOptions SET value=? WHERE name='TemplateIsCustom'", {custom});
  QVERIFY_THROWS_EXCEPTION(TemplateProcessingException, DocSetProcessor(fixture.db(), fixture.manualID, false, true));
  // An ID of 0 raises a different exception from a template that cannot be used, so callers can
  // tell the two apart.
  QVERIFY_THROWS_EXCEPTION(BadParametersException, DocSetProcessor(fixture.db(), 0, false, true));
  // No database: an empty processor, nothing raised.
  const DocSetProcessor empty(nullptr, 1, false, true);
  QCOMPARE(empty.CountSourceDocOutputs(), 0);
}

void DocSetProcessorTest::topLevelFolderName_data() {
  QTest::addColumn<QString>("option");
  QTest::addColumn<QString>("breadcrumbName");
  QTest::addColumn<QString>("folder");
  // The blank, the slash, the backslash and the colon each become one underscore.
  QTest::newRow("replacements") << "a b/c\\d:e" << "" << "a_b_c_d_e";
  // An option of blanks counts as not given, and the name taken in its place is trimmed.
  QTest::newRow("the display name") << "  " << "  Guide  " << "Guide";
  QTest::newRow("the set's name") << "" << "" << "Manual";
  // Trimmed, this is a lone dot, which as a path means the current folder, so a fixed name
  // replaces it.
  QTest::newRow("dot") << " . " << "" << "Documentation";
  QTest::newRow("dot dot") << ".." << "" << "Documentation";
  // The names fallen back on go through the same check as the option.
  QTest::newRow("dot dot as display name") << "" << ".." << "Documentation";
  // Only a whole name of dots is replaced. Here the slash becomes an underscore, which leaves a
  // single folder name that no longer leads upwards.
  QTest::newRow("parent path") << "../up" << "" << ".._up";
}

void DocSetProcessorTest::topLevelFolderName() {
  QFETCH(QString, option);
  QFETCH(QString, breadcrumbName);
  DocBuildFixture fixture("Literal", "plain");
  fixture.SetOptions(fixture.manualID, {{zobDocSetOptions::kTopLevelFolderName, option},
                                        {zobDocSetOptions::kTopLevelBreadcrumbName, breadcrumbName}});
  const DocSetProcessor processor(fixture.db(), fixture.manualID, false, false);
  QTEST(processor.TopLevelFolderName(), "folder");
}

void DocSetProcessorTest::sourceFolderNamesAreMadeUnique() {
  DocBuildFixture fixture("Literal", "plain");
  // Gives all the set's present sources one name; the four added below bring the total to six.
  fixture.database->ExecuteWith("UPDATE docSetSources SET folderName='Docs' WHERE docSetID=?", {fixture.manualID});
  fixture.AddSource(fixture.manualID, fixture.shapesID, "docs", "");
  fixture.AddSource(fixture.manualID, fixture.shapesID, "INDEX.html", "");
  fixture.AddSource(fixture.manualID, fixture.shapesID, "Zobrin_style.css", "");
  fixture.AddSource(fixture.manualID, fixture.shapesID, "Docs-2", "");
  const DocSetProcessor processor(fixture.db(), fixture.manualID, false, false);
  QStringList names;
  for (qint64 i = 1; i <= processor.CountSourceDocOutputs(); ++i)
    names.append(processor.GetSourceDocOutput(i)->FolderName());
  // Names are compared without regard to case, and a number is added until one is free: docs meets
  // Docs, then Docs-2, and ends as docs-3. The source asking for Docs-2 finds it taken and gets
  // Docs-2-2. INDEX.html and Zobrin_style.css are numbered although no other source has them, so
  // those names are held back from sources.
  QCOMPARE(names, QStringList({"Docs", "Docs-2", "docs-3", "INDEX.html-2", "Zobrin_style.css-2", "Docs-2-2"}));
}

void DocSetProcessorTest::placeholdersWithoutPageLinkToNotFound() {
  // The template writes placeholders itself and makes no pages: Shape is a
  // type of the set without a page, Nowhere is no type at all.
  DocBuildFixture fixture("Literal", "plain");
  const DocSetProcessor processor(fixture.db(), fixture.manualID, false, true);
  const QString page = processor.GetSourceDocOutput(1)->FileContents(1);
  // The last two stay as written: one has an empty name, the other no closing brackets.
  QCOMPARE(Links(page), QStringList({"ZOB_LinkNotFound.html", "ZOB_LinkNotFound.html", "ZOB_LinkNotFound.html",
                                     "[[ZOB:LINKTARGET:]]", "[[ZOB:LINKTARGET:Circle"}));
  // Blanks and parentheses are dropped from the name. A placeholder comes back even though Shape
  // has no page, as finding the page is left to a later step.
  QCOMPARE(processor.BuildTypeLinkText(" Shape() "), QString("[[ZOB:LINKTARGET:Shape]]"));
  QCOMPARE(processor.BuildTypeLinkText("Palette"), QString("[[ZOB:LINKTARGET:Palette]]"));  // referenced
  QCOMPARE(processor.BuildTypeLinkText("Nowhere"), QString());
  // A built-in type gets its address directly, with no placeholder to resolve.
  QCOMPARE(processor.BuildTypeLinkText("Integer()"),
           BuiltInXojoTypeTable::Shared().LookupBuiltInXojoTypeURL("Integer"));
  QVERIFY(!processor.HasItemType(""));
}

void DocSetProcessorTest::lookupAcrossSourcesAndReferencedSets() {
  DocBuildFixture fixture("Literal", "plain");
  // Extra is a lone source with a top-level folder: its pages lie inside its
  // source folder, and links into it say so.
  DocSetProcessor processor(fixture.db(), fixture.manualID, false, true);
  zobSourceDocOutput* shapes = processor.GetSourceDocOutput(1);
  zobSourceDocOutput* drawing = processor.GetSourceDocOutput(2);
  shapes->AddTypeLinkLookup("Circle", "Circle.html");
  drawing->AddAnchorToTypeLinkLookup("Easel", "index.html", "7_Easel");
  // The type is found in any case, and a page in the asking source's own folder needs no path.
  QCOMPARE(processor.LookupTypeLink("circle", shapes), QString("Circle.html"));
  QCOMPARE(processor.LookupTypeLink("Easel", shapes), QString("../Drawing/index.html#7_Easel"));
  // Without an asking source the link starts above the source folders, so the leading ../ is gone.
  QCOMPARE(processor.LookupTypeLink("Easel", nullptr), QString("Drawing/index.html#7_Easel"));
  drawing->AddTypeLinkLookup("Tag#1", "Tag#1 100%.html");
  // The # in the page's name becomes %23, since a browser would take it for the start of an
  // anchor; the # before Easel's anchor above stays.
  QCOMPARE(processor.LookupTypeLink("Tag#1", shapes), QString("../Drawing/Tag%231%20100%25.html"));
  QCOMPARE(processor.LookupTypeLink("Shape", shapes), QString());  // a type without a page
  QCOMPARE(processor.LookupTypeLink("Palette", shapes), QString());  // Extra renders no pages here

  // Seen from outside, a set of one source without a top-level folder is
  // linked to without its source folder.
  fixture.SetOptions(fixture.extraID, {});
  DocSetProcessor extra(fixture.db(), fixture.extraID, false, false);
  extra.GetSourceDocOutput(1)->AddTypeLinkLookup("Palette", "Palette.html");
  QCOMPARE(extra.LookupTypeLink("Palette", nullptr), QString("Palette.html"));
  fixture.SetOptions(fixture.extraID, {{zobDocSetOptions::kUseTopLevelFolder, "1"}});
  DocSetProcessor extraTop(fixture.db(), fixture.extraID, false, false);
  extraTop.GetSourceDocOutput(1)->AddTypeLinkLookup("Palette", "Palette.html");
  // Only the option differs from the processor before, so the added folder comes from it.
  QCOMPARE(extraTop.LookupTypeLink("Palette", nullptr), QString("Drawing/Palette.html"));
}

void DocSetProcessorTest::encodeLink_data() {
  QTest::addColumn<QString>("link");
  QTest::addColumn<QString>("encoded");
  QTest::newRow("blank in a folder, anchor kept") << "../My Folder/Shapes.Circle.html#12_Shapes.Circle"
                                                  << "../My%20Folder/Shapes.Circle.html#12_Shapes.Circle";
  QTest::newRow("scheme kept") << "https://docs.example.com/a b" << "https://docs.example.com/a%20b";
  // With a slash ahead of it, :// marks no scheme, so the colon is encoded like other characters.
  QTest::newRow("slash before the scheme") << "x/://y" << "x/%3A//y";
  // The first # lies before the last slash and is encoded as part of a folder name; the one after
  // that slash starts the anchor.
  QTest::newRow("hash only survives at the end") << "a#b/c#d" << "a%23b/c#d";
  QTest::newRow("unreserved marks stay") << "A-z_0.9~" << "A-z_0.9~";
}

void DocSetProcessorTest::encodeLink() {
  QFETCH(QString, link);
  QTEST(DocSetProcessor::EncodeLink(link), "encoded");
}

namespace {

// The page of that name of the output, or the empty text.
QString PageOf(const zobSourceDocOutput& output, const QString& name) {
  for (qint64 j = 1; j <= output.CountFiles(); ++j)
    if (output.FileName(j) == name) return output.FileContents(j);
  return QString();
}

}  // namespace

void DocSetProcessorTest::templatePlaceholdersResolveInAnyCase_data() {
  QTest::addColumn<QString>("placeholder");  // as the template writes it
  QTest::addColumn<QString>("fromShapes");  // the link on the Shapes source's main page
  QTest::addColumn<QString>("fromDrawing");
  QTest::newRow("capitals") << "[[ZOB:LINKTARGET:Circle]]" << "Circle.html" << "../Shapes/Circle.html";
  QTest::newRow("small letters") << "[[zob:linktarget:circle]]" << "Circle.html" << "../Shapes/Circle.html";
  QTest::newRow("mixed") << "[[Zob:LinkTarget:CIRCLE]]" << "Circle.html" << "../Shapes/Circle.html";
  // A single small letter in the keyword rules out a match on just the two uniform spellings.
  QTest::newRow("one letter") << "[[ZOB:LINKTARGEt:Circle]]" << "Circle.html" << "../Shapes/Circle.html";
  // The same link is expected from both folders, without ../, unlike the links to Circle.
  QTest::newRow("type found nowhere")
      << "[[zob:LINKTARGET:Palette]]" << "ZOB_LinkNotFound.html" << "ZOB_LinkNotFound.html";
  QTest::newRow("no name stays") << "[[zob:linktarget:]]" << "[[zob:linktarget:]]" << "[[zob:linktarget:]]";
  // The keyword must end at the colon; a longer word that starts with it is no placeholder.
  QTest::newRow("another word stays") << "[[zob:linktargets:Circle]]" << "[[zob:linktargets:Circle]]"
                                      << "[[zob:linktargets:Circle]]";
}

void DocSetProcessorTest::templatePlaceholdersResolveInAnyCase() {
  QFETCH(QString, placeholder);
  // The LinkTest set, whose main page also links the placeholder, and shows
  // the source's display name, which holds one in small letters: text of
  // the database's, which no template wrote.
  QTemporaryDir custom;
  QVERIFY(UseCopyOfTemplateSet("LinkTest", custom.path(), "Casing",
                               ("<p><a href=\"" + placeholder + "\">circle</a></p>\n").toUtf8()));

  DocBuildFixture database("Casing", "plain");
  database.database->ExecuteWith("UPDATE docSetSources SET displayName='[[zob:linktarget:Circle]]' "
                                 "WHERE docSetID=? AND sourceID=?", {database.manualID, database.shapesID});
  const DocSetProcessor processor(database.db(), database.manualID, false, false);
  // Restores the shared templates once the processor exists. The pages read below must still come
  // from the Casing set.
  UseTestTemplates();
  const QString shapes = PageOf(*processor.GetSourceDocOutput(1), "index.html");
  const QString drawing = PageOf(*processor.GetSourceDocOutput(2), "index.html");
  // The page holds other links as well, so the check relies on the placeholder's link being the
  // last one.
  QTEST(Links(shapes).last(), "fromShapes");
  QTEST(Links(drawing).last(), "fromDrawing");
  // The display name is shown as written, its bracket encoded so no case of
  // it ever resolves.
  QVERIFY2(shapes.contains("<h1>[&#91;zob:linktarget:Circle]]</h1>"), qPrintable(shapes));
}

// The class is declared in a source file, so the moc output has to be included here; without it
// the Q_OBJECT class would not link.
ZOB_REGISTER_TEST(DocSetProcessorTest)
#include "tst_DocSetProcessor.moc"
