/*
 * Builds two fixture projects into HTML once, then compares attribute labels on the written pages
 * with expected text and markup. Qt Test runs initTestCase before the other slots, and it leaves
 * the two output folders and the sorted page list in members that the tests only read. Label tests
 * fetch a page by file name through Page and usually reduce it to plain label text with Labels;
 * the escaping and link checks look at the markup itself. The last three tests hand the page list
 * to shared link, HTML and browser checks.
 */
#include "WrittenPages.h"
#include "selection/SelectionStores.h"
#include "selection/SelectionTestSupport.h"
#include "selection/zobDocSetOptions.h"
#include "selection/zobElementSet.h"
#include "support/DocBuildFixture.h"
#include "support/PageChecker.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

// The labels the built-in template shows for the attributes an author put
// on elements and members: the IDE's forms of the complete reference, and
// attributes whose names and values are markup of their own.
class tst_AttributeLabels : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  // Qt Test pairs a slot with its _data slot by name and runs it once per row, so renaming one
  // without the other breaks the pairing.
  void labelsBesideTheirNames_data();
  void labelsBesideTheirNames();
  void deprecatedItemsNameTheirReplacement_data();
  void deprecatedItemsNameTheirReplacement();
  void hostileAttributesStayText();
  void itemsWithoutAttributesHaveNoLabels();
  void localLinksReachWrittenPages();
  void pagesAreValidHtml();
  void pagesRenderCleanlyInChromium();

 private:
  // Returns an empty string when neither output folder holds the page, so a test that expects
  // something to be absent should first check that the text isn't empty.
  QString Page(const QString& page) const;

  std::unique_ptr<QTemporaryDir> pOut;
  std::unique_ptr<DocBuildFixture> pFixture;
  QString pReference;
  QString pHostile;
  // Holds the pages of both sets, filled only after both builds have finished.
  QStringList pPages;
};

