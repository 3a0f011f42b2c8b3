#include "LoopTestItems.h"
#include "PagesTestDoubles.h"
#include "TemplateRunSupport.h"
#include "support/TestRegistry.h"
#include "templates/TemplateExceptions.h"
#include "templates/zobTemplateSet.h"

#include <QtTest>

// SEARCH_INDEX asks the source's output for an index file and gives the
// page the link to it; NEWFILE and ANCHOR_DESTINATION record where each
// item is documented, which the index links to.
class SearchIndexDirectiveTest : public QObject {
  Q_OBJECT

 private slots:
  void fileNamesThatAreRefused_data();
  void fileNamesThatAreRefused();
  void fileNamesThatAreTaken_data();
  void fileNamesThatAreTaken();
  void everyPageGetsTheLinkAndTheSourceOneFile();
  void pagesWinOverAnchorsAsWhereAnItemIsDocumented();
  void aMergedPageHoldsForEveryOverload();
  void aTemplateWithoutTheDirectiveAsksForNoFile();
};

using Run = SourceRun;

void SearchIndexDirectiveTest::fileNamesThatAreRefused_data() {
  QTest::addColumn<QString>("directive");
  QTest::newRow("no name") << "<!--ZOB:SEARCH_INDEX-->";
  QTest::newRow("empty name") << "<!--ZOB:SEARCH_INDEX:-->";
  QTest::newRow("not a script") << "<!--ZOB:SEARCH_INDEX:index.json-->";
  QTest::newRow("only the ending") << "<!--ZOB:SEARCH_INDEX:.js-->";
  QTest::newRow("hidden") << "<!--ZOB:SEARCH_INDEX:.names.js-->";
  QTest::newRow("a folder") << "<!--ZOB:SEARCH_INDEX:data/names.js-->";
  QTest::newRow("the parent folder") << "<!--ZOB:SEARCH_INDEX:..\\names.js-->";
  QTest::newRow("a further part") << "<!--ZOB:SEARCH_INDEX:names.js:x-->";
  QTest::newRow("blanks around") << "<!--ZOB:SEARCH_INDEX: names.js-->";
}

// Refused when parsed, so a build never starts with a name it cannot write.
void SearchIndexDirectiveTest::fileNamesThatAreRefused() {
  QFETCH(QString, directive);
  QVERIFY_THROWS_EXCEPTION(TemplateProcessingException, Parse("<p>" + directive + "</p>"));
}

void SearchIndexDirectiveTest::fileNamesThatAreTaken_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("link");
  QTest::newRow("plain") << "Zobrin_search_index.js" << "Zobrin_search_index.js";
  QTest::newRow("ending in capitals") << "Names.JS" << "Names.JS";
  // A link, so what a URL would read otherwise is encoded.
  QTest::newRow("blank, hash, quote") << "my names #1 \"x\".js" << "my%20names%20%231%20%22x%22.js";
}

void SearchIndexDirectiveTest::fileNamesThatAreTaken() {
  QFETCH(QString, name);
  QFETCH(QString, link);
  Run run;
  QCOMPARE(run.Render("<a href=\"<!--ZOB:SEARCH_INDEX:" + name + "-->\">"), "<a href=\"" + link + "\">");
  QCOMPARE(run.output.SearchIndexFileNames(), QStringList{name});
  QCOMPARE(Parse("<!--ZOB:SEARCH_INDEX:" + name + "-->x")->TestWalk(), "SEARCH_INDEX:" + name + "x");
}

// The directive on the main page and on every sub-page asks for one file;
// another spelling of the name in case only is the same file.
void SearchIndexDirectiveTest::everyPageGetsTheLinkAndTheSourceOneFile() {
  Run run;
  run.contents.AddElement(std::make_shared<LoopClass>(1, "Alpha"), false);
  run.contents.AddElement(std::make_shared<LoopClass>(2, "Beta"), false);
  const QString main = run.Render(
      "[<!--ZOB:SEARCH_INDEX:names.js-->]<!--ZOB:LOOP:CLASSES--><!--ZOB:NEWFILE:Class--><!--ZOB:ITEM_DATA:NAME-->"
      "<!--ZOB:END_NEWFILE:Class--><!--ZOB:ENDLOOP:CLASSES-->",
      {{"Element", "<!--ZOB:ITEM_DATA:NAME--> <!--ZOB:SEARCH_INDEX:NAMES.js-->"}});
  QCOMPARE(main, QString("[names.js]"));
  QCOMPARE(run.output.FileContents(2), QString("Alpha NAMES.js"));
  QCOMPARE(run.output.FileContents(3), QString("Beta NAMES.js"));
  QCOMPARE(run.output.SearchIndexFileNames(), QStringList{"names.js"});
  // The file itself is made once every page is rendered, not by the pages.
  QCOMPARE(run.output.CountDataFiles(), qint64(0));
}

