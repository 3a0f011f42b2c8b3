#include "pages/OutputNames.h"
#include "pages/OutputShard.h"
#include "pages/zobMergedSubelementSet.h"
#include "pages/zobSourceDocOutput.h"
#include "model/rbMethod.h"
#include "model/rbProperty.h"
#include "platform/RuntimeException.h"
#include "platform/ThreadBudget.h"
#include "support/TestRegistry.h"

#include <QScopeGuard>
#include <QStringList>
#include <memory>
#include <vector>

namespace {

// Each entry "display|name" adds a page for an item; "=base" adds one under
// a base name as the main page does.
QStringList addPages(zobSourceDocOutput& output, const QStringList& names) {
  QStringList fileNames;
  for (const QString& name : names) {
    GeneratedFileInfoRef page = name.startsWith(u'=') ? output.AddFileWithName("D", name.mid(1), QString())
                                                       : output.AddFileForItem("D", name, QString());
    fileNames.append(page->FileName());
  }
  return fileNames;
}

ItemTypeCheckLookup lookupOf(const QStringList& keys) {
  ItemTypeCheckLookup lookup;
  for (const QString& key : keys) lookup.insert(key, QStringLiteral("ignored"));
  return lookup;
}

}  // namespace

class tst_SourceDocOutput : public QObject {
  Q_OBJECT

 private slots:
  void pageNames_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("fileNames");
    QTest::newRow("main page holds index") << QStringList{"=index", "index", "Index"}
                                           << QStringList{"index.html", "index-2.html", "Index-3.html"};
    QTest::newRow("case shares one count") << QStringList{"Foo", "foo"} << QStringList{"Foo.html", "foo-2.html"};
    QTest::newRow("fourth page") << QStringList{"A", "A", "A", "A"}
                                 << QStringList{"A.html", "A-2.html", "A-3.html", "A-4.html"};
    QTest::newRow("separators cleaned, dots kept")
        << QStringList{"Shapes.Circle", "a b/c\\d:e"} << QStringList{"Shapes.Circle.html", "a_b_c_d_e.html"};
    // A page whose name starts with a full stop would be hidden.
    QTest::newRow("leading full stop")
        << QStringList{".", "..", "...", ".Hidden", "", "Shapes..Dot"}
        << QStringList{"_..html", "_...html", "_....html", "_.Hidden.html", "_.html", "Shapes..Dot.html"};
    QTest::newRow("link characters kept") << QStringList{"C#", "100%", "a&b?\"q\""}
                                          << QStringList{"C#.html", "100%.html", "a&b?\"q\".html"};
    // A name the counter made earlier gets a counter of its own.
    QTest::newRow("taken name after the count") << QStringList{"Foo", "Foo", "Foo-2", "foo-2", "Foo-2-2"}
                                                << QStringList{"Foo.html", "Foo-2.html", "Foo-2-2.html",
                                                               "foo-2-3.html", "Foo-2-2-2.html"};
    QTest::newRow("count runs into a taken name") << QStringList{"Foo-2", "Foo", "Foo", "Foo"}
                                                  << QStringList{"Foo-2.html", "Foo.html", "Foo-2-2.html",
                                                                 "Foo-3.html"};
    // NUL, which no file name holds, and the controls many systems refuse.
    QTest::newRow("controls as underscores")
        << QStringList{QString("Total") + QChar(0) + "Cents", "Total_Cents", "Tab\tName", "Line\nEnd\x1f"}
        << QStringList{"Total_Cents.html", "Total_Cents-2.html", "Tab_Name.html", "Line_End_.html"};