namespace {

const QString kCheckerDir = QStringLiteral(ZOBRIN_HTMLCHECK_DIR);

// The labels of the page in order, their markup taken off and entities
// decoded: "unfinished", "Deprecated: use ScrollTo", "Note = …".
QStringList Labels(const QString& html) {
  // The lazy group stops at the first closing span, so a label's own markup must not contain a
  // span. The dot doesn't match a line break, so a label has to stand on one line. The open-ended
  // class part also accepts "badge attribute deprecated".
  static const QRegularExpression label(R"re(<span class="badge attribute[^"]*">(.*?)</span>)re");
  static const QRegularExpression tags(R"re(<[^>]*>)re");
  QStringList labels;
  // Tags are removed before entities are decoded, and the order matters: "&lt;b&gt;bold&lt;/b&gt;"
  // has no tags to strip and decodes to "<b>bold</b>", while real bold markup would shrink to
  // "bold" and fail the comparison.
  for (const QRegularExpressionMatch& match : label.globalMatch(html))
    labels << Decoded(match.captured(1).remove(tags));
  return labels;
}

}  // namespace

QString tst_AttributeLabels::Page(const QString& page) const {
  // The reference set is searched first, so its page wins if both sets hold one of the same name.
  for (const QString& root : {pReference, pHostile}) {
    const QString folder = FolderHolding(root, page);
    if (!folder.isEmpty()) return RawPageText(folder + "/" + page);
  }
  return QString();
}

void tst_AttributeLabels::initTestCase() {
  // Comes before the fixture and the builds, which use the built-in template set by name.
  UseBundledTemplatesAndTypes();
  pOut = NewPagesFolder();
  QVERIFY(pOut->isValid());
  pFixture = std::make_unique<DocBuildFixture>(QStringLiteral("Default Template"), QStringLiteral("Default"), false);
  zobDatabase& store = pFixture->database.db();
  const qint64 reference = SelectionTestSupport::storeFixtureProject(store, "CompleteReference");
  const qint64 hostile = SelectionTestSupport::storeFixtureProject(store, "HostileAttributes");
  QVERIFY(reference > 0);
  QVERIFY(hostile > 0);
  const qint64 referenceSet = SelectionTestSupport::addDocSet(store, "Reference");
  const qint64 hostileSet = SelectionTestSupport::addDocSet(store, "Hostile");
  // Each project goes whole into a doc set of its own. Selection, source and options are all
  // stored before the set is built.
  for (const auto& [source, set] : {std::pair{reference, referenceSet}, std::pair{hostile, hostileSet}}) {
    const auto all = zobElementSet::Load(pFixture->db(), source, 0, zobElementSet::AllOfSource, false);
    QVERIFY(StoreDocSetSelection(pFixture->db(), source, set, *all));
  }
  pFixture->AddSource(referenceSet, reference, "reference", "Complete Reference");
  pFixture->AddSource(hostileSet, hostile, "hostile", "Hostile Attributes");
  // Only the reference set turns on scopes, so its headings and labels are tested with that option
  // active.
  pFixture->SetOptions(referenceSet, {{zobDocSetOptions::kShowScope, "1"}});
  pFixture->SetOptions(hostileSet, {});
  pReference = BuildDocSetInto(pFixture->db(), referenceSet, pOut->filePath("Reference"));
  pHostile = BuildDocSetInto(pFixture->db(), hostileSet, pOut->filePath("Hostile"));
  QVERIFY(!pReference.isEmpty());
  QVERIFY(!pHostile.isEmpty());
  QDirIterator it(pOut->path(), {"*.html"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) pPages << it.next();
  // Directory iteration promises no order; sorting gives the checks the same sequence on each run.
  pPages.sort();
}

void tst_AttributeLabels::cleanupTestCase() {
  // The fixture is released before the bundled templates it was working with are forgotten.
  pFixture.reset();
  ForgetBundledTemplates();
}

void tst_AttributeLabels::labelsBesideTheirNames_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("heading");  // the page's heading with its labels
  QTest::addColumn<QStringList>("labels");  // every label of the page, in order

  // The heading carries only the class's own label, while the list covers the whole page:
  // ScrollView has "unfinished" in its heading, and the other two labels stand further down.
  QTest::newRow("class, one word") << "ScrollView.html" << "ScrollView unfinished"
                                   << QStringList{"unfinished", "Deprecated: use ScrollTo", "Hidden"};
  QTest::newRow("class, several with a quoted value")
      << "Responder.html" << "Responder Hidden Deprecated: use ScrollView Note = kept for (older) projects"
      << QStringList{"Hidden", "Deprecated: use ScrollView", "Note = kept for (older) projects"};
  QTest::newRow("module") << "Kit.html" << "Kit Hidden" << QStringList{"Hidden"};
  // The file name includes the module, but the heading is expected to show just "Drawable".
  QTest::newRow("interface, a bare quoted word") << "Kit.Drawable.html" << "Drawable needs review"
                                                 << QStringList{"needs review"};
  QTest::newRow("member page") << "ScrollView.ScrollBy.html" << "ScrollBy"
                               << QStringList{"Deprecated: use ScrollTo"};
}

void tst_AttributeLabels::labelsBesideTheirNames() {
  QFETCH(QString, page);
  static const QRegularExpression h1(R"re(<h1>(.*?)</h1>)re");
  static const QRegularExpression tags(R"re(<[^>]*>)re");
  const QString html = Page(page);
  QVERIFY2(!html.isEmpty(), qPrintable(page));
  // The first h1 loses its tags, is decoded, and has runs of white space collapsed to single
  // spaces, so line breaks or indentation between name and labels don't affect the comparison.
  QTEST(Decoded(h1.match(html).captured(1).remove(tags)).simplified(), "heading");
  QTEST(Labels(html), "labels");
}

void tst_AttributeLabels::deprecatedItemsNameTheirReplacement_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("markup");
  // A documented element is linked, a member's name is plain text.
  QTest::newRow("replacement linked")
      << "Responder.html"
      << "<span class=\"badge attribute deprecated\">Deprecated: use <a href=\"ScrollView.html\"><code>ScrollView</code></a></span>";
  QTest::newRow("replacement as text")
      << "ScrollView.html" << "<span class=\"badge attribute deprecated\">Deprecated: use <code>ScrollTo</code></span>";
}

