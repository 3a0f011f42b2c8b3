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

// The built-in template's pages of declarations the compiler tells apart
// although their names and parameter types are one: TestRunner's Function and
// Sub Operator_Lookup (and its Assigns setter), Painter's SetColors beside
// its "paramarray" twin. Each is documented on the page of its name, as
// overloads are, with a declaration line that tells it from its twin; the
// same external method declared for two targets is documented once.
class tst_OverloadTwinPages : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void eachTwinHasItsArticle_data() { twins_data(); }
  void eachTwinHasItsArticle();
  void elementPageListsEveryTwin_data() { twins_data(); }
  void elementPageListsEveryTwin();
  void pagesAreValidHtml();

 private:
  void twins_data();
  QString Page(const QString& page) const;

  std::unique_ptr<QTemporaryDir> pOut;
  std::unique_ptr<DocBuildFixture> pFixture;
  QString pRoot;
  QStringList pPages;
};

namespace {

const QString kCheckerDir = QStringLiteral(ZOBRIN_HTMLCHECK_DIR);

// The declaration lines of a member page, in order, with their anchors:
// "anchor|line", the markup taken off.
QStringList Declarations(const QString& html) {
  static const QRegularExpression article(
      R"re(<article class="overload" id="([^"]*)">\s*<h2 class="signature"><code>(.*?)</code>)re",
      QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression tags(R"re(<[^>]*>)re");
  QStringList lines;
  for (auto it = article.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    QString line = match.captured(2);
    lines << match.captured(1) + u'|' + Decoded(line.remove(tags));
  }
  return lines;
}

}  // namespace

QString tst_OverloadTwinPages::Page(const QString& page) const {
  return RawPageText(FolderHolding(pRoot, page) + "/" + page);
}

void tst_OverloadTwinPages::initTestCase() {
  UseBundledTemplatesAndTypes();
  pOut = NewPagesFolder();
  QVERIFY(pOut->isValid());
  pFixture = std::make_unique<DocBuildFixture>(QStringLiteral("Default Template"), QStringLiteral("Default"), false);
  zobDatabase& store = pFixture->database.db();
  const qint64 source = SelectionTestSupport::storeFixtureProject(store, "CompleteReference");
  const qint64 set = SelectionTestSupport::addDocSet(store, "Reference");
  const auto all = zobElementSet::Load(pFixture->db(), source, 0, zobElementSet::AllOfSource, false);
  QVERIFY(StoreDocSetSelection(pFixture->db(), source, set, *all));
  pFixture->AddSource(set, source, "reference", "Complete Reference");
  pFixture->SetOptions(set, {});
  pRoot = BuildDocSetInto(pFixture->db(), set, pOut->filePath("Reference"));
  QVERIFY(!pRoot.isEmpty());
  QDirIterator it(pOut->path(), {"*.html"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) pPages << it.next();
  pPages.sort();
}

void tst_OverloadTwinPages::cleanupTestCase() {
  pFixture.reset();
  ForgetBundledTemplates();
}

void tst_OverloadTwinPages::twins_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<QStringList>("declarations");
  QTest::newRow("Operator_Lookup") << "TestRunner.Operator_Lookup.html"
                                   << QStringList{"Operator_Lookup(name As String) As Variant",
                                                  "Operator_Lookup(name As String)",
                                                  "Operator_Lookup(name As String, Assigns value As Variant)"};
  QTest::newRow("SetColors") << "Painter.SetColors.html"
                             << QStringList{"SetColors(ColorArray() As Color)",
                                            "SetColors(paramarray ColorArray() As Color)"};
  QTest::newRow("getpid, once") << "Painter.getpid.html" << QStringList{"getpid() As Integer"};
}

// One article per declaration, each under an anchor of its own, in file
// order; the declaration lines differ where the declarations do.
void tst_OverloadTwinPages::eachTwinHasItsArticle() {
  QFETCH(QString, page);
  QFETCH(QStringList, declarations);
  const QString html = Page(page);
  QVERIFY2(!html.isEmpty(), qPrintable(page));
  const QStringList found = Declarations(html);
  QStringList lines;
  QSet<QString> anchors;
  for (const QString& entry : found) {
    anchors.insert(entry.section(u'|', 0, 0));
    lines << entry.section(u'|', 1);
  }
  QCOMPARE(lines, declarations);
  QCOMPARE(anchors.size(), declarations.size());
}

// The element's page lists every twin's declaration line under the link to
// the page of their name, as it lists overloads.
void tst_OverloadTwinPages::elementPageListsEveryTwin() {
  QFETCH(QString, page);
  QFETCH(QStringList, declarations);
  const QString memberPage = page.section(u'.', 0, -2);
  const QString elementPage = page.section(u'.', 0, 0) + ".html";
  const QString html = Page(elementPage);
  QVERIFY2(!html.isEmpty(), qPrintable(elementPage));
  const QRegularExpression entry(
      R"re(<a class="member-name" href=")re" + QRegularExpression::escape(memberPage) +
          R"re(\.html"><code>[^<]*</code></a>\s*<ul class="signatures">(.*?)</ul>)re",
      QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch match = entry.match(html);
  QVERIFY2(match.hasMatch(), qPrintable("no entry linking to " + page));
  static const QRegularExpression line(R"re(<li><code>(.*?)</code>)re");
  static const QRegularExpression tags(R"re(<[^>]*>)re");
  QStringList lines;
  for (auto it = line.globalMatch(match.captured(1)); it.hasNext();) {
    QString text = it.next().captured(1);
    lines << Decoded(text.remove(tags));
  }
  QCOMPARE(lines, declarations);
  const QStringList broken = BrokenLocalLinks(pPages);
  QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
}

void tst_OverloadTwinPages::pagesAreValidHtml() {
  const Checker checker = FindChecker(kCheckerDir);
  REQUIRE_CHECKER(checker);
  QStringList pages;
  for (const QString& page : pPages)
    if (page.contains("Operator_Lookup") || page.contains("SetColors") || page.endsWith("/TestRunner.html") ||
        page.endsWith("/Painter.html"))
      pages << page;
  QVERIFY(pages.size() >= 4);
  const RunResult result = ValidateHtml(checker, pages);
  QVERIFY2(result.exitCode == 0, qPrintable(result.output));
}

ZOB_REGISTER_TEST(tst_OverloadTwinPages)
#include "tst_OverloadTwinPages.moc"