// A member listed with an anchor on its element's page is found there until
// a page of its own is filed; the first page stays, later anchors do not
// move it.
void SearchIndexDirectiveTest::pagesWinOverAnchorsAsWhereAnItemIsDocumented() {
  Run run;
  auto shape = std::make_shared<LoopClass>(1, "Shape");
  auto draw = std::make_shared<LoopMethod>(11, "Draw", "", "Shape");
  auto area = std::make_shared<LoopMethod>(12, "Area", "", "Shape");
  shape->AddSubElement(draw, false);
  shape->AddSubElement(area, false);
  auto plain = std::make_shared<LoopClass>(2, "Plain");
  run.contents.AddElement(shape, false);
  run.contents.AddElement(plain, false);
  // Shape: an anchor on the main page, then its page, then an anchor again
  // on that page. Its methods: an anchor on Shape's page; Area also gets a
  // page of its own. Plain: an anchor only.
  run.Render("<!--ZOB:LOOP:CLASSES--><!--ZOB:ANCHOR_DESTINATION--><!--ZOB:IF:LOOPPASS=1--><!--ZOB:NEWFILE:Class-->"
             "<!--ZOB:ITEM_DATA:NAME--><!--ZOB:END_NEWFILE:Class--><!--ZOB:ENDIF:LOOPPASS=1--><!--ZOB:ENDLOOP:CLASSES-->",
             {{"Element", "<!--ZOB:ANCHOR_DESTINATION--><!--ZOB:LOOP:METHODS--><!--ZOB:ANCHOR_DESTINATION-->"
                          "<!--ZOB:IF:LOOPPASS=2--><!--ZOB:NEWFILE:Method-->m<!--ZOB:END_NEWFILE:Method-->"
                          "<!--ZOB:ENDIF:LOOPPASS=2--><!--ZOB:ENDLOOP:METHODS-->"},
              {"SubElement", "<!--ZOB:ANCHOR_DESTINATION-->"}});
  QCOMPARE(run.output.ItemLink(shape.get()), QString("Shape.html"));
  QCOMPARE(run.output.ItemLink(draw.get()), QString("Shape.html#1_11_Shape.Draw"));
  QCOMPARE(run.output.ItemLink(area.get()), QString("Shape.Area.html"));
  QCOMPARE(run.output.ItemLink(plain.get()), "index.html#" + plain->GetAnchorName());
  QCOMPARE(run.output.ItemLink(nullptr), QString());
}

// A merging loop files one page for the overloads of a name: it is where
// each of them is documented.
void SearchIndexDirectiveTest::aMergedPageHoldsForEveryOverload() {
  Run run;
  auto shape = std::make_shared<LoopClass>(1, "Shape");
  auto first = std::make_shared<LoopMethod>(11, "Move", "", "Shape");
  auto second = std::make_shared<LoopMethod>(12, "Move", "", "Shape");
  auto other = std::make_shared<LoopMethod>(13, "Draw", "", "Shape");
  for (const auto& method : {first, second, other}) shape->AddSubElement(method, false);
  run.contents.AddElement(shape, false);
  run.Render("<!--ZOB:LOOP:CLASSES--><!--ZOB:LOOP:METHODS:MERGE--><!--ZOB:NEWFILE:Method-->m<!--ZOB:END_NEWFILE:Method-->"
             "<!--ZOB:ENDLOOP:METHODS:MERGE--><!--ZOB:ENDLOOP:CLASSES-->",
             {{"SubElement", "s"}});
  QCOMPARE(run.output.ItemLink(first.get()), QString("Shape.Move.html"));
  QCOMPARE(run.output.ItemLink(second.get()), QString("Shape.Move.html"));
  QCOMPARE(run.output.ItemLink(other.get()), QString("Shape.Draw.html"));
}

void SearchIndexDirectiveTest::aTemplateWithoutTheDirectiveAsksForNoFile() {
  Run run;
  run.contents.AddElement(std::make_shared<LoopClass>(1, "Alpha"), false);
  run.Render("<!--ZOB:LOOP:CLASSES--><!--ZOB:NEWFILE:Class-->a<!--ZOB:END_NEWFILE:Class--><!--ZOB:ENDLOOP:CLASSES-->",
             {{"Element", "page"}});
  QVERIFY(run.output.SearchIndexFileNames().isEmpty());
}

ZOB_REGISTER_TEST(SearchIndexDirectiveTest)
#include "tst_SearchIndexDirective.moc"
