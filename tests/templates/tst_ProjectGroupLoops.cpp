#include "LoopTestItems.h"
#include "PagesTestDoubles.h"
#include "TemplateRunSupport.h"
#include "pages/OutputShard.h"
#include "support/TestRegistry.h"
#include "templates/TemplateExceptions.h"
#include "templates/zobTemplateSet.h"

#include <QtTest>

// NAV_TREE asks the source's output for its tree file and gives the page
// the link to it; GROUPS and GROUP_ELEMENTS run over the elements under the
// project's folders and modules.
class ProjectGroupLoopsTest : public QObject {
  Q_OBJECT

 private slots:
  void treeFileIsAskedForOnceAndLinked();
  void aPassRenderedApartAsksForTheTreeOnCommit();
  void groupsFollowModulesWithTheirElements();
  void aGroupOfMoreThanTwelveIsLarge();
  void groupElementsOutsideGroupsRenderNothing();
};

namespace {

// A class or module declared inside the modules of its namespace.
template <typename Kind>
class Placed : public Kind {
 public:
  Placed(qint64 id, const QString& name, const QString& nameSpace) {
    this->pDBID = id;
    this->pName = name;
    this->pNamespace = nameSpace;
  }
};

using Run = SourceRun;

const QString kGroups = QStringLiteral(
    "<!--ZOB:LOOP:GROUPS-->[<!--ZOB:ITEM_DATA:GROUP_NAME-->|<!--ZOB:ITEM_DATA:GROUP_KIND-->|"
    "<!--ZOB:ITEM_DATA:GROUP_COUNT-->|<!--ZOB:ITEM_DATA:GROUP_ANCHOR--><!--ZOB:IF:GROUP_LARGE-->|large"
    "<!--ZOB:ENDIF:GROUP_LARGE-->:<!--ZOB:LOOP:GROUP_ELEMENTS--> <!--ZOB:ITEM_DATA:NAME-->"
    "<!--ZOB:ENDLOOP:GROUP_ELEMENTS-->]<!--ZOB:ENDLOOP:GROUPS-->");

}  // namespace

// The directive on the main page and on a sub-page asks for one file, a
// spelling in other case being the same; the file is made after the pages.
void ProjectGroupLoopsTest::treeFileIsAskedForOnceAndLinked() {
  Run run;
  run.contents.AddElement(std::make_shared<LoopClass>(1, "Alpha"), false);
  const QString main = run.Render(
      "[<!--ZOB:NAV_TREE:my tree.js-->]<!--ZOB:LOOP:CLASSES--><!--ZOB:NEWFILE:Class--><!--ZOB:ITEM_DATA:NAME-->"
      "<!--ZOB:END_NEWFILE:Class--><!--ZOB:ENDLOOP:CLASSES-->",
      {{"Element", "<!--ZOB:NAV_TREE:MY TREE.js-->"}});
  QCOMPARE(main, QString("[my%20tree.js]"));
  QCOMPARE(run.output.FileContents(2), QString("MY%20TREE.js"));
  QCOMPARE(run.output.NavTreeFileNames(), QStringList{"my tree.js"});
  QVERIFY(run.output.SearchIndexFileNames().isEmpty());
  QCOMPARE(run.output.CountDataFiles(), qint64(0));

  Run without;
  without.Render("<!--ZOB:SEARCH_INDEX:names.js-->");
  QVERIFY(without.output.NavTreeFileNames().isEmpty());
  // The names SEARCH_INDEX refuses are refused when parsed.
  QVERIFY_THROWS_EXCEPTION(TemplateProcessingException, Parse("<!--ZOB:NAV_TREE:tree.json-->"));
  QVERIFY_THROWS_EXCEPTION(TemplateProcessingException, Parse("<!--ZOB:NAV_TREE-->"));
}

// A page rendered on another thread asks through its shard: the output
// hears of it when the shard is committed, not before.
void ProjectGroupLoopsTest::aPassRenderedApartAsksForTheTreeOnCommit() {
  zobSourceDocOutput output("Src", ItemTypeCheckLookup());
  OutputShard shard(output, output.ReserveReferenceBlocks(1));
  shard.RequestNavTree("tree.js");
  QVERIFY(output.NavTreeFileNames().isEmpty());
  shard.CommitInto(output);
  QCOMPARE(output.NavTreeFileNames(), QStringList{"tree.js"});
}

// The top's elements first, then each module's, nested modules after
// their own module; each group sorted by name, case ignored.
void ProjectGroupLoopsTest::groupsFollowModulesWithTheirElements() {
  Run run;
  run.contents.AddElement(std::make_shared<LoopClass>(1, "zeta"), false);
  run.contents.AddElement(std::make_shared<LoopModule>(2, "Geo"), false);
  run.contents.AddElement(std::make_shared<Placed<rbClass>>(3, "Point", "Geo"), false);
  run.contents.AddElement(std::make_shared<Placed<rbModule>>(4, "Units", "Geo"), false);
  run.contents.AddElement(std::make_shared<Placed<rbClass>>(5, "Metre", "Geo.Units"), false);
  run.contents.AddElement(std::make_shared<Placed<rbClass>>(6, "Area", "Geo"), false);
  // A namespace the set holds no module of puts the class at the top.
  run.contents.AddElement(std::make_shared<Placed<rbClass>>(7, "Stray", "Gone"), false);
  QCOMPARE(run.Render(kGroups), QString("[||3|group-1: Geo Stray zeta]"
                                        "[Geo|Module|3|group-2: Area Point Units]"
                                        "[Geo.Units|Module|1|group-3: Metre]"));
}

void ProjectGroupLoopsTest::aGroupOfMoreThanTwelveIsLarge() {
  for (const int count : {12, 13}) {
    Run run;
    for (int i = 1; i <= count; ++i)
      run.contents.AddElement(std::make_shared<LoopClass>(i, QString("C%1").arg(i, 2, 10, QChar('0'))), false);
    const QString text = run.Render(kGroups);
    QCOMPARE(text.contains("|large:"), count > 12);
  }
}

void ProjectGroupLoopsTest::groupElementsOutsideGroupsRenderNothing() {
  Run run;
  run.contents.AddElement(std::make_shared<LoopClass>(1, "Alpha"), false);
  QCOMPARE(run.Render("[<!--ZOB:LOOP:GROUP_ELEMENTS--><!--ZOB:ITEM_DATA:NAME--><!--ZOB:ENDLOOP:GROUP_ELEMENTS-->]"),
           QString("[]"));
}

ZOB_REGISTER_TEST(ProjectGroupLoopsTest)
#include "tst_ProjectGroupLoops.moc"
