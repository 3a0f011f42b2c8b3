#include "LoopTestItems.h"
#include "PagesTestDoubles.h"
#include "TemplateRunSupport.h"
#include "support/TestRegistry.h"
#include "templates/zobTemplateSet.h"

#include <QtTest>

namespace {

// A source's page output with its main page on the breadcrumb chain, as the
// build starts each source.
struct Pages {
  explicit Pages(const QStringList& typeNames) : output("Src", Lookup(typeNames)) {
    output.AddToCurrentFileHeirarchy(output.AddFileWithName("Src", "index", ""));
  }
  static ItemTypeCheckLookup Lookup(const QStringList& names) {
    ItemTypeCheckLookup lookup;
    for (const QString& name : names) lookup.insert(name, QString());
    return lookup;
  }
  // (display name, file name, contents) of every page after the main page.
  QStringList SubPages() const {
    QStringList result;
    for (qint64 i = 2; i <= output.CountFiles(); ++i) {
      const GeneratedFileInfoRef file = output.FileInfo(i);
      result.append(file->DisplayName() + " | " + file->FileName() + " | " + file->Contents());
    }
    return result;
  }
  zobSourceDocOutput output;
};

QString Render(const QString& mainTemplate, const QMap<QString, QByteArray>& subPages, const rbCore* item,
               const DocSetSourceContents& contents, ItemInfo& info, zobSourceDocOutput& output) {
  zobTemplateSet set("Test");
  for (auto it = subPages.cbegin(); it != subPages.cend(); ++it) set.AddSubPageTemplate(it.key(), it.value());
  PageStack stack;
  TemplateNode root(mainTemplate, &set, "style", stack);
  StandInBuild build;
  return root.ProcessSubnodes(item, &contents, 0, info, &output, build);
}

const QByteArray kCrumbs = "<!--ZOB:LOOP:BREADCRUMB_LINKS-->/<!--ZOB:ITEM_DATA:BREADCRUMB_NAME-->@"
                           "<!--ZOB:ITEM_DATA:BREADCRUMB_LINK--><!--ZOB:ENDLOOP:BREADCRUMB_LINKS-->"
                           " LINK=<!--ZOB:ITEM_DATA:LINK-->";

}  // namespace

class SubPagesTest : public QObject {
  Q_OBJECT

 private slots:
  void onePagePerItemWithUniqueNames();
  void typeLinksAndAnchors();
  void mergedDelegatesDeclareATypeMergedMethodsDoNot();
};

// Names that differ only in case, or that a counter made earlier, get
// counters of their own; each page renders with itself last on the chain
// and as "LINK", which the page that opened it sees until its pass ends.
void SubPagesTest::onePagePerItemWithUniqueNames() {
  StubSourceContents contents;
  int id = 0;
  for (const char* name : {"Foo", "foo", "Foo-2", "A B/C"})
    contents.AddElement(std::make_shared<LoopClass>(++id, name), false);
  Pages pages({"Foo", "Foo-2", "A B/C"});
  ItemInfo info;
  const QString main = Render(
      "<!--ZOB:NEWFILE:Class-->top<!--ZOB:END_NEWFILE:Class-->"
      "<!--ZOB:LOOP:CLASSES--><!--ZOB:NEWFILE:Class-->Page <!--ZOB:ITEM_DATA:NAME--><!--ZOB:END_NEWFILE:Class-->"
      "<a href=\"<!--ZOB:ITEM_DATA:LINK-->\"><!--ZOB:ENDLOOP:CLASSES-->[<!--ZOB:ITEM_DATA:LINK-->]",
      {{"Element", kCrumbs}}, nullptr, contents, info, pages.output);

  QCOMPARE(main, QString("<a href=\"Foo.html\"><a href=\"foo-2.html\"><a href=\"Foo-2-2.html\">"
                         "<a href=\"A_B_C.html\">[]"));
  QCOMPARE(pages.SubPages(), QStringList({
                                 "Page Foo | Foo.html | /Src@index.html/Page Foo@Foo.html LINK=Foo.html",
                                 "Page foo | foo-2.html | /Src@index.html/Page foo@foo-2.html LINK=foo-2.html",
                                 "Page Foo-2 | Foo-2-2.html | /Src@index.html/Page Foo-2@Foo-2-2.html "
                                 "LINK=Foo-2-2.html",
                                 "Page A B/C | A_B_C.html | /Src@index.html/Page A B/C@A_B_C.html LINK=A_B_C.html",
                             }));
  QCOMPARE(pages.output.CountFilesInCurrentHeirarchy(), qint64(1));
  // Classes declare types: the first page of a name is its link target.
  QCOMPARE(pages.output.GetTypeLink("FOO"), QString("Foo.html"));
  QCOMPARE(pages.output.GetTypeLink("Foo-2"), QString("Foo-2-2.html"));
  QVERIFY(!info.hasKey("LINK"));
}

