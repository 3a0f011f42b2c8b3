#include "model/ItemTypeCodes.h"
#include "model/rbSubElement.h"
#include "selection/FilterKeys.h"
#include "selection/SelectionTestSupport.h"
#include "selection/zobElementSet.h"
#include "selection/zobFilter.h"
#include "support/DocBuildFixture.h"
#include "support/PageChecker.h"
#include "support/SyntheticProject.h"
#include "support/TestRegistry.h"
#include "templates/MemberIndex.h"
#include "WrittenPages.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>
#include <memory>

// The overview pages of the built-in template set (class hierarchy, index
// of members, documentation coverage), written by the real build over a
// library with folders, nested modules, a three-level hierarchy, classes of
// a built-in superclass, private and hidden members, and over a generated
// project of 2,000 elements of 25 members, whose index is split by letter.
class tst_OverviewPages : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void hierarchyNestsEveryClassUnderItsSuperclass();
  void interfacesListTheirImplementors();
  void indexListsEveryDocumentedItemOnce();
  void coverageCountsAsTheDocumentedFilter();
  void indexPageLinksTheOverviews();
  void largeIndexIsSplitByLetter();
  void overviewsLinkEveryPageOfTheSet_data();
  void overviewsLinkEveryPageOfTheSet();
  void pagesAreValidHtml();
  void pagesRenderCleanlyInChromium();

 private:
  QString Library(const QString& page) const { return RawPageText(pLibrary + "/" + page); }

  std::unique_ptr<QTemporaryDir> pOut;
  std::unique_ptr<DocBuildFixture> pFixture;
  qint64 pLibrarySource = 0;
  QString pLibrary;  // the library's source folder
  QString pUnlinked;  // the same, the language reference not linked
  QString pLarge;    // the generated project's source folder
};

namespace {

const QString kCheckerDir = QStringLiteral(ZOBRIN_HTMLCHECK_DIR);

// The class tree of the hierarchy page as "depth name" lines, in page order.
QStringList TreeOutline(const QString& html, const QString& sectionId) {
  const qsizetype start = html.indexOf("<h2 id=\"" + sectionId + "\">");
  if (start < 0) return {};
  const qsizetype end = html.indexOf("</section>", start);
  static const QRegularExpression token(R"re(<ul[^>]*>|</ul>|<code>([^<]*)</code>)re");
  QStringList lines;
  int depth = -1;
  for (auto it = token.globalMatch(html.mid(start, end - start)); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    if (match.captured(0).startsWith("<ul"))
      ++depth;
    else if (match.captured(0) == "</ul>")
      --depth;
    else
      lines << QString::number(depth) + " " + Decoded(match.captured(1));
  }
  return lines;
}

// Every relative page an element or member page of the folder is, by name.
QSet<QString> ItemPages(const QString& folder) {
  QSet<QString> pages;
  for (const QString& name : QDir(folder).entryList({"*.html"}, QDir::Files))
    if (name != "index.html" && !name.startsWith("Zobrin_")) pages.insert(name);
  return pages;
}

// The pages the text links to, without their anchors, decoded.
QSet<QString> LinkedPages(const QString& html) {
  static const QRegularExpression href(R"re(href="([^"#]*)(#[^"]*)?")re");
  QSet<QString> pages;
  for (auto it = href.globalMatch(html); it.hasNext();)
    pages.insert(QUrl::fromPercentEncoding(it.next().captured(1).toUtf8()));
  return pages;
}

// A filter taking the members of every public or global key the value
// chooses, event and menu handlers left out.
std::unique_ptr<zobFilter> PublicMembers(qint64 value) {
  auto filter = std::make_unique<zobFilter>(1, QStringLiteral("public"));
  for (const QString& key : FilterKeys::CompleteFilterKeys())
    if ((key.endsWith("Pub") || key.endsWith("Glob")) && !key.contains("EventHand") && !key.contains("MenHand"))
      filter->AddComponent(key, value);
  return filter;
}

}  // namespace

