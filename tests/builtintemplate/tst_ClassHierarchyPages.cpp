/*
 * Builds the same stored project twice, as a whole set and as one without Geometry.Shape, and
 * compares the relations that the class pages show. initTestCase makes both selections, runs both
 * builds and collects the paths of the written pages; the tests pick a build by a flag and take
 * links out of the HTML with regular expressions. Links and groups are turned into short strings,
 * so a whole relation is compared in one step and a failure prints readable text. The expressions
 * follow the template's markup closely and have to change with it.
 */
#include "model/ItemTypeCodes.h"
#include "selection/SelectionStores.h"
#include "selection/SelectionTestSupport.h"
#include "selection/zobElementSet.h"
#include "support/DocBuildFixture.h"
#include "support/PageChecker.h"
#include "support/TestRegistry.h"
#include "WrittenPages.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

// The shape library built with the built-in template set: class pages name
// their subclasses, interface pages their implementors, and a class page
// lists what it inherits from each project superclass, folded, each member
// linked to its superclass's page for it. Built whole, and once without the
// base class Shape, which then ends every chain early.
class tst_ClassHierarchyPages : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void relationsNameTheirClasses_data();
  void relationsNameTheirClasses();
  void inheritedMembersAreGroupedByClass_data();
  void inheritedMembersAreGroupedByClass();
  void inheritedMembersFollowTheOwnMembersFolded();
  void localLinksReachWrittenPages();
  void pagesAreValidHtml();
  void pagesRenderCleanlyInChromium();

 private:
  // Returns the text of a page from the partial build when part is true, and from the whole build
  // otherwise.
  QString Page(bool part, const QString& name) const;

  std::unique_ptr<QTemporaryDir> pOut;
  std::unique_ptr<DocBuildFixture> pFixture;
  // The root folders of the two builds, as BuildDocSetInto returned them; initTestCase stops if
  // either is empty.
  QString pWhole;
  QString pPart;
  // The HTML paths of both builds together, sorted. Tests pass the list on and do not change it.
  QStringList pPages;
};

namespace {

const QString kCheckerDir = QStringLiteral(ZOBRIN_HTMLCHECK_DIR);

// "name=link" per link of the text, in page order.
QStringList Links(const QString& html, const QRegularExpression& link) {
  // The expression must capture the link first and the name second, since the two are swapped here
  // to put the name in front. A link to Geometry.Ring.html with the text Ring becomes
  // "Ring=Geometry.Ring.html". Text without a match gives an empty list.
  QStringList found;
  for (auto it = link.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    found << match.captured(2) + "=" + match.captured(1);
  }
  return found;
}

}  // namespace

QString tst_ClassHierarchyPages::Page(bool part, const QString& name) const {
  // The folder is searched for by page name, so callers need not know where under the root a build
  // puts its pages.
  const QString root = part ? pPart : pWhole;
  return RawPageText(FolderHolding(root, name) + "/" + name);
}

