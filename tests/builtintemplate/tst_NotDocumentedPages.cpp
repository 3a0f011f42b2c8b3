#include "selection/SelectionStores.h"
#include "selection/SelectionTestSupport.h"
#include "selection/zobElementSet.h"
#include "support/DocBuildFixture.h"
#include "support/PageChecker.h"
#include "support/TestRegistry.h"
#include "WrittenPages.h"

#include <QtTest>
#include <memory>

// The fixture project that keeps items in the binary and XML item formats
// and lists a missing file, built with the built-in template set: its index
// ends with the list of what the reference does not document, and the class
// that inherits from the binary item says so beside the superclass's name.
// A stored entry with markup in its texts shows them as text.
class tst_NotDocumentedPages : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void indexEndsWithTheList();
  void superclassNote_data();
  void superclassNote();
  void noListWithoutItems();
  void pagesAreValidHtml();
  void pagesRenderCleanlyInChromium();

 private:
  QString Page(const QString& name) const { return RawPageText(pFolder + "/" + name); }

  std::unique_ptr<QTemporaryDir> pOut;
  std::unique_ptr<DocBuildFixture> pFixture;
  QString pFolder;      // the pages of the complete reference
  QString pShapesRoot;  // a set of sources that document everything
  QStringList pPages;
};

namespace {

const QString kCheckerDir = QStringLiteral(ZOBRIN_HTMLCHECK_DIR);

// The rows of the index's list, "name|kind|why", as the page shows them.
QStringList ListedRows(const QString& index) {
  const qsizetype start = index.indexOf("<section class=\"not-documented\"");
  const qsizetype end = index.indexOf("</section>", start);
  if (start < 0 || end < 0) return {};
  static const QRegularExpression row(
      R"re(<tr><td><code>([^<]*)</code></td><td>([^<]*)</td><td class="reason">([^<]*)</td></tr>)re");
  QStringList rows;
  for (auto it = row.globalMatch(index.mid(start, end - start)); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    rows << Decoded(match.captured(1) + "|" + match.captured(2) + "|" + match.captured(3));
  }
  return rows;
}

}  // namespace

void tst_NotDocumentedPages::initTestCase() {
  UseBundledTemplatesAndTypes();
  pOut = NewPagesFolder();
  QVERIFY(pOut->isValid());
  pFixture = std::make_unique<DocBuildFixture>(QStringLiteral("Default Template"), QStringLiteral("Default"), false);
  zobDatabase& store = pFixture->database.db();
  const qint64 source = SelectionTestSupport::storeFixtureProject(store, "CompleteReference");
  // An entry as a damaged or hand-edited file could hold it.
  QVERIFY(store.ExecuteAll({"INSERT INTO sourceInfoModuleDocs (sourceID, type, name, contents) VALUES (" +
                            QString::number(source) + ", 100, 'Odd<b>&\"one''', 'Class<i>;<script>x</script> & y')"}));
  const qint64 set = SelectionTestSupport::addDocSet(store, "Complete");
  const auto all = zobElementSet::Load(pFixture->db(), source, 0, zobElementSet::AllOfSource, false);
  QVERIFY(StoreDocSetSelection(pFixture->db(), source, set, *all));
  pFixture->AddSource(set, source, "complete", "Complete Reference");
  pFixture->SetOptions(set, {});
  const QString root = BuildDocSetInto(pFixture->db(), set, pOut->filePath("Complete"));
  QVERIFY(!root.isEmpty());
  pFolder = FolderHolding(root, "Painter.html");
  QVERIFY(!pFolder.isEmpty());
  pFixture->SetOptions(pFixture->manualID, {});
  pShapesRoot = BuildDocSetInto(pFixture->db(), pFixture->manualID, pOut->filePath("Manual"));
  QVERIFY(!pShapesRoot.isEmpty());
  pPages = {pFolder + "/index.html", pFolder + "/Painter.html", pFolder + "/TestRunner.html"};
}

void tst_NotDocumentedPages::cleanupTestCase() {
  pFixture.reset();
  ForgetBundledTemplates();
}

// In manifest order, after the stored pages; a table of name, the
// manifest's kind and why, with every text encoded; the contents list
// links to it.
void tst_NotDocumentedPages::indexEndsWithTheList() {
  const QString index = Page("index.html");
  QCOMPARE(ListedRows(index), QStringList({"LegacyCanvas|Class|binary item format", "Archive|Class|XML item format",
                                           "Ghost|Class|file missing", "Odd<b>&\"one'|Class<i>|<script>x</script> & y"}));
  QVERIFY(!index.contains("<b>&") && !index.contains("<script>x"));
  QVERIFY(index.contains("<li><a href=\"#not-documented\">Not documented</a></li>"));
  QVERIFY(index.indexOf("id=\"not-documented\"") > index.lastIndexOf("class=\"kind-group\""));
}

void tst_NotDocumentedPages::superclassNote_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("note");  // empty: none
  QTest::newRow("a binary superclass")
      << "Painter.html"
      << "<span class=\"type\">LegacyCanvas</span></code> <span class=\"not-documented-note\">(not documented: binary "
         "item format)</span></dd>";
  QTest::newRow("no superclass") << "TestRunner.html" << "";
}

void tst_NotDocumentedPages::superclassNote() {
  QFETCH(QString, page);
  QFETCH(QString, note);
  const QString html = Page(page);
  QVERIFY(!html.isEmpty());
  if (note.isEmpty())
    QVERIFY(!html.contains("not-documented-note"));
  else
    QVERIFY2(html.contains(note), qPrintable(html.left(4000)));
}

// Sources that document everything show neither the list nor its entry in
// the contents, and no superclass note.
void tst_NotDocumentedPages::noListWithoutItems() {
  QDirIterator it(pShapesRoot, {"*.html"}, QDir::Files, QDirIterator::Subdirectories);
  int pages = 0;
  for (; it.hasNext(); ++pages) {
    const QString html = RawPageText(it.next());
    QVERIFY2(!html.contains("not-documented") && !html.contains("Not documented"), qPrintable(it.filePath()));
  }
  QVERIFY(pages > 3);
}

void tst_NotDocumentedPages::pagesAreValidHtml() {
  const Checker checker = FindChecker(kCheckerDir);
  REQUIRE_CHECKER(checker);
  const RunResult result = ValidateHtml(checker, pPages);
  QVERIFY2(result.exitCode == 0, qPrintable(result.output));
}

void tst_NotDocumentedPages::pagesRenderCleanlyInChromium() {
  const Checker checker = FindChecker(kCheckerDir);
  REQUIRE_CHECKER(checker);
  const QStringList shots{"--screenshots", QStringLiteral(ZOBRIN_SCREENSHOTS_DIR), "--shot",
                          "not-documented-index=" + pFolder + "/index.html", "--shot",
                          "superclass-not-documented=" + pFolder + "/Painter.html"};
  const RunResult result = RenderInChromium(checker, shots, pPages);
  QVERIFY2(result.exitCode == 0, qPrintable(result.output));
  for (const char* shot : {"not-documented-index", "superclass-not-documented"})
    for (const char* variant : {"narrow-light", "narrow-dark", "wide-light", "wide-dark"})
      QVERIFY(QFile::exists(QStringLiteral(ZOBRIN_SCREENSHOTS_DIR "/%1-%2.png").arg(shot, variant)));
}

ZOB_REGISTER_TEST(tst_NotDocumentedPages)
#include "tst_NotDocumentedPages.moc"
