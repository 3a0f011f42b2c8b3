// The pages of a set loaded, rendered and filled on several threads are the
// pages of the same set loaded, rendered and filled on one, file for file and
// byte for byte, also where passes meet: page names that only differ in case or in
// characters a file name cannot hold, nested modules, inherited members and
// twin members. A kill while the passes render on their threads stops the
// build like any kill, and leaves no page made ahead and never filled.
#include "docbuild/DocBuildTestSupport.h"
#include "platform/BundleResources.h"
#include "platform/KillableThread.h"
#include "platform/ThreadBudget.h"
#include "selection/SelectionTestSupport.h"
#include "support/DocBuildFixture.h"
#include "support/SyntheticProject.h"
#include "support/TestRegistry.h"

#include <QCryptographicHash>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

using namespace DocBuildTestSupport;

class ParallelRenderingTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    UseBuiltInTemplates();
  }
  void cleanupTestCase() {
    ThreadBudget::SetThreadsForTesting(0);
    BundleResources::resetResourcesFolder();
    UseTestTemplates();
  }

  void severalThreadsWriteTheSamePages_data();
  void severalThreadsWriteTheSamePages();
  void largeSourceOverviewsMatchOneThread_data();
  void largeSourceOverviewsMatchOneThread();
  void killWhilePassesRenderStopsTheBuild();
  void killLateInTheBuildStopsIt();
  void markdownAskedForOnAThreadRendersOnOne();
  void anchorRecordedAfterATypesPageReachesEveryLink();
};

namespace {

// Every file under the folder with the digest of its bytes.
QStringList Digests(const QString& folder) {
  QStringList digests;
  for (const QString& file : FilesUnder(folder)) {
    QFile bytes(QDir(folder).filePath(file));
    if (!bytes.open(QIODevice::ReadOnly)) return {};
    digests.append(file + ' ' + QCryptographicHash::hash(bytes.readAll(), QCryptographicHash::Sha256).toHex());
  }
  return digests;
}

// A set taking the whole of each fixture project, one source each, built
// with the built-in template unless another set is named.
struct WholeProjects {
  explicit WholeProjects(const QStringList& projects, const QString& templateSet = QStringLiteral("Default Template"),
                         const QString& style = QStringLiteral("Default"), bool custom = false)
      : fixture(templateSet, style, custom) {
    zobDatabase& store = fixture.database.db();
    docSet = SelectionTestSupport::addDocSet(store, "Parallel");
    for (const QString& project : projects) {
      // A fixture's name, or the manifest of a project written for the test.
      const qint64 source = project.endsWith(QStringLiteral(".xojo_project"))
                                ? SelectionTestSupport::storeProject(store, project)
                                : SelectionTestSupport::storeFixtureProject(store, project);
      SelectionTestSupport::selectWholeSource(store, source, docSet);
      fixture.AddSource(docSet, source, project, project);
    }
    fixture.SetOptions(docSet, {});
  }

  // The digests of the pages loaded, rendered and filled on that many
  // threads; none when the build failed or left an empty page.
  QStringList Build(int threads) {
    ThreadBudget::SetThreadsForTesting(threads);
    QTemporaryDir out;
    Run run(fixture.db(), docSet, out.path());
    ThreadBudget::SetThreadsForTesting(0);
    if (!run.finished || !run.thread.FinishedSuccessfully() || !EmptyPagesUnder(out.path()).isEmpty()) return {};
    return Digests(out.path());
  }

  // Builds into the folder with the passes on that many threads; whether
  // the build succeeded.
  bool BuildInto(const QString& folder, int threads) {
    ThreadBudget::SetThreadsForTesting(threads);
    Run run(fixture.db(), docSet, folder);
    ThreadBudget::SetThreadsForTesting(0);
    return run.finished && run.thread.FinishedSuccessfully();
  }