    // A file name takes at most 200 bytes of UTF-8 with ".html" and the
    // counter; a longer one keeps the first 178 bytes, then "~" and the
    // start of the SHA-1 of the whole base name.
    const QString a195(195, u'a');
    QTest::newRow("longest name kept") << QStringList{a195} << QStringList{a195 + ".html"};
    QTest::newRow("one byte too long")
        << QStringList{QString(196, u'a')} << QStringList{QString(178, u'a') + "~1a4ac3bd.html"};
    // The first page fits; the counter would not, so the second is cut.
    QTest::newRow("counter makes it too long")
        << QStringList{QString(194, u'a'), QString(194, u'a')}
        << QStringList{QString(194, u'a') + ".html", QString(178, u'a') + "~ccc95f6a-2.html"};
    // Every page of one long name keeps the same part of it.
    const QString ledger = "Ledger." + QString("Reconcile").repeated(40);
    const QString kept = ledger.left(178) + "~9a7fedb9";
    QTest::newRow("pages of one long name") << QStringList{ledger, ledger, ledger}
                                            << QStringList{kept + ".html", kept + "-2.html", kept + "-3.html"};
    QTest::newRow("long names alike up to the cut")
        << QStringList{QString(280, u'b') + QString(16, u'X'), QString(280, u'b') + QString(16, u'Y')}
        << QStringList{QString(178, u'b') + "~e2e94579.html", QString(178, u'b') + "~0cce5056.html"};
    QTest::newRow("long names that differ in case share a count")
        << QStringList{QString(300, u'A'), QString(300, u'a')}
        << QStringList{QString(178, u'A') + "~dafa3fdd.html", QString(178, u'a') + "~003ef1ba-2.html"};
    // Bytes count, not characters, and the cut falls between characters.
    QTest::newRow("two-byte characters") << QStringList{QString(100, u'é'), QString(150, u'é')}
                                         << QStringList{QString(89, u'é') + "~d36996f8.html",
                                                        QString(89, u'é') + "~9758f974.html"};
    QTest::newRow("three-byte characters")
        << QStringList{QString(100, u'€')} << QStringList{QString(59, u'€') + "~56a5f744.html"};
    const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("characters of two UTF-16 units")
        << QStringList{grin.repeated(60)} << QStringList{grin.repeated(44) + "~e3c73dea.html"};
  }
  void pageNames() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, fileNames);
    zobSourceDocOutput output("Out", {});
    QCOMPARE(addPages(output, names), fileNames);
    // Every page is in the table, each under its own name.
    QStringList written;
    for (qint64 i = 1; i <= output.CountFiles(); ++i) written.append(output.FileName(i));
    QCOMPARE(written, fileNames);
    for (const QString& fileName : fileNames) {
      QVERIFY2(fileName.toUtf8().size() <= kMaxPageFileNameBytes, qPrintable(fileName));
      QCOMPARE(QString::fromUtf8(fileName.toUtf8()), fileName);  // no character cut in two
    }
    // A pass rendered apart names its pages as the output does, and its
    // commit keeps those names.
    // Wherever the shard's pages fall among the others (pages before it in
    // the output, pages named after its commit), the counts it took along
    // name every later page as well.
    for (qsizetype from = 0; from <= names.size(); ++from) {
      for (qsizetype to = from; to <= names.size(); ++to) {
        zobSourceDocOutput sharded("Out", {});
        QStringList given = addPages(sharded, names.mid(0, from));
        sharded.StartRememberingNamesGiven();
        OutputShard shard(sharded, sharded.ReserveReferenceBlocks(1));
        given += addPages(shard, names.mid(from, to - from));
        shard.CommitInto(sharded);
        given += addPages(sharded, names.mid(to));
        QCOMPARE(given, fileNames);
        written.clear();
        for (qint64 i = 1; i <= sharded.CountFiles(); ++i) written.append(sharded.FileName(i));
        QCOMPARE(written, fileNames);
      }
    }
  }

  void pageAccess() {
    zobSourceDocOutput output("My_App", {});
    GeneratedFileInfoRef main = output.AddFileWithName("My App", "index", QString());
    output.AddFileForItem("Canvas", "Canvas", "first");
    main->SetContents("<html>");
    QCOMPARE(output.FolderName(), QString("My_App"));
    QCOMPARE(output.CountFiles(), qint64(2));
    QCOMPARE(output.FileContents(1), QString("<html>"));
    QCOMPARE(output.FileContents(2), QString("first"));
    QCOMPARE(output.FileName(QString("CANVAS")), QString("Canvas.html"));
    QCOMPARE(output.FileName(QString("Missing")), QString());
    for (qint64 outside : {qint64(0), qint64(3), qint64(-1)}) {
      QVERIFY(!output.FileInfo(outside));
      QCOMPARE(output.FileName(outside), QString());
      QCOMPARE(output.FileContents(outside), QString());
    }
  }

  void breadcrumbChain() {
    zobSourceDocOutput output("Out", {});
    QCOMPARE(output.FileNameForCurrentFileInHeirarchy(), QString());
    output.RemoveLastInCurrentFileHierarchy();  // nothing on an empty chain
    QCOMPARE(output.CountFilesInCurrentHeirarchy(), qint64(0));

    // The top entry is on the chain only, never in the page table.
    output.AddToCurrentFileHeirarchy(std::make_shared<GeneratedFileInfo>("Manual", "../index.html", QString()));
    output.AddToCurrentFileHeirarchy(output.AddFileWithName("My App", "index", QString()));
    output.AddToCurrentFileHeirarchy(output.AddFileForItem("Canvas", "Canvas", QString()));
    QCOMPARE(output.CountFiles(), qint64(2));
    QCOMPARE(output.CountFilesInCurrentHeirarchy(), qint64(3));
    QStringList crumbs;
    for (qint64 i = 0; i <= 4; ++i)
      crumbs.append(output.DisplayNameForFileInHeirarchy(i) + u'>' + output.FileNameForFileInHeirarchy(i));
    QCOMPARE(crumbs, (QStringList{">", "Manual>../index.html", "My App>index.html", "Canvas>Canvas.html", ">"}));
    QCOMPARE(output.FileNameForCurrentFileInHeirarchy(), QString("Canvas.html"));
    output.RemoveLastInCurrentFileHierarchy();
    QCOMPARE(output.FileNameForCurrentFileInHeirarchy(), QString("index.html"));
  }

  // Each step: "page Type file", "anchor Type file anchor"; the result is
  // the link of "Type" afterwards.
  void typeLinks_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("link");
    QTest::newRow("no registration") << QStringList{} << "";
    QTest::newRow("first page wins") << QStringList{"page Type A.html", "page type B.html"} << "A.html";
    QTest::newRow("anchor before page") << QStringList{"anchor Type index.html t1", "page Type Type.html"}
                                        << "index.html#t1";
    QTest::newRow("anchor joins the first page")
        << QStringList{"page Type Type.html", "anchor Type other.html a1", "anchor Type other.html a2"}
        << "Type.html#a1";
    // A link, encoded: the file's "#" is no anchor mark.
    QTest::newRow("file and anchor encoded apart") << QStringList{"anchor Type C#%.html 1_C#&"}
                                                   << "C%23%25.html#1_C%23%26";
  }
  void typeLinks() {
    QFETCH(QStringList, steps);
    QFETCH(QString, link);
    zobSourceDocOutput output("Out", lookupOf({"Type", "Other"}));
    for (const QString& step : steps) {
      const QStringList words = step.split(u' ');
      if (words[0] == "page") output.AddTypeLinkLookup(words[1], words[2]);
      else output.AddAnchorToTypeLinkLookup(words[1], words[2], words[3]);
    }
    QCOMPARE(output.GetTypeLink("TYPE"), link);
    QVERIFY(output.HasItemType("type"));
    QCOMPARE(output.GetTypeLink("Other"), QString());
  }

  void typeLinksOutsideTheSource() {
    zobSourceDocOutput output("Out", lookupOf({"Canvas"}));
    output.AddAnchorToTypeLinkLookup("Stranger", "index.html", "s");
    QVERIFY(!output.HasItemType("Stranger"));
    QCOMPARE(output.GetTypeLink("Stranger"), QString());
    // A page registration adds the name (a delegate set's page, say).
    output.AddTypeLinkLookup("Stranger", "Stranger.html");
    QVERIFY(output.HasItemType("Stranger"));
    QCOMPARE(output.GetTypeLink("Stranger"), QString("Stranger.html"));
    // The seeded lookup's values are not links.
    QCOMPARE(output.GetTypeLink("Canvas"), QString());
  }

  // A reference leads where the member is documented by the time the
  // pages are resolved, recorded before or after it was filed: its page
  // (which wins over an anchor recorded first), else its anchor, else its
  // element's page; a merged set stands for its member. Unknown numbers
  // lead nowhere.
  void memberReferences() {
    zobSourceDocOutput output("Out", {});
    const auto paged = std::make_shared<rbMethod>();
    const auto anchored = std::make_shared<rbProperty>();
    const auto plain = std::make_shared<rbProperty>();
    const zobMergedSubelementSet merged("Area", "Shape", {paged});
    output.RecordItemAnchor(paged.get(), "Shape.html#area");
    const qint64 toPaged = output.AddMemberReference(*paged, "Shape");
    const qint64 toMerged = output.AddMemberReference(merged, "Shape");
    const qint64 toAnchored = output.AddMemberReference(*anchored, "Shape");
    const qint64 toPlain = output.AddMemberReference(*plain, "Shape");
    const qint64 toNothing = output.AddMemberReference(*plain, "Nowhere");
    output.RecordItemPage(paged.get(), "Shape.Area.html");
    output.RecordItemAnchor(anchored.get(), "Shape.html#width");
    output.AddElementPage("shape", "Shape%20Page.html");
    QCOMPARE(QList<qint64>({toPaged, toMerged, toAnchored, toPlain, toNothing}), QList<qint64>({1, 2, 3, 4, 5}));
    QCOMPARE(output.MemberReferenceLinkUtf8(toPaged), QByteArray("Shape.Area.html"));
    QCOMPARE(output.MemberReferenceLinkUtf8(toMerged), QByteArray("Shape.Area.html"));
    QCOMPARE(output.MemberReferenceLinkUtf8(toAnchored), QByteArray("Shape.html#width"));
    QCOMPARE(output.MemberReferenceLinkUtf8(toPlain), PageLink("Shape%20Page.html").toUtf8());
    QCOMPARE(output.MemberReferenceLinkUtf8(toNothing), QByteArray());
    for (const qint64 unknown : {qint64(0), qint64(-1), qint64(6)}) QCOMPARE(output.MemberReferenceLinkUtf8(unknown), QByteArray());
    // Members and elements are filed apart.
    QCOMPARE(output.GetElementPageLink("Shape.Area"), QString());
  }

  // Each segment of a link path is percent-encoded, a scheme's "://" kept;
  // names made only of unreserved characters come out as they went in.
  void linkPathsArePercentEncoded_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QString>("link");
    QTest::newRow("unreserved") << "Shape.Area_2-b~.html" << "" << "Shape.Area_2-b~.html";
    QTest::newRow("folders") << "../Source/index.html" << "" << "../Source/index.html";
    QTest::newRow("blank") << "Shape Page.html" << "" << "Shape%20Page.html";
    QTest::newRow("percent") << "100%.html" << "" << "100%25.html";
    QTest::newRow("non-ASCII") << "Stra\u00DFe.html" << "" << "Stra%C3%9Fe.html";
    QTest::newRow("operator") << "Shape.Operator_Add(x).html" << "" << "Shape.Operator_Add%28x%29.html";
    QTest::newRow("scheme") << "https://example.com/a b" << "" << "https://example.com/a%20b";
    QTest::newRow("colon") << "a:b/c" << "" << "a%3Ab/c";
    QTest::newRow("anchor") << "Shape.html" << "12_3_Shape.Area" << "Shape.html#12_3_Shape.Area";
    QTest::newRow("anchor encoded") << "Shape.html" << "a b/c" << "Shape.html#a%20b%2Fc";
    QTest::newRow("empty") << "" << "" << "";
  }
  void linkPathsArePercentEncoded() {
    QFETCH(QString, path);
    QFETCH(QString, anchor);
    QFETCH(QString, link);
    QCOMPARE(PageLink(path, anchor), link);
    if (anchor.isEmpty()) QCOMPARE(EncodeLinkPath(path), link);
  }

  // A shard names its pages as the output would have named them then, and
  // its commit leaves the output as rendering into it would have: the same
  // pages in the same order, the records, and references that lead where
  // the output's own do.
  void shardCommitsAsIfRenderedIntoTheOutput() {
    zobSourceDocOutput direct("Out", lookupOf({"Shape"}));
    zobSourceDocOutput sharded("Out", lookupOf({"Shape"}));
    for (zobSourceDocOutput* output : {&direct, &sharded}) addPages(*output, {"=index", "Shape"});
    const auto area = std::make_shared<rbMethod>();

    const QStringList names = {"Shape", "shape.Area", "Shape.Area", "index"};
    const QStringList expected = addPages(direct, names);
    direct.RecordItemPage(area.get(), "Shape.Area.html");
    direct.AddTypeLinkLookup("Shape", "Shape-2.html");
    const qint64 directReference = direct.AddMemberReference(*area, "Shape");

    OutputShard shard(sharded, sharded.ReserveReferenceBlocks(1));
    sharded.StartRememberingNamesGiven();
    QCOMPARE(addPages(shard, names), expected);
    QCOMPARE(sharded.CountFiles(), 2);  // nothing is written into the output until the commit
    shard.RecordItemPage(area.get(), "Shape.Area.html");
    shard.AddTypeLinkLookup("Shape", "Shape-2.html");
    const qint64 shardReference = shard.AddMemberReference(*area, "Shape");
    QVERIFY(!shard.AddedTypeNames());
    QVERIFY(shard.FitsInto(sharded));
    shard.CommitInto(sharded);

    QCOMPARE(sharded.CountFiles(), direct.CountFiles());
    for (qint64 i = 1; i <= direct.CountFiles(); ++i) QCOMPARE(sharded.FileName(i), direct.FileName(i));
    QCOMPARE(sharded.GetTypeLink("Shape"), direct.GetTypeLink("Shape"));
    QCOMPARE(sharded.MemberReferenceLinkUtf8(shardReference), direct.MemberReferenceLinkUtf8(directReference));
    QCOMPARE(sharded.MemberReferenceLinkUtf8(shardReference), QByteArray("Shape.Area.html"));
    // A page named after the commit counts the shard's pages.
    QCOMPARE(addPages(sharded, {"Shape"}), addPages(direct, {"Shape"}));
  }

  // Shards committed together, each table on its own thread, leave the
  // output as committing them one by one does: pages in order with the
  // counts that name the next page, the first page and link recorded for an
  // item or element, type links and references. A shard that does not fit
  // after the ones before it took their names takes none.
  void shardsCommittedTogether() {
    ThreadBudget::SetThreadsForTesting(4);
    const auto resetThreads = qScopeGuard([] { ThreadBudget::SetThreadsForTesting(0); });
    const auto area = std::make_shared<rbMethod>();
    const auto width = std::make_shared<rbProperty>();
    // Pass k pages an element and a member of its own; passes 3 and 7 also
    // "Square-2", the second a name the first gave by then.
    const auto fill = [&](zobSourceDocOutput& shard, int k) {
      QStringList names{"Shape" + QString::number(k), "Shape.Area" + QString::number(k)};
      if (k == 3 || k == 7) names.append("Square-2");
      const QStringList files = addPages(shard, names);
      shard.AddElementPage("Shape", files[0]);
      shard.RecordItemAnchor(area.get(), files[1] + "#a");
      if (k % 2 == 1) shard.RecordItemPage(k < 5 ? static_cast<const rbCore*>(width.get()) : area.get(), files[1]);
      shard.AddTypeLinkLookup("Shape", files[0]);
      shard.AddAnchorToTypeLinkLookup("Shape", files[1], "t" + QString::number(k));
      return shard.AddMemberReference(*width, "Shape");
    };
    const auto outputWith = [] {
      auto output = std::make_unique<zobSourceDocOutput>("Out", lookupOf({"Shape"}));
      addPages(*output, {"=index", "Square"});
      output->StartRememberingNamesGiven();
      return output;
    };
    constexpr int kShards = 10;
    const auto shardsOf = [&](zobSourceDocOutput& output, std::vector<qint64>& references) {
      std::vector<std::unique_ptr<OutputShard>> shards;
      const qint64 block = output.ReserveReferenceBlocks(kShards);
      for (int k = 0; k < kShards; ++k) {
        shards.push_back(std::make_unique<OutputShard>(output, block + k));
        references.push_back(fill(*shards.back(), k));
      }
      return shards;
    };
    const auto state = [&](const zobSourceDocOutput& output, const std::vector<qint64>& references) {
      QStringList lines;
      for (qint64 i = 1; i <= output.CountFiles(); ++i) lines.append(output.FileName(i));
      lines << output.GetTypeLink("Shape") << output.GetElementPageLink("shape") << output.ItemLink(area.get())
            << output.ItemLink(width.get());
      for (const qint64 reference : references) lines.append(QString::fromUtf8(output.MemberReferenceLinkUtf8(reference)));
      return lines;
    };

    const auto oneByOne = outputWith();
    std::vector<qint64> oneByOneReferences;
    auto shards = shardsOf(*oneByOne, oneByOneReferences);
    for (int k = 0; k < kShards; ++k) QCOMPARE(shards[k]->CommitIfFits(*oneByOne), k != 7);

    const auto together = outputWith();
    std::vector<qint64> togetherReferences;
    auto run = shardsOf(*together, togetherReferences);
    std::vector<OutputShard*> taken;
    for (int k = 0; k < 7; ++k) {
      QVERIFY(run[k]->TakeNamesIfFits(*together));
      taken.push_back(run[k].get());
    }
    QVERIFY(!run[7]->TakeNamesIfFits(*together));
    OutputShard::CommitAll(taken, *together);
    taken.clear();
    for (int k = 8; k < kShards; ++k) {
      QVERIFY(run[k]->TakeNamesIfFits(*together));
      taken.push_back(run[k].get());
    }
    OutputShard::CommitAll(taken, *together);

    QCOMPARE(state(*together, togetherReferences), state(*oneByOne, oneByOneReferences));
    QCOMPARE(together->CountFiles(), 2 + 2 * kShards - 2 + 1);  // pass 7 left out, pass 3's "Square-2" in
    // A page named afterwards counts every committed shard's pages.
    QCOMPARE(addPages(*together, {"shape3", "square-2", "Square"}), addPages(*oneByOne, {"shape3", "square-2", "Square"}));
  }

  // A shard answers where an item is documented as the output will once
  // the shard is committed: each step "page:" or "anchor:" with its link,
  // recorded into the output ("out") before the shard began or into the
  // shard; a merged set records for its member.
  void shardItemLinksAnswerAsTheCommittedOutput_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("link");
    QTest::newRow("nothing recorded") << QStringList() << "";
    QTest::newRow("the output's page") << QStringList{"out page:A.html"} << "A.html";
    QTest::newRow("the shard's anchor") << QStringList{"shard anchor:A.html#a"} << "A.html#a";
    QTest::newRow("output's page over the shard's") << QStringList{"out page:A.html", "shard page:B.html"} << "A.html";
    QTest::newRow("shard's page over the output's anchor")
        << QStringList{"out anchor:A.html#a", "shard page:B.html"} << "B.html";
    QTest::newRow("output's anchor over the shard's")
        << QStringList{"out anchor:A.html#a", "shard anchor:B.html#b"} << "A.html#a";
    QTest::newRow("shard's page after its own anchor")
        << QStringList{"shard anchor:A.html#a", "shard page:B.html", "shard page:C.html"} << "B.html";
    QTest::newRow("merged set in the shard") << QStringList{"shard merged:M.html"} << "M.html";
  }
  void shardItemLinksAnswerAsTheCommittedOutput() {
    QFETCH(QStringList, steps);
    QFETCH(QString, link);
    zobSourceDocOutput output("Out", {});
    zobSourceDocOutput direct("Out", {});
    const auto member = std::make_shared<rbMethod>();
    const zobMergedSubelementSet merged("Area", "Shape", {member});
    const auto record = [&](zobSourceDocOutput& into, const QString& step) {
      const QString kind = step.section(u' ', 1).section(u':', 0, 0);
      const QString to = step.section(u':', 1);
      if (kind == "page") into.RecordItemPage(member.get(), to);
      if (kind == "anchor") into.RecordItemAnchor(member.get(), to);
      if (kind == "merged") into.RecordItemPage(&merged, to);
    };
    for (const QString& step : steps)
      if (step.startsWith("out ")) record(output, step);
    OutputShard shard(output, output.ReserveReferenceBlocks(1));
    for (const QString& step : steps) {
      record(direct, step);
      if (step.startsWith("shard ")) record(shard, step);
    }
    QCOMPARE(shard.ItemLink(member.get()), link);
    QCOMPARE(direct.ItemLink(member.get()), link);
    shard.CommitInto(output);
    QCOMPARE(output.ItemLink(member.get()), link);
  }

  // A shard that looked at a name the output gave since it began does not
  // fit, and its commit changes nothing; names it never looked at do not
  // matter. A type name the output does not know is told.
  void shardThatNoLongerFits() {
    zobSourceDocOutput output("Out", lookupOf({"Shape"}));
    output.StartRememberingNamesGiven();
    const qint64 block = output.ReserveReferenceBlocks(2);
    OutputShard first(output, block);
    OutputShard second(output, block + 1);
    addPages(first, {"Circle"});
    addPages(second, {"circle", "Square"});
    addPages(output, {"Other"});
    QVERIFY(first.FitsInto(output) && second.FitsInto(output));
    first.CommitInto(output);
    QVERIFY(!second.FitsInto(output));
    QVERIFY_THROWS_EXCEPTION(RuntimeException, second.CommitInto(output));
    QCOMPARE(output.CountFiles(), 2);

    QVERIFY(!second.AddedTypeNames());
    second.AddTypeLinkLookup("Shape", "Shape.html");
    QVERIFY(!second.AddedTypeNames());
    second.AddTypeLinkLookup("Unknown", "Unknown.html");
    QVERIFY(second.AddedTypeNames() && second.HasItemType("Unknown") && !output.HasItemType("Unknown"));
  }
};

ZOB_REGISTER_TEST(tst_SourceDocOutput)
#include "tst_SourceDocOutput.moc"