void tst_OverviewPages::initTestCase() {
  UseBundledTemplatesAndTypes();
  pOut = NewPagesFolder();
  QVERIFY(pOut->isValid());
  pFixture = std::make_unique<DocBuildFixture>(QStringLiteral("Default Template"), QStringLiteral("Default"), false);
  zobDatabase& store = pFixture->database.db();
  // The whole source as a set of its own, built into a folder of the set's
  // name; the source's folder there, or "" when the build failed.
  const auto buildWhole = [&](qint64 source, const QString& name, const DocBuildFixture::Options& options) {
    const qint64 set = SelectionTestSupport::addDocSet(store, name);
    SelectionTestSupport::selectWholeSource(store, source, set);
    pFixture->AddSource(set, source, "pages", name);
    pFixture->SetOptions(set, options);
    return FolderHolding(BuildDocSetInto(pFixture->db(), set, pOut->filePath(name)), "index.html");
  };
  pLibrarySource = SelectionTestSupport::storeFixtureProject(store, "OverviewLibrary");
  QVERIFY(pLibrarySource > 0);
  pLibrary = buildWhole(pLibrarySource, "Overview Library", {});
  QVERIFY(!pLibrary.isEmpty());
  pUnlinked = buildWhole(pLibrarySource, "Unlinked", {{zobDocSetOptions::kNoLanguageReferenceLinks, "1"}});
  QVERIFY(!pUnlinked.isEmpty());

  QTemporaryDir project;
  QVERIFY(project.isValid());
  const SyntheticProject synthetic(2000, 25);
  synthetic.Write(project.path(), 0);
  pLarge = buildWhole(SelectionTestSupport::storeProject(store, project.filePath(SyntheticProject::ManifestName())),
                      "Large", {});
  QVERIFY(!pLarge.isEmpty());
}

void tst_OverviewPages::cleanupTestCase() {
  pFixture.reset();
  ForgetBundledTemplates();
}

// Shape, Circle and Ring are three levels; Worker and Poller derive from the
// built-in Thread, which heads them without a page of its own; Canvas and
// the other classes without a superclass are roots.
void tst_OverviewPages::hierarchyNestsEveryClassUnderItsSuperclass() {
  const QString html = Library("Zobrin_hierarchy.html");
  QCOMPARE(TreeOutline(html, "classes-h"),
           QStringList({"0 Canvas", "0 Geometry.Palette", "0 Geometry.Shape", "1 Geometry.Circle", "2 Geometry.Ring",
                        "1 Geometry.Square", "0 Geometry.Units.Length", "0 Thread", "1 Poller", "1 Worker"}));
  // The project's classes link to their pages; the built-in root to the
  // language reference, unless the set leaves the reference unlinked.
  QVERIFY(html.contains(R"(<a href="Geometry.Ring.html"><code>Geometry.Ring</code></a>)"));
  QVERIFY(html.contains("<li><a href=\"https:/" "/docs.xojo.com/Thread\"><code>Thread</code></a> "
                        "<span class=\"tree-kind\">not in this project</span>"));
  const QString unlinked = RawPageText(pUnlinked + "/Zobrin_hierarchy.html");
  QVERIFY(unlinked.contains(R"(<li><code>Thread</code> <span class="tree-kind">not in this project</span>)"));
  QCOMPARE(TreeOutline(unlinked, "classes-h"), TreeOutline(html, "classes-h"));
}

void tst_OverviewPages::interfacesListTheirImplementors() {
  const QString html = Library("Zobrin_hierarchy.html");
  QCOMPARE(TreeOutline(html, "interfaces-h"),
           QStringList({"0 Geometry.Drawable", "1 Geometry.Circle", "1 Geometry.Square"}));
  QVERIFY(html.contains(R"(<a href="Geometry.Drawable.html"><code>Geometry.Drawable</code></a>)"));
}