  // The yield points of a whole build, counted by a kill that never comes:
  // the threads of the passes pass the build's.
  qint64 YieldPoints() {
    constexpr qint64 kFar = 1000000000;
    QTemporaryDir counting;
    KillAtYieldPointForTesting(kFar);
    { Run counted(fixture.db(), docSet, counting.path()); }
    return kFar - YieldPointsBeforeKillForTesting();
  }

  // Builds into the folder with a kill at the n-th yield point; whether the
  // build ended, by the kill, without success.
  bool KilledAt(qint64 n, const QString& folder) {
    KillAtYieldPointForTesting(n);
    Run killed(fixture.db(), docSet, folder);
    KillAtYieldPointForTesting(0);
    return killed.finished && killed.thread.WasKilled() && !killed.thread.FinishedSuccessfully();
  }

  DocBuildFixture fixture;
  qint64 docSet = 0;
};

// Every part takes that many threads until the guard goes, and no kill is
// set then.
[[nodiscard]] auto OnThreadsUntilReset(int threads) {
  ThreadBudget::SetThreadsForTesting(threads);
  return qScopeGuard([] {
    KillAtYieldPointForTesting(0);
    ThreadBudget::SetThreadsForTesting(0);
  });
}

// Makes the folder a custom template set of these files, and the custom
// sets those under `sets`, until the guard goes back to the built-in ones.
[[nodiscard]] auto UseCustomTemplateSet(const QTemporaryDir& sets, const QString& name,
                                        const QList<std::pair<QString, QString>>& files) {
  const QString folder = sets.filePath(name);
  QDir().mkpath(folder);
  for (const auto& [file, text] : files) {
    QFile out(QDir(folder).filePath(file));
    if (out.open(QIODevice::WriteOnly)) out.write(text.toUtf8());
  }
  zobTemplates::ResetForTesting();
  zobTemplates::RebuildCustomTemplates(FileLocation(sets.path()));
  return qScopeGuard([] {
    zobTemplates::ResetForTesting();
    zobTemplates::Initialize(FileLocation());
  });
}

}  // namespace

void ParallelRenderingTest::severalThreadsWriteTheSamePages_data() {
  QTest::addColumn<QStringList>("projects");
  QTest::addColumn<int>("threads");
  // Names that fold to one file name, and a module nested in a module.
  QTest::newRow("awkward names") << QStringList{"AwkwardNames"} << 4;
  // Subclasses, implementors, inherited members, a type named without its
  // module, an enumeration used by its own class.
  QTest::newRow("shape library") << QStringList{"ShapeLibrary", "NestedModules"} << 3;
  // Types found through superclasses and Global elements of modules: each
  // pass asks its own thread's services for them.
  QTest::newRow("scope links") << QStringList{"ScopeLinks", "ShapeLibrary"} << 8;
  // More threads than elements.
  QTest::newRow("twins and headers") << QStringList{"TwinMembers", "AttributedHeaders"} << 16;
  QTest::newRow("documented") << QStringList{"DocumentedProject", "DescribedProject", "HostileTexts"} << 2;
}

void ParallelRenderingTest::severalThreadsWriteTheSamePages() {
  QFETCH(QStringList, projects);
  QFETCH(int, threads);
  WholeProjects set(projects);
  const QStringList one = set.Build(1);
  QVERIFY(one.size() > projects.size() * 3);
  QCOMPARE(set.Build(threads), one);
}

void ParallelRenderingTest::largeSourceOverviewsMatchOneThread_data() {
  QTest::addColumn<int>("threads");
  QTest::newRow("two") << 2;
  QTest::newRow("five") << 5;
  QTest::newRow("sixteen") << 16;
}