void tst_AttributeLabels::deprecatedItemsNameTheirReplacement() {
  QFETCH(QString, page);
  QFETCH(QString, markup);
  const QString html = Page(page);
  // Compares markup rather than label text, because Labels would strip the link and make both rows
  // look alike. Attribute order and quoting must therefore match exactly.
  QVERIFY2(html.contains(markup), qPrintable(html));
}

// Names and values show as written, never as markup, wherever a label
// stands: headings, member lists and the member table.
void tst_AttributeLabels::hostileAttributesStayText() {
  const QString widget = Page("Widget.html");
  // The extra parentheses keep the commas of the braced list from being read as separate macro
  // arguments.
  QCOMPARE(Labels(widget), (QStringList{"Hidden", "Note = <script>alert(\"note\")</script> & 'x'", "<b>bold</b>",
                                        "Deprecated: use <img src=x onerror=alert(1)>",
                                        "Deprecated: use Widget", "Hidden", "Tip = a < b && c > d"}));
  const QString panel = Page("Panel.html");
  QVERIFY(panel.contains("class=\"member-table\""));
  // Each attributed property in the table and in its own list.
  QCOMPARE(Labels(panel), (QStringList{"Deprecated: use Widget", "<u>odd</u>", "Deprecated: use Widget", "<u>odd</u>"}));
  // These checks use the undecoded page, where an escaped "&lt;script&gt;" doesn't match
  // "<script>"; after decoding, correct pages would fail too.
  for (const QString& html : {widget, panel, Page("Widget.Draw.html"), Page("Panel.Slot02.html")}) {
    QVERIFY(!html.contains("<script>"));
    QVERIFY(!html.contains("<img"));
    QVERIFY(!html.contains("<b>bold"));
    QVERIFY(!html.contains("<u>"));
  }
}

void tst_AttributeLabels::itemsWithoutAttributesHaveNoLabels() {
  for (const char* page : {"TextView.html", "Painter.html", "TestRunner.html"}) {
    const QString html = Page(page);
    // An absent page would also contain no labels, so this must come before the negative check.
    QVERIFY2(!html.isEmpty(), page);
    QVERIFY2(!html.contains("class=\"attributes\""), page);
  }
}

void tst_AttributeLabels::localLinksReachWrittenPages() {
  const QStringList broken = BrokenLocalLinks(pPages);
  QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
}

void tst_AttributeLabels::pagesAreValidHtml() {
  const Checker checker = FindChecker(kCheckerDir);
  REQUIRE_CHECKER(checker);
  // One run covers the pages of both sets, and the checker's output becomes the failure message.
  const RunResult result = ValidateHtml(checker, pPages);
  QVERIFY2(result.exitCode == 0, qPrintable(result.output));
}

void tst_AttributeLabels::pagesRenderCleanlyInChromium() {
  const Checker checker = FindChecker(kCheckerDir);
  REQUIRE_CHECKER(checker);
  const QString folder = FolderHolding(pReference, "Responder.html");
  // Each "--shot" is followed by "name=path"; the names must agree with the list checked after the
  // run.
  const QStringList shots{"--screenshots", QStringLiteral(ZOBRIN_SCREENSHOTS_DIR),
                          "--shot", "attributed-class=" + folder + "/ScrollView.html",
                          "--shot", "deprecated-class=" + folder + "/Responder.html",
                          "--shot", "attributed-member-table=" + FolderHolding(pHostile, "Panel.html") + "/Panel.html"};
  const RunResult result = RenderInChromium(checker, shots, pPages);
  QVERIFY2(result.exitCode == 0, qPrintable(result.output));
  // Three shots in four variants make twelve files, such as "attributed-class-narrow-light.png".
  for (const char* shot : {"attributed-class", "deprecated-class", "attributed-member-table"})
    for (const char* variant : {"narrow-light", "narrow-dark", "wide-light", "wide-dark"})
      QVERIFY(QFile::exists(QStringLiteral(ZOBRIN_SCREENSHOTS_DIR "/%1-%2.png").arg(shot, variant)));
}

// The moc include that follows is needed because the Q_OBJECT class is declared in a source file
// rather than a header.
ZOB_REGISTER_TEST(tst_AttributeLabels)
#include "tst_AttributeLabels.moc"
