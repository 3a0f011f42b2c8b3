#include "selection/SelectionTestSupport.h"
#include "support/DocBuildFixture.h"
#include "support/PageChecker.h"
#include "support/TestRegistry.h"
#include "WrittenPages.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <functional>
#include <memory>

// The project tree the built-in template shows beside every page and the
// index grouped by the project's folders and modules, built through the real
// build thread over a fixture with nested folders, nested modules, a
// three-level hierarchy and private members (tests/fixtures/ProjectTree),
// and over a generated project of 2,000 elements in folders; the tree is
// driven in headless Chromium.
class tst_ProjectTree : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void treeFollowsTheProjectsFolders();
  void treeLinksEveryElementPage_data();
  void treeLinksEveryElementPage();
  void indexGroupsFollowTheFolders();
  void indexGroupsOfALargeProject();
  void treeInTheBrowser_data();
  void treeInTheBrowser();
  void pagesAreValidHtml();

 private:
  QString BuildProject(const QString& manifest, const QString& name);

  std::unique_ptr<QTemporaryDir> pOut;
  std::unique_ptr<DocBuildFixture> pFixture;
  QString pTree;   // the source folder of the fixture
  QString pLarge;  // and of the generated project
};

namespace {

const QString kCheckerDir = QStringLiteral(ZOBRIN_HTMLCHECK_DIR);
const QString kTreeName = QStringLiteral("Zobrin_tree.js");
const QString kIndexName = QStringLiteral("Zobrin_search_index.js");

// The object a data file of the pages hands to its global array: the file
// is one push of a JSON object.
QJsonObject ScriptData(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QJsonObject();
  const QByteArray text = file.readAll();
  const qsizetype start = text.indexOf(".push(");
  const qsizetype end = text.lastIndexOf(");");
  if (start < 0 || end < start) return QJsonObject();
  return QJsonDocument::fromJson(text.mid(start + 6, end - start - 6)).object();
}

// The tree as lines "name|kind|link|scope", indented two blanks a level.
void TreeLines(const QJsonArray& entries, const QJsonArray& kinds, int depth, QStringList& lines) {
  for (const QJsonValue& value : entries) {
    const QJsonArray entry = value.toArray();
    lines << QString(depth * 2, ' ') + entry[0].toString() + '|' + kinds[entry[1].toInt()].toString() + '|' +
                 entry[2].toString() + '|' + QString::number(entry[3].toInt());
    TreeLines(entry[4].toArray(), kinds, depth + 1, lines);
  }
}

void TreeLinks(const QJsonArray& entries, QStringList& links) {
  for (const QJsonValue& value : entries) {
    const QJsonArray entry = value.toArray();
    if (!entry[2].toString().isEmpty()) links << QUrl::fromPercentEncoding(entry[2].toString().toUtf8());
    TreeLinks(entry[4].toArray(), links);
  }
}

// The links of the elements the search index lists: every element page.
QStringList ElementPages(const QString& folder) {
  const QJsonObject index = ScriptData(folder + '/' + kIndexName);
  const QJsonArray kinds = index["kinds"].toArray();
  QStringList links;
  for (const QJsonValue& value : index["items"].toArray()) {
    const QJsonArray item = value.toArray();
    if (kinds[item[1].toInt()].toArray()[1].toInt() == 1)
      links << QUrl::fromPercentEncoding(item[3].toString().toUtf8());
  }
  return links;
}

struct Group {
  QString heading;  // "name (count) kind"
  bool open = false;
  QStringList links;
};

// The groups of an index page, in order.
QList<Group> IndexGroups(const QString& html) {
  static const QRegularExpression section(
      R"re(<section class="index-group"[^>]*>\s*<details class="group-fold"( open)?>\s*<summary><h2 id="[^"]*">(.*?)</h2></summary>(.*?)</details>)re",
      QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression link(R"re(<a class="entry-name" href="([^"]*)")re");
  static const QRegularExpression tags(R"re(<[^>]*>)re");
  QList<Group> groups;
  for (auto match = section.globalMatch(html); match.hasNext();) {
    const QRegularExpressionMatch found = match.next();
    Group group;
    group.open = !found.captured(1).isEmpty();
    group.heading = Decoded(found.captured(2).replace("</span><span", "</span> <span").remove(tags));
    for (auto href = link.globalMatch(found.captured(3)); href.hasNext();)
      group.links << QUrl::fromPercentEncoding(href.next().captured(1).toUtf8());
    groups << group;
  }
  return groups;
}

}  // namespace

QString tst_ProjectTree::BuildProject(const QString& manifest, const QString& name) {
  zobDatabase& store = pFixture->database.db();
  const qint64 source = SelectionTestSupport::storeProject(store, manifest);
  if (source < 1) return QString();
  const qint64 set = SelectionTestSupport::addDocSet(store, name);
  SelectionTestSupport::selectWholeSource(store, source, set);
  pFixture->AddSource(set, source, name, name);
  pFixture->SetOptions(set, {});
  const QString folder = BuildDocSetInto(pFixture->db(), set, pOut->filePath(name));
  return folder.isEmpty() ? QString() : FolderHolding(folder, kTreeName);
}

void tst_ProjectTree::initTestCase() {
  UseBundledTemplatesAndTypes();
  pOut = NewPagesFolder();
  QVERIFY(pOut->isValid());
  pFixture = std::make_unique<DocBuildFixture>(QStringLiteral("Default Template"), QStringLiteral("Default"), false);
  pTree = BuildProject(QStringLiteral(ZOBRIN_FIXTURES_DIR "/ProjectTree/ProjectTree.xojo_project"), "Tree");
  QVERIFY(!pTree.isEmpty());

  // 2,000 elements of 25 members, in the generator's folders and modules.
  const QString project = pOut->filePath("generated");
  QProcess generator;
  generator.start("python3", {ZOBRIN_GENPROJECT, "--elements", "2000", "--members", "25", "--out", project,
                              "--name", "Large", "--quiet"});
  QVERIFY(generator.waitForFinished(300000));
  QCOMPARE(generator.exitCode(), 0);
  pLarge = BuildProject(project + "/Large.xojo_project", "Large");
  QVERIFY(!pLarge.isEmpty());
}

void tst_ProjectTree::cleanupTestCase() {
  pFixture.reset();
  ForgetBundledTemplates();
}

// Folders hold what the navigator shows in them, modules their nested
// elements; each level is sorted by name; the folder that holds nothing
// documented ("Attic") is left out; private and protected elements say so.
void tst_ProjectTree::treeFollowsTheProjectsFolders() {
  const QJsonObject tree = ScriptData(pTree + '/' + kTreeName);
  QCOMPARE(tree["source"].toString(), QString("Tree"));
  QStringList lines;
  TreeLines(tree["tree"].toArray(), tree["kinds"].toArray(), 0, lines);
  const QStringList expected{
      "Drawing|Folder||0",
      "  Drawable|Interface|Drawable.html|0",
      "  Shapes|Folder||0",
      "    Polygon|Class|Polygon.html|0",
      "    Shape|Class|Shape.html|0",
      "    Square|Class|Square.html|0",
      "Geometry|Module|Geometry.html|0",
      "  Cache|Class|Geometry.Cache.html|1",
      "  Units|Module|Geometry.Units.html|0",
      "    Length|Class|Geometry.Units.Length.html|0",
      "Painter|Class|Painter.html|0",
  };
  QCOMPARE(lines, expected);
  // The set's overview pages head the tree, named once in its data file
  // rather than on every page.
  QStringList pages;
  for (const QJsonValue& page : tree["pages"].toArray())
    pages << page.toArray()[0].toString() + '|' + page.toArray()[1].toString();
  QCOMPARE(pages, QStringList({"Zobrin_hierarchy.html|Class hierarchy", "Zobrin_members.html|Index of members",
                               "Zobrin_coverage.html|Documentation coverage"}));
}

void tst_ProjectTree::treeLinksEveryElementPage_data() {
  QTest::addColumn<QString>("folder");
  QTest::newRow("fixture") << pTree;
  QTest::newRow("generated, 2,000 elements") << pLarge;
}

// The tree links each element page once, as the search index lists them,
// and each link reaches its file.
void tst_ProjectTree::treeLinksEveryElementPage() {
  QFETCH(QString, folder);
  const QJsonObject tree = ScriptData(folder + '/' + kTreeName);
  QStringList links;
  TreeLinks(tree["tree"].toArray(), links);
  for (const QString& link : links) QVERIFY2(QFile::exists(folder + '/' + link), qPrintable(link));
  for (const QJsonValue& page : tree["pages"].toArray())
    QVERIFY2(QFile::exists(folder + '/' + page.toArray()[0].toString()), qPrintable(page.toArray()[0].toString()));
  QStringList pages = ElementPages(folder);
  QVERIFY(pages.size() > 5);
  links.sort();
  pages.sort();
  QCOMPARE(links, pages);
}

// The index lists the project's elements under their folders and modules,
// in the tree's order, and names the project once in its header.
void tst_ProjectTree::indexGroupsFollowTheFolders() {
  const QString html = RawPageText(pTree + "/index.html");
  QStringList groups;
  for (const Group& group : IndexGroups(html))
    groups << group.heading + (group.open ? "" : " folded") + ": " + group.links.join(", ");
  const QStringList expected{
      "Project (2): Geometry.html, Painter.html",
      "Drawing (1) Folder: Drawable.html",
      "Drawing/Shapes (3) Folder: Polygon.html, Shape.html, Square.html",
      "Geometry (2) Module: Geometry.Cache.html, Geometry.Units.html",
      "Geometry.Units (1) Module: Geometry.Units.Length.html",
  };
  QCOMPARE(groups, expected);
  const QString header = html.section("<header class=\"site-header\">", 1).section("</header>", 0, 0);
  QCOMPARE(header.count(">Tree<"), 1);
  const QStringList broken = BrokenLocalLinks({pTree + "/index.html"});
  QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
}

// Every element is in one group; a group of more than twelve is folded,
// the others are open.
void tst_ProjectTree::indexGroupsOfALargeProject() {
  const QList<Group> groups = IndexGroups(RawPageText(pLarge + "/index.html"));
  QVERIFY(groups.size() > 10);
  QStringList listed;
  int folded = 0;
  for (const Group& group : groups) {
    listed += group.links;
    QCOMPARE(group.open, group.links.size() <= 12);
    folded += group.open ? 0 : 1;
  }
  QVERIFY(folded > 0);
  QStringList pages = ElementPages(pLarge);
  listed.sort();
  pages.sort();
  QCOMPARE(listed, pages);
}

void tst_ProjectTree::treeInTheBrowser_data() {
  QTest::addColumn<QString>("folder");
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("owner");
  QTest::addColumn<QString>("shot");
  QTest::newRow("a class three levels down") << pTree << "Square.html" << "-" << "tree-class";
  QTest::newRow("a member: its element open") << pTree << "Square.Side.html" << "Square.html" << "";
  QTest::newRow("a private class in a module") << pTree << "Geometry.Cache.html" << "-" << "tree-private";
  // The generated project's last element of its deepest branch: far down a
  // tree of 2,000 elements.
  const QJsonObject tree = ScriptData(pLarge + '/' + kTreeName);
  QString deepest;
  int deepestDepth = -1;
  std::function<void(const QJsonArray&, int)> walk = [&](const QJsonArray& entries, int depth) {
    for (const QJsonValue& value : entries) {
      const QJsonArray entry = value.toArray();
      if (!entry[2].toString().isEmpty() && depth >= deepestDepth) {
        deepest = QUrl::fromPercentEncoding(entry[2].toString().toUtf8());
        deepestDepth = depth;
      }
      walk(entry[4].toArray(), depth + 1);
    }
  };
  walk(tree["tree"].toArray(), 0);
  QTest::newRow("deep in a generated project") << pLarge << deepest << "-" << "";
}

// The tree marks where the page is, open down to it and scrolled to it,
// narrow (behind the menu button) and wide; the keys move along it; without
// script the page has no tree and keeps its breadcrumbs.
void tst_ProjectTree::treeInTheBrowser() {
  QFETCH(QString, folder);
  QFETCH(QString, page);
  QFETCH(QString, owner);
  QFETCH(QString, shot);
  const Checker checker = FindChecker(kCheckerDir);
  REQUIRE_CHECKER(checker);
  QVERIFY2(QFile::exists(folder + '/' + page), qPrintable(page));
  QStringList arguments{checker.folder + "/drive-tree.js", "check", folder + '/' + page, page, owner};
  const QString shots = QStringLiteral(ZOBRIN_SCREENSHOTS_DIR "/tree");
  if (!shot.isEmpty()) arguments << "--screenshots" << shots << "--shot" << shot;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("CHROMIUM_PATH", checker.browser);
  const RunResult run = RunTool(checker.node, arguments, 300000, environment);
  QVERIFY2(run.exitCode == 0, qPrintable(run.output));
  if (!shot.isEmpty())
    for (const char* variant : {"narrow-light", "narrow-dark", "wide-light", "wide-dark"})
      QVERIFY(QFile::exists(shots + '/' + shot + '-' + variant + ".png"));
}

// Every page of the fixture and the generated project's index pass the Nu
// Html Checker and load without a script error; shots of the index.
void tst_ProjectTree::pagesAreValidHtml() {
  const Checker checker = FindChecker(kCheckerDir);
  REQUIRE_CHECKER(checker);
  QStringList pages = PagesUnder(pTree);
  pages << pLarge + "/index.html";
  const RunResult valid = ValidateHtml(checker, pages);
  QVERIFY2(valid.exitCode == 0, qPrintable(valid.output));
  const QStringList broken = BrokenLocalLinks(PagesUnder(pTree));
  QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
  const QString shots = QStringLiteral(ZOBRIN_SCREENSHOTS_DIR "/tree");
  const RunResult rendered =
      RenderInChromium(checker, {"--screenshots", shots, "--shot", "tree-index=" + pTree + "/index.html"},
                       {pTree + "/index.html", pTree + "/Square.html", pLarge + "/index.html"});
  QVERIFY2(rendered.exitCode == 0, qPrintable(rendered.output));
}

ZOB_REGISTER_TEST(tst_ProjectTree)
#include "tst_ProjectTree.moc"