// A source large enough for an index of one page per letter: its overview
// pages render as passes of their own, and its index of members and search
// index are worked out in runs of elements, joined in element order (the
// index's kinds and owners numbered as first met). Every file is that of a
// build on one thread.
void ParallelRenderingTest::largeSourceOverviewsMatchOneThread() {
  QFETCH(int, threads);
  QTemporaryDir project;
  QVERIFY(project.isValid());
  SyntheticProject(120, 25).Write(project.path(), 0);
  WholeProjects set({project.filePath(SyntheticProject::ManifestName())});
  const QStringList one = set.Build(1);
  const auto has = [&one](const char* file) {
    return std::any_of(one.begin(), one.end(), [file](const QString& digest) { return digest.contains(file); });
  };
  QVERIFY(has("/Zobrin_members_C.html "));  // the index split by letter
  QVERIFY(has("/Zobrin_coverage.html "));
  QVERIFY(has("/Zobrin_search_index.js "));
  QCOMPARE(set.Build(threads), one);
}

void ParallelRenderingTest::killWhilePassesRenderStopsTheBuild() {
  WholeProjects set({"ShapeLibrary", "AwkwardNames"});
  // The passes render, and the set's member rows are read, on four
  // threads each.
  const auto reset = OnThreadsUntilReset(4);
  const qint64 total = set.YieldPoints();
  QVERIFY(total > 100);
  // The first half of the run: the passes render there. A thread that
  // builds a grammar for the first time passes a few more yield points, so
  // the count of a run varies a little with the threads the passes met.
  int withFolders = 0;  // kills that came once the folders were made
  for (qint64 n = 1; n < total / 2; n += qMax<qint64>(1, total / 40)) {
    QTemporaryDir folder;
    QVERIFY2(set.KilledAt(n, folder.path()), qPrintable(QString::number(n)));
    // Files were made for the pages as they rendered; none stays empty.
    QCOMPARE(EmptyPagesUnder(folder.path()), QStringList());
    if (!EntriesOf(folder.path()).isEmpty()) ++withFolders;
  }
  QVERIFY(withFolders > 0);
}

// The second half of the yield points of a large source's build, on four
// threads: the overview pages and the search index are worked out there
// (their threads wait for the build's, which alone passes yield points),
// then the pages are written. Every kill stops the build, and no page
// made ahead stays empty.
void ParallelRenderingTest::killLateInTheBuildStopsIt() {
  QTemporaryDir project;
  QVERIFY(project.isValid());
  SyntheticProject(120, 25).Write(project.path(), 0);
  WholeProjects set({project.filePath(SyntheticProject::ManifestName())});
  const auto reset = OnThreadsUntilReset(4);
  const qint64 total = set.YieldPoints();
  QVERIFY(total > 100);
  for (qint64 n = total / 2; n < total - total / 40; n += qMax<qint64>(1, total / 30)) {
    QTemporaryDir folder;
    QVERIFY2(set.KilledAt(n, folder.path()), qPrintable(QString::number(n)));
    QCOMPARE(EmptyPagesUnder(folder.path()), QStringList());
  }
}

// A template that converts every class note, with the set's Markdown
// option off: the conversion belongs to the build's thread, so the set is
// rendered there, and its pages are those of a build on one thread.
void ParallelRenderingTest::markdownAskedForOnAThreadRendersOnOne() {
  QTemporaryDir sets;
  const QString index = QStringLiteral(
      "<!--ZOB-Template-File-Format-Version-1-->\n<html><body><ul>\n"
      "<!--ZOB:LOOP:CLASSES--><!--ZOB:NEWFILE:Class--><!--ZOB:ITEM_DATA:NAME--><!--ZOB:END_NEWFILE:Class-->"
      "<li><a href=\"<!--ZOB:ITEM_DATA:LINK-->\"><!--ZOB:ITEM_DATA:NAME--></a></li>\n<!--ZOB:ENDLOOP:CLASSES-->"
      "</ul></body></html>\n");
  const QString page = QStringLiteral(
      "<!--ZOB-Template-File-Format-Version-1-->\n<html><body><h1><!--ZOB:ITEM_DATA:NAME--></h1>\n"
      "<div><!--ZOB:ITEM_DATA:MMD_NOTE--></div></body></html>\n");
  const auto builtIn = UseCustomTemplateSet(
      sets, "AlwaysMarkdown",
      {{"index.html", index}, {"Class.html", page}, {"plain.css", QStringLiteral("body { margin: 0; }\n")}});

  WholeProjects set({"ShapeLibrary"}, "AlwaysMarkdown", "plain", true);
  const QStringList one = set.Build(1);
  QVERIFY(one.size() > 3);
  QCOMPARE(set.Build(4), one);
  // The notes were converted: the pages hold Markdown's paragraphs.
  QTemporaryDir out;
  QVERIFY(set.BuildInto(out.path(), 4));
  bool converted = false;
  for (const QString& file : FilesUnder(out.path()))
    converted = converted || (file.endsWith(".html") && !file.endsWith("index.html") &&
                              Read(out.filePath(file)).contains("<p>"));
  QVERIFY(converted);
}