// Palette's two Add overloads are documented on one page: one entry. Every
// entry names its kind in words and its owner, and links to where it is
// documented.
void tst_OverviewPages::indexListsEveryDocumentedItemOnce() {
  const QString html = Library("Zobrin_members.html");
  static const QRegularExpression entry(
      R"re(<li><a href="([^"]*)"><code>([^<]*)</code></a> <span class="kind">([^<]*)</span>(?: <span class="owner">in (?:<a href="[^"]*">)?([^<]*))?)re");
  QStringList entries;
  for (auto it = entry.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    entries << match.captured(2) + "|" + match.captured(3) + "|" + match.captured(4) + "|" + match.captured(1);
  }
  QCOMPARE(entries.filter(QRegularExpression("^Add\\|")).size(), 1);
  QVERIFY2(entries.contains("Ring|Class|Geometry|Geometry.Ring.html"), qPrintable(entries.join('\n')));
  QVERIFY2(entries.contains("Start|Method|Worker|Worker.Start.html"), qPrintable(entries.join('\n')));
  QVERIFY2(entries.contains("Kind|Enumeration|Geometry.Shape|Geometry.Shape.Kind.html"), qPrintable(entries.join('\n')));
  QVERIFY2(entries.contains("FromDescription|Shared method|Geometry.Palette|Geometry.Palette.FromDescription.html"),
           qPrintable(entries.join('\n')));
  // A to Z, case ignored, each letter a group of its own.
  QStringList names;
  for (const QString& line : entries) names << line.section('|', 0, 0).toLower();
  QStringList sorted = names;
  std::stable_sort(sorted.begin(), sorted.end());
  QCOMPARE(names, sorted);
  QVERIFY(html.contains(R"(<section class="letter-group" id="letter-R")"));
  QVERIFY(html.contains(R"(<li><a href="#letter-R">R</a></li>)"));
}

// Per element and in total, the page's figures are those of the filters'
// "Documented" over the public and global members, hidden ones left out.
void tst_OverviewPages::coverageCountsAsTheDocumentedFilter() {
  const auto set = zobElementSet::Load(pFixture->db(), pLibrarySource, 0, zobElementSet::AllOfSource, false);
  const auto documented = PublicMembers(zobFilter::kDocumented);
  const auto all = PublicMembers(zobFilter::kAll);
  const QString html = Decoded(Library("Zobrin_coverage.html"));
  qint64 documentedTotal = 0;
  qint64 total = 0;
  int rows = 0;
  for (const ElementRef& element : set->GetAllElements()) {
    qint64 elementDocumented = 0;
    qint64 elementTotal = 0;
    for (const rbSubElementRef& member : element->GetAllSubElements()) {
      if (member->GetAttributeText().contains("Hidden")) continue;
      elementTotal += all->MatchesSubElement(member.get(), element->GetTypeID());
      elementDocumented += documented->MatchesSubElement(member.get(), element->GetTypeID());
    }
    documentedTotal += elementDocumented;
    total += elementTotal;
    if (elementTotal == 0) continue;
    ++rows;
    const QString row = QStringLiteral("<code>%1</code></a> <span class=\"kind\">")
                            .arg(element->GetFullName());
    const qsizetype at = html.indexOf(row);
    QVERIFY2(at > 0, qPrintable(element->GetFullName()));
    const QString figures = QStringLiteral("<td class=\"coverage-count\">%1 of %2 (").arg(elementDocumented).arg(elementTotal);
    QVERIFY2(html.indexOf(figures, at) == html.indexOf("<td class=\"coverage-count\">", at),
             qPrintable(element->GetFullName() + ": " + figures));
  }
  QCOMPARE(html.count("<tr><th scope=\"row\">") + html.count("<tr class=\"complete\"><th scope=\"row\">"), rows);
  const qint64 percent = qRound(100.0 * double(documentedTotal) / double(total));
  QVERIFY2(html.contains(QStringLiteral("<p class=\"lead\">%1 of %2 public members documented (%3 %)</p>")
                             .arg(documentedTotal).arg(total).arg(percent)),
           qPrintable(html));
  // What is private or hidden is not counted, and so not listed as missing.
  QVERIFY(!html.contains("<code>Recalculate</code>"));
  QVERIFY(!html.contains("<code>Cache</code>"));
  QVERIFY(!html.contains("<code>Poke</code>"));
  QVERIFY(!html.contains("<code>Tick</code>"));
  QVERIFY(html.contains(R"(<a href="Worker.Cancel.html" title="Method"><code>Cancel</code></a>)"));
}

void tst_OverviewPages::indexPageLinksTheOverviews() {
  const QString html = Library("index.html");
  for (const char* page : {"Zobrin_hierarchy.html", "Zobrin_members.html", "Zobrin_coverage.html"})
    QVERIFY2(html.contains(QStringLiteral("<li><a href=\"%1\">").arg(page)), page);
}

// 2,000 elements of 25 members: one page per letter, each linked from the
// letter bar of every page of the index, the current one marked.
void tst_OverviewPages::largeIndexIsSplitByLetter() {
  const QString first = RawPageText(pLarge + "/Zobrin_members.html");
  static const QRegularExpression letterLink(R"re(<li><a href="(Zobrin_members_[^"]*\.html)"[^>]*>)re");
  QStringList letterPages;
  for (auto it = letterLink.globalMatch(first); it.hasNext();) letterPages << it.next().captured(1);
  QVERIFY(letterPages.size() > 3);
  QVERIFY(!first.contains("<ul class=\"member-index\">"));
  qint64 entries = 0;
  for (const QString& page : letterPages) {
    const QString html = RawPageText(pLarge + "/" + page);
    QVERIFY2(!html.isEmpty(), qPrintable(page));
    const QString letter = page.mid(15).chopped(5);
    QVERIFY2(html.contains(QStringLiteral("<a href=\"%1\" aria-current=\"page\">").arg(page)), qPrintable(page));
    QCOMPARE(html.count("<section class=\"letter-group\""), 1);
    entries += html.count("<li><a href=") - letterPages.size() - 3;  // less the letter bar and the overview links
    Q_UNUSED(letter);
  }
  QVERIFY(entries > MemberIndex::kEntriesOnOnePage);
}

void tst_OverviewPages::overviewsLinkEveryPageOfTheSet_data() {
  QTest::addColumn<bool>("large");
  QTest::newRow("the library") << false;
  QTest::newRow("2,000 elements") << true;
}

// Every element and member page the build wrote is linked from the index
// of members, every class and interface page from the hierarchy, and no
// link of an overview page is broken.
void tst_OverviewPages::overviewsLinkEveryPageOfTheSet() {
  QFETCH(bool, large);
  const QString folder = large ? pLarge : pLibrary;
  QStringList overviewPages = QDir(folder).entryList({"Zobrin_*.html"}, QDir::Files);
  for (QString& page : overviewPages) page = folder + "/" + page;
  QSet<QString> fromIndex;
  for (const QString& page : overviewPages)
    if (QFileInfo(page).fileName().startsWith("Zobrin_members")) fromIndex += LinkedPages(RawPageText(page));
  const QSet<QString> missing = ItemPages(folder) - fromIndex;
  QVERIFY2(missing.isEmpty(), qPrintable(QStringList(missing.begin(), missing.end()).join(' ')));

  const auto set = zobElementSet::Load(pFixture->db(), large ? 0 : pLibrarySource, 0, zobElementSet::AllOfSource, false);
  const QSet<QString> fromHierarchy = LinkedPages(RawPageText(folder + "/Zobrin_hierarchy.html"));
  if (!large)
    for (const ElementRef& element : set->GetAllElements())
      if (element->GetTypeID() == ElementType::Class || element->GetTypeID() == ElementType::Interface)
        QVERIFY2(fromHierarchy.contains(element->GetFullName() + ".html"), qPrintable(element->GetFullName()));

  const QStringList broken = BrokenLocalLinks(overviewPages);
  QVERIFY2(broken.isEmpty(), qPrintable(broken.mid(0, 20).join('\n')));
  for (const QString& page : overviewPages) QVERIFY2(!RawPageText(page).contains("[[ZOB:"), qPrintable(page));
}

void tst_OverviewPages::pagesAreValidHtml() {
  const Checker checker = FindChecker(kCheckerDir);
  REQUIRE_CHECKER(checker);
  QStringList pages;
  for (const QString& folder : {pLibrary, pLarge})
    for (const QString& name : QDir(folder).entryList({"Zobrin_*.html", "index.html"}, QDir::Files))
      pages << folder + "/" + name;
  const RunResult result = ValidateHtml(checker, pages);
  QVERIFY2(result.exitCode == 0, qPrintable(result.output));
}

void tst_OverviewPages::pagesRenderCleanlyInChromium() {
  const Checker checker = FindChecker(kCheckerDir);
  REQUIRE_CHECKER(checker);
  const QString screenshots = QStringLiteral(ZOBRIN_SCREENSHOTS_DIR "/overview");
  const QStringList shots{"--screenshots", screenshots,
                          "--shot", "hierarchy=" + pLibrary + "/Zobrin_hierarchy.html",
                          "--shot", "members=" + pLibrary + "/Zobrin_members.html",
                          "--shot", "members-letter=" + pLarge + "/Zobrin_members_M.html",
                          "--shot", "coverage=" + pLibrary + "/Zobrin_coverage.html"};
  QStringList pages;
  for (const QString& name : QDir(pLibrary).entryList({"Zobrin_*.html"}, QDir::Files)) pages << pLibrary + "/" + name;
  const RunResult result = RenderInChromium(checker, shots, pages);
  QVERIFY2(result.exitCode == 0, qPrintable(result.output));
  for (const char* shot : {"hierarchy", "members", "members-letter", "coverage"})
    for (const char* variant : {"narrow-light", "narrow-dark", "wide-light", "wide-dark"})
      QVERIFY2(QFile::exists(screenshots + QStringLiteral("/%1-%2.png").arg(shot, variant)), shot);
}

ZOB_REGISTER_TEST(tst_OverviewPages)
#include "tst_OverviewPages.moc"