// Templates and types come first, then the project, its two selections and their options, and last
// the builds, which depend on what was stored before. The final checks confirm that Shape's page
// exists in one build and not in the other, without which the partial rows would test nothing new.
void tst_ClassHierarchyPages::initTestCase() {
  UseBundledTemplatesAndTypes();
  pOut = NewPagesFolder();
  QVERIFY(pOut->isValid());
  pFixture = std::make_unique<DocBuildFixture>(QStringLiteral("Default Template"), QStringLiteral("Default"), false);
  zobDatabase& store = pFixture->database.db();
  const qint64 library = SelectionTestSupport::storeFixtureProject(store, "ShapeLibrary");
  const qint64 wholeSet = SelectionTestSupport::addDocSet(store, "Shapes");
  const qint64 partSet = SelectionTestSupport::addDocSet(store, "Shapes Part");
  const auto all = zobElementSet::Load(pFixture->db(), library, 0, zobElementSet::AllOfSource, false);
  QVERIFY(StoreDocSetSelection(pFixture->db(), library, wholeSet, *all));
  // Loaded a second time, so that taking Shape out leaves the selection held in all as it was.
  const auto part = zobElementSet::Load(pFixture->db(), library, 0, zobElementSet::AllOfSource, false);
  for (const ElementRef& element : part->GetElements(ElementType::Class))
    if (element->GetFullName() == "Geometry.Shape") part->RemoveElement(ElementType::Class, element->GetDBID());
  // Stored after the removal, because the stored selection is what sets this doc set apart from
  // the whole one.
  QVERIFY(StoreDocSetSelection(pFixture->db(), library, partSet, *part));
  // Both sets use the same source, folder name and title, so the pages differ through the
  // selection and not through their settings.
  pFixture->AddSource(wholeSet, library, "shapes", "Shape Library");
  pFixture->AddSource(partSet, library, "shapes", "Shape Library");
  pFixture->SetOptions(wholeSet, {});
  pFixture->SetOptions(partSet, {});
  pWhole = BuildDocSetInto(pFixture->db(), wholeSet, pOut->filePath("Whole"));
  pPart = BuildDocSetInto(pFixture->db(), partSet, pOut->filePath("Part"));
  QVERIFY(!pWhole.isEmpty());
  QVERIFY(!pPart.isEmpty());
  QVERIFY(!Page(false, "Geometry.Shape.html").isEmpty());
  QVERIFY(Page(true, "Geometry.Shape.html").isEmpty());

  QDirIterator it(pOut->path(), {"*.html"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) pPages << it.next();
  // Directory iteration promises no order; sorting gives the checks and their messages the same
  // order on each run.
  pPages.sort();
}

void tst_ClassHierarchyPages::cleanupTestCase() {
  pFixture.reset();
  ForgetBundledTemplates();
}

void tst_ClassHierarchyPages::relationsNameTheirClasses_data() {
  QTest::addColumn<bool>("part");
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("fact");
  QTest::addColumn<QStringList>("classes");  // "name=link", in page order; none: no such fact
  // Ring derives from Circle, so it is missing here on purpose: a class page names its direct
  // subclasses and not those further down.
  QTest::newRow("the base's subclasses") << false << "Geometry.Shape.html" << "Subclasses"
                                         << QStringList{"Circle=Geometry.Circle.html", "Square=Geometry.Square.html"};
  QTest::newRow("direct ones only") << false << "Geometry.Circle.html" << "Subclasses"
                                    << QStringList{"Ring=Geometry.Ring.html"};
  QTest::newRow("a leaf") << false << "Geometry.Ring.html" << "Subclasses" << QStringList{};
  QTest::newRow("the interface's implementors")
      << false << "Geometry.Drawable.html" << "Implemented by"
      << QStringList{"Circle=Geometry.Circle.html", "Square=Geometry.Square.html"};
  QTest::newRow("a class implements nothing") << false << "Geometry.Shape.html" << "Implemented by" << QStringList{};
  // Circle's own superclass is absent from this build, which must not cost Circle its list of
  // subclasses.
  QTest::newRow("the base left out") << true << "Geometry.Circle.html" << "Subclasses"
                                     << QStringList{"Ring=Geometry.Ring.html"};
}

void tst_ClassHierarchyPages::relationsNameTheirClasses() {
  QFETCH(bool, part);
  QFETCH(QString, page);
  QFETCH(QString, fact);
  QFETCH(QStringList, classes);
  const QString html = Page(part, page);
  QVERIFY2(!html.isEmpty(), qPrintable(page + " was not written"));
  // The dot does not match line breaks here, so the whole fact has to stand on one line of the
  // page. The fact's label is filled in for %1, and the lazy group stops at the first place where
  // the list closes.
  const QRegularExpression facts(
      QStringLiteral(R"re(<dl class="facts related"><div><dt>%1</dt><dd>(.*?)</dd></div></dl>)re").arg(fact));
  static const QRegularExpression link(R"re(<code><a class="type" href="([^"]*)" title="[^"]*">([^<]*)</a></code>)re");
  const QRegularExpressionMatch match = facts.match(html);
  // An empty expected list means that the fact is left out altogether, label included, and not
  // shown with nothing in it.
  QCOMPARE(match.hasMatch(), !classes.isEmpty());
  if (match.hasMatch()) QCOMPARE(Links(match.captured(1), link), classes);
}

void tst_ClassHierarchyPages::inheritedMembersAreGroupedByClass_data() {
  QTest::addColumn<bool>("part");
  QTest::addColumn<QString>("page");
  QTest::addColumn<QStringList>("groups");  // "Class=link: member=link ..." nearest first, members sorted
  // Shared by two rows: Ring inherits the same three members from Circle whether or not Shape is
  // in the set.
  const QString circle = "Circle=Geometry.Circle.html: Draw=Geometry.Circle.Draw.html "
                         "Overlaps=Geometry.Circle.Overlaps.html Radius=Geometry.Circle.Radius.html";
  // Ring's own Area hides Circle's and Shape's.
  QTest::newRow("three levels") << false << "Geometry.Ring.html"
                                << QStringList{circle,
                                               "Shape=Geometry.Shape.html: KindOf=Geometry.Shape.KindOf.html "
                                               "Name=Geometry.Shape.Name.html Restyle=Geometry.Shape.Restyle.html "
                                               "Style=Geometry.Shape.Style.html"};
  // Square has no Area of its own, so Shape's is listed here, while Ring's row above lacks it.
  // Together the two rows show that a member is hidden by a nearer one of the same name and not
  // dropped for good.
  QTest::newRow("Square keeps Shape's Area")
      << false << "Geometry.Square.html"
      << QStringList{"Shape=Geometry.Shape.html: Area=Geometry.Shape.Area.html KindOf=Geometry.Shape.KindOf.html "
                     "Name=Geometry.Shape.Name.html Restyle=Geometry.Shape.Restyle.html "
                     "Style=Geometry.Shape.Style.html"};
  QTest::newRow("the base inherits nothing") << false << "Geometry.Shape.html" << QStringList{};
  QTest::newRow("an interface inherits nothing") << false << "Geometry.Drawable.html" << QStringList{};
  // Ring's chain runs through Circle to Shape. With Shape left out, Circle's group remains and
  // nothing follows it.
  QTest::newRow("the chain ends where the set does") << true << "Geometry.Ring.html" << QStringList{circle};
  // Circle's one project superclass is the class left out, so no group remains and the section
  // must vanish with it.
  QTest::newRow("a superclass outside the set") << true << "Geometry.Circle.html" << QStringList{};
}

void tst_ClassHierarchyPages::inheritedMembersAreGroupedByClass() {
  QFETCH(bool, part);
  QFETCH(QString, page);
  QFETCH(QStringList, groups);
  const QString html = Page(part, page);
  QVERIFY2(!html.isEmpty(), qPrintable(page + " was not written"));
  // A group spans several lines, so here the dot has to match line breaks too. The lazy last
  // capture ends at the first closing section tag, which keeps one class's members out of the next
  // group.
  static const QRegularExpression group(
      R"re(<section class="inherited-from">\s*<h3>Inherited from <a href="([^"]*)" title="[^"]*"><code>([^<]*)</code></a></h3>(.*?)</section>)re",
      QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression member(R"re(<li><a href="([^"]*)"><code>([^<]*)</code></a></li>)re");
  QStringList found;
  for (auto it = group.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    QStringList members = Links(match.captured(3), member);
    // Members are sorted so that their order on the page does not matter. The groups stay in page
    // order, because nearest superclass first is part of what is tested.
    members.sort();
    found << match.captured(2) + "=" + match.captured(1) + ": " + members.join(' ');
  }
  QCOMPARE(found, groups);
  // Looks for the enclosing section by its id, so a heading left standing over no groups fails as
  // well.
  QCOMPARE(html.contains(R"(id="inherited-members")"), !groups.isEmpty());
}

// The inherited members come after every member of the class's own, in a
// section that starts folded.
void tst_ClassHierarchyPages::inheritedMembersFollowTheOwnMembersFolded() {
  const QString html = Page(false, "Geometry.Ring.html");
  const qsizetype inherited = html.indexOf(R"(<section class="content inherited" id="inherited-members")");
  QVERIFY(inherited > 0);
  // Takes the last section of own members: if that one comes before the inherited section, so do
  // the ones above it.
  QVERIFY(html.lastIndexOf(R"(<section class="members" id=")") < inherited);
  QVERIFY(html.indexOf("<details class=\"inherited-members\">\n<summary>", inherited) > inherited);
  // The open attribute is what would make the browser show the section unfolded at the start.
  QVERIFY(!html.contains("<details class=\"inherited-members\" open"));
  // Ring's own members are still its own.
  QVERIFY(html.contains(R"(<a class="member-name" href="Geometry.Ring.Area.html"><code>Area</code></a>)"));
}

void tst_ClassHierarchyPages::localLinksReachWrittenPages() {
  // Covers both builds. In the partial one, a link to Shape or to one of its members would lead to
  // a page that was not written.
  const QStringList broken = BrokenLocalLinks(pPages);
  QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
  // A marker of this form left in a page is a placeholder that the build did not replace.
  for (const QString& page : pPages) QVERIFY2(!RawPageText(page).contains("[[ZOB:"), qPrintable(page));
}

void tst_ClassHierarchyPages::pagesAreValidHtml() {
  const Checker checker = FindChecker(kCheckerDir);
  REQUIRE_CHECKER(checker);
  const RunResult result = ValidateHtml(checker, pPages);
  QVERIFY2(result.exitCode == 0, qPrintable(result.output));
}

// Ring's page is photographed with its inherited members unfolded: a copy
// beside it opens the section, as a reader's click does.
void tst_ClassHierarchyPages::pagesRenderCleanlyInChromium() {
  const Checker checker = FindChecker(kCheckerDir);
  REQUIRE_CHECKER(checker);
  const QString folder = FolderHolding(pWhole, "Geometry.Ring.html");
  // The copy lies in the same folder as the original, so its relative links still reach the same
  // files.
  const QString unfolded = folder + "/Geometry.Ring.unfolded.html";
  {
    QString html = RawPageText(folder + "/Geometry.Ring.html");
    // Checked before the replacement, which would otherwise change nothing without notice if the
    // markup differed, and the screenshot would show a folded section.
    QVERIFY(html.contains("<details class=\"inherited-members\">"));
    html.replace("<details class=\"inherited-members\">", "<details class=\"inherited-members\" open>");
    // The enclosing block closes the file, and so writes it out, before the browser opens it.
    QFile file(unfolded);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(html.toUtf8());
  }
  const QString screenshots = QStringLiteral(ZOBRIN_SCREENSHOTS_DIR "/hierarchy");
  const QStringList shots{"--screenshots", screenshots, "--shot", "ring-inherited=" + unfolded,
                          "--shot", "shape-subclasses=" + folder + "/Geometry.Shape.html",
                          "--shot", "drawable-implementors=" + folder + "/Geometry.Drawable.html"};
  // The copy is added to a new list and not to pPages, which other tests share and which must not
  // name a file about to be removed.
  const RunResult result = RenderInChromium(checker, shots, pPages + QStringList{unfolded});
  // Removed before the result is checked, because a failing QVERIFY returns at once and would
  // leave the copy among the written pages.
  QFile::remove(unfolded);
  QVERIFY2(result.exitCode == 0, qPrintable(result.output));
  // Three shots in four variants make twelve files, for example ring-inherited-narrow-dark.png.
  for (const char* shot : {"ring-inherited", "shape-subclasses", "drawable-implementors"})
    for (const char* variant : {"narrow-light", "narrow-dark", "wide-light", "wide-dark"})
      QVERIFY(QFile::exists(screenshots + QStringLiteral("/%1-%2.png").arg(shot, variant)));
}

ZOB_REGISTER_TEST(tst_ClassHierarchyPages)
#include "tst_ClassHierarchyPages.moc"