// A type's anchor, recorded by a loop after the one that gave the type its
// page, joins the type's link in every page: a page committed once the
// type's page is recorded, with the link to that page alone, waits for it.
void ParallelRenderingTest::anchorRecordedAfterATypesPageReachesEveryLink() {
  QTemporaryDir sets;
  // Each class gets its page, then a second page that links to the type
  // its methods answer, then an anchor in the main page.
  const QString index = QStringLiteral(
      "<!--ZOB-Template-File-Format-Version-1-->\n<html><body>\n"
      "<!--ZOB:LOOP:CLASSES--><!--ZOB:NEWFILE:Class--><!--ZOB:ITEM_DATA:NAME--><!--ZOB:END_NEWFILE:Class-->"
      "<!--ZOB:ENDLOOP:CLASSES-->\n"
      "<!--ZOB:LOOP:CLASSES--><!--ZOB:NEWFILE:Uses--><!--ZOB:ITEM_DATA:NAME--><!--ZOB:END_NEWFILE:Uses-->"
      "<!--ZOB:ENDLOOP:CLASSES-->\n"
      "<!--ZOB:LOOP:CLASSES--><p><!--ZOB:ANCHOR_DESTINATION--><!--ZOB:ITEM_DATA:NAME--></p>\n"
      "<!--ZOB:ENDLOOP:CLASSES--></body></html>\n");
  const QString page = QStringLiteral(
      "<!--ZOB-Template-File-Format-Version-1-->\n<html><body><h1><!--ZOB:ITEM_DATA:NAME--></h1></body></html>\n");
  const QString uses = QStringLiteral(
      "<!--ZOB-Template-File-Format-Version-1-->\n<html><body><!--ZOB:LOOP:METHODS-->"
      "<!--ZOB:IF:TYPE--><a href=\"<!--ZOB:ITEM_DATA:TYPE_LINK-->\">answer</a><!--ZOB:ENDIF:TYPE-->"
      "<!--ZOB:ENDLOOP:METHODS--></body></html>\n");
  const auto builtIn = UseCustomTemplateSet(sets, "LateAnchors",
                                            {{"index.html", index},
                                             {"Class.html", page},
                                             {"Uses.html", uses},
                                             {"plain.css", QStringLiteral("body { margin: 0; }\n")}});

  WholeProjects set({"ShapeLibrary"}, "LateAnchors", "plain", true);
  const QStringList one = set.Build(1);
  QVERIFY(one.size() > 3);
  QCOMPARE(set.Build(4), one);
  QTemporaryDir out;
  QVERIFY(set.BuildInto(out.path(), 4));
  // Canvas.Biggest answers a Geometry.Circle.
  const QString canvas = Read(out.filePath("ShapeLibrary/Canvas-2.html"));
  QVERIFY2(canvas.contains(QRegularExpression("href=\"Geometry\\.Circle\\.html#[^\"]+\">answer")),
           qPrintable(canvas));
}

ZOB_REGISTER_TEST(ParallelRenderingTest)

#include "tst_ParallelRendering.moc"