// A global structure's page is the target of its full and its bare name; an
// anchor on the main page becomes the target of a type without a page, and
// names that are no type of the source record nothing.
void SubPagesTest::typeLinksAndAnchors() {
  StubSourceContents contents;
  auto module = std::make_shared<LoopModule>(1, "Geo");
  module->AddSubElement(std::make_shared<LoopStructure>(11, "Point", "", "Geo", "Global"), false);
  module->AddSubElement(std::make_shared<LoopDelegate>(12, "Filter", "", "Geo", "Global"), false);
  module->AddSubElement(std::make_shared<LoopMethod>(13, "Helper", "", "Geo", "Global"), false);
  contents.AddElement(module, false);
  Pages pages({"Geo.Point", "Point", "Geo.Filter", "Filter"});
  ItemInfo info;
  const QString main = Render(
      "<!--ZOB:LOOP:MODULES--><!--ZOB:ANCHOR_DESTINATION-->"
      "<!--ZOB:LOOP:STRUCTURES--><!--ZOB:NEWFILE:Structure--><!--ZOB:ITEM_DATA:NAME--><!--ZOB:END_NEWFILE:Structure-->"
      "<!--ZOB:ENDLOOP:STRUCTURES--><!--ZOB:LOOP:DELEGATES--><!--ZOB:ANCHOR_DESTINATION--><!--ZOB:ENDLOOP:DELEGATES-->"
      "<!--ZOB:LOOP:METHODS--><!--ZOB:ANCHOR_DESTINATION--><!--ZOB:ENDLOOP:METHODS--><!--ZOB:ENDLOOP:MODULES-->",
      {{"SubElement", "<!--ZOB:ANCHOR_DESTINATION-->S"}}, nullptr, contents, info, pages.output);

  QCOMPARE(main, QString());
  QCOMPARE(pages.SubPages(), QStringList{"Point | Geo.Point.html | S"});
  // The structure's own anchor joins the page recorded for it.
  QCOMPARE(pages.output.GetTypeLink("Geo.Point"), QString("Geo.Point.html#1_11_Geo.Point"));
  QCOMPARE(pages.output.GetTypeLink("Point"), QString("Geo.Point.html#1_11_Geo.Point"));
  QCOMPARE(pages.output.GetTypeLink("Geo.Filter"), QString("index.html#1_12_Geo.Filter"));
  QCOMPARE(pages.output.GetTypeLink("Filter"), QString("index.html#1_12_Geo.Filter"));
  QVERIFY(!pages.output.HasItemType("Geo"));
  QVERIFY(!pages.output.HasItemType("Geo.Helper"));
  QVERIFY(!pages.output.HasItemType("Helper"));
}

void SubPagesTest::mergedDelegatesDeclareATypeMergedMethodsDoNot() {
  StubSourceContents contents;
  auto module = std::make_shared<LoopModule>(1, "Geo");
  module->AddSubElement(std::make_shared<LoopDelegate>(12, "Filter", "", "Geo", "Global"), false);
  module->AddSubElement(std::make_shared<LoopMethod>(13, "Helper", "", "Geo", "Global"), false);
  contents.AddElement(module, false);
  Pages pages({"Geo.Filter", "Filter"});
  ItemInfo info;
  Render("<!--ZOB:LOOP:MODULES--><!--ZOB:LOOP:DELEGATES:MERGE--><!--ZOB:NEWFILE:Delegate-->d"
         "<!--ZOB:END_NEWFILE:Delegate--><!--ZOB:ENDLOOP:DELEGATES:MERGE--><!--ZOB:LOOP:METHODS:MERGE-->"
         "<!--ZOB:NEWFILE:Method-->m<!--ZOB:END_NEWFILE:Method--><!--ZOB:ENDLOOP:METHODS:MERGE-->"
         "<!--ZOB:ENDLOOP:MODULES-->",
         {{"SubElement", "s"}}, nullptr, contents, info, pages.output);
  QCOMPARE(pages.SubPages(), QStringList({"d | Geo.Filter.html | s", "m | Geo.Helper.html | s"}));
  QCOMPARE(pages.output.GetTypeLink("Geo.Filter"), QString("Geo.Filter.html"));
  // A merged item is no member, so its bare name is not recorded.
  QCOMPARE(pages.output.GetTypeLink("Filter"), QString());
  QVERIFY(!pages.output.HasItemType("Geo.Helper"));
}

ZOB_REGISTER_TEST(SubPagesTest)
#include "tst_SubPages.moc"
