#include "WrittenPages.h"
#include "selection/SelectionStores.h"
#include "selection/SelectionTestSupport.h"
#include "selection/zobDocSetOptions.h"
#include "selection/zobElementSet.h"
#include "support/DocBuildFixture.h"
#include "support/PageChecker.h"
#include "support/TestRegistry.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// Builds a project whose notes and comments are hostile Markdown (script and
// style elements, event handlers, javascript: and data: links, frames, forms,
// unclosed and misnested tags, "a<b" in prose) beside a table and a footnote
// that must survive, with the built-in template, once with Markdown on and
// once with it off. On: the cleaned pages run no script, pass the checker,
// keep the table, the footnote and the author's text. Off: the texts show as
// written, as they always have.
class tst_HostileMarkdown : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void convertedPagesHoldNoHostileMarkup();
  void convertedPagesKeepTheAuthorsText_data();
  void convertedPagesKeepTheAuthorsText();
  void tableAndFootnoteSurvive();
  void summariesAreConverted_data();
  void summariesAreConverted();
  void plainPagesShowTheTextsAsWritten_data();
  void plainPagesShowTheTextsAsWritten();
  void pagesAreValidHtml();
  void noScriptRunsInTheBrowser();

 private:
  QString Page(const QString& root, const QString& page) const { return FolderHolding(root, "Gadget.html") + "/" + page; }

  std::unique_ptr<QTemporaryDir> pOut;
  std::unique_ptr<DocBuildFixture> pFixture;
  QString pPlain;
  QString pMarked;
  QStringList pPlainPages;
  QStringList pMarkedPages;
};

namespace {

const QString kCheckerDir = QStringLiteral(ZOBRIN_HTMLCHECK_DIR);

}  // namespace

void tst_HostileMarkdown::initTestCase() {
  UseBundledTemplatesAndTypes();
  pOut = NewPagesFolder();
  QVERIFY(pOut->isValid());
  pFixture = std::make_unique<DocBuildFixture>(QStringLiteral("Default Template"), QStringLiteral("Default"), false);
  const PlainAndMarked built = BuildPlainAndMarked(*pFixture, "HostileMarkdown", "hostile", "Hostile Markdown", *pOut);
  pPlain = built.plain;
  pMarked = built.marked;
  QVERIFY(!pPlain.isEmpty());
  QVERIFY(!pMarked.isEmpty());
  pPlainPages = PagesUnder(pPlain);
  pMarkedPages = PagesUnder(pMarked);
  QVERIFY(pMarkedPages.size() >= 5);
  QCOMPARE(pMarkedPages.size(), pPlainPages.size());
}

void tst_HostileMarkdown::cleanupTestCase() {
  pFixture.reset();
  ForgetBundledTemplates();
}

// What the notes and comments tried never reaches a page as markup.
void tst_HostileMarkdown::convertedPagesHoldNoHostileMarkup() {
  static const QRegularExpression eventHandler(QStringLiteral("<[^>]*\\son[a-z]+\\s*="),
                                               QRegularExpression::CaseInsensitiveOption);
  for (const QString& page : pMarkedPages) {
    const QString html = RawPageText(page);
    for (const char* raw : {"alert(", "javascript:", "data:", "<iframe", "<style", "<form", "<input name=\"q\"", "<button>Send",
                            "<embed", "<object", "<svg", "<marquee", "position:fixed", "display: none"})
      QVERIFY2(!html.contains(QString::fromLatin1(raw), Qt::CaseInsensitive), qPrintable(page + " holds " + raw));
    QVERIFY2(!html.contains(eventHandler), qPrintable(page + " holds an event handler"));
  }
}

// The text of what was cleaned away is still there (but for scripts and
// styles), and prose with "<" in it reads as written.
void tst_HostileMarkdown::convertedPagesKeepTheAuthorsText_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("html");
  QTest::newRow("prose") << "Gadget.html" << "<p>Compare a&lt;b in prose; the rest of the page stays as it is.</p>";
  QTest::newRow("frame's text") << "Gadget.html" << "frame text";
  QTest::newRow("allowed tag, handlers gone") << "Gadget.html" << "<b>bold text</b>";
  QTest::newRow("picture of no address") << "Gadget.html" << "a pixel";
  QTest::newRow("links of no address") << "Gadget.html" << "Links: <a>run</a> and <a>data</a> and "
                                                           "<a href=\"https://example.org/\">home</a>.";
  QTest::newRow("unclosed, misnested") << "Gadget.html" << "<div><em>unclosed <b>misnested</b></em> tags";
  QTest::newRow("form's text") << "Gadget.html" << "Send";
  QTest::newRow("comment") << "Gadget.Run.html" << "Runs <em>count</em> times while a&lt;b holds.";
  QTest::newRow("comment's link") << "Gadget.Run.html" << "<a>a link</a>, <code>code</code> and <i>italic</i>";
  QTest::newRow("object's text") << "Gadget.Size.html" << "object text";
  QTest::newRow("module") << "Helpers.html" << "Fixed banner";
  QTest::newRow("unclosed table") << "Helpers.html" << "<td>cell";
}

void tst_HostileMarkdown::convertedPagesKeepTheAuthorsText() {
  QFETCH(QString, page);
  QFETCH(QString, html);
  const QString path = Page(pMarked, page);
  QVERIFY2(QFile::exists(path), qPrintable(path + " was not written"));
  QVERIFY2(RawPageText(path).contains(html), qPrintable(path + " lacks: " + html));
}

void tst_HostileMarkdown::tableAndFootnoteSurvive() {
  const QString html = RawPageText(Page(pMarked, "Gadget.html"));
  QVERIFY(html.contains("<thead>\n<tr>\n\t<th>Name</th>\n\t<th>Kind</th>\n</tr>\n</thead>"));
  QVERIFY(html.contains("<tr>\n\t<td>Label</td>\n\t<td>String</td>\n</tr>"));
  // The heading and the footnote take the prefix of their text, so the
  // note's "Classes" is not the template's, and the links follow.
  static const QRegularExpression heading(QStringLiteral("<h1 id=\"(md[0-9a-f]{8}-)classes\">Classes</h1>"));
  const QRegularExpressionMatch match = heading.match(html);
  QVERIFY2(match.hasMatch(), qPrintable(html));
  const QString prefix = match.captured(1);
  QVERIFY(html.contains("<a href=\"#" + prefix + "fn:keep\" id=\"" + prefix + "fnref:keep\" class=\"footnote\">1</a>"));
  QVERIFY(html.contains("<li id=\"" + prefix + "fn:keep\"><p>The footnote survives.<a href=\"#" + prefix +
                        "fnref:keep\" class=\"reversefootnote\">"));
  QVERIFY(!html.contains("id=\"fn:"));
}

// Summaries in the lists show the converted text as phrase content; with
// Markdown off, as written.
void tst_HostileMarkdown::summariesAreConverted_data() {
  QTest::addColumn<bool>("markdown");
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("html");
  QTest::newRow("comments, on") << true << "Gadget.html"
                                << "<p class=\"summary\">Runs <em>count</em> times while a&lt;b holds. <a>a link</a>, "
                                   "<code>code</code> and <i>italic</i></p>";
  QTest::newRow("property, on") << true << "Gadget.html" << "<p class=\"summary\">The <em>label</em> shown;</p>";
  QTest::newRow("comments, off") << false << "Gadget.html" << "<p class=\"summary\">Runs _count_ times while a&lt;b";
  QTest::newRow("module's note, on") << true << "index.html" << "Helpers for <em>gadgets</em>. Fixed banner moving";
  QTest::newRow("module's note, off") << false << "index.html" << "Helpers for *gadgets*.";
}

void tst_HostileMarkdown::summariesAreConverted() {
  QFETCH(bool, markdown);
  QFETCH(QString, page);
  QFETCH(QString, html);
  const QString path = Page(markdown ? pMarked : pPlain, page);
  QVERIFY2(RawPageText(path).contains(html), qPrintable(path + " lacks: " + html));
}

void tst_HostileMarkdown::plainPagesShowTheTextsAsWritten_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("text");
  QTest::newRow("heading") << "Gadget.html" << "# Classes";
  QTest::newRow("script") << "Gadget.html" << "<script>alert(\"script element\")</script>";
  QTest::newRow("handlers") << "Gadget.html" << "<b onclick=\"alert('onclick')\" onmouseover=\"alert('hover')\">bold text</b>";
  QTest::newRow("link") << "Gadget.html" << "[run](javascript:alert('link'))";
  QTest::newRow("footnote") << "Gadget.html" << "[^keep]: The footnote survives.";
  QTest::newRow("comment") << "Gadget.Run.html" << "Runs _count_ times while a<b holds. <script>alert(\"comment\")</script>";
}

void tst_HostileMarkdown::plainPagesShowTheTextsAsWritten() {
  QFETCH(QString, page);
  QFETCH(QString, text);
  const QString path = Page(pPlain, page);
  QVERIFY2(DecodedPageText(path).contains(text), qPrintable(path + " lacks: " + text));
  QVERIFY(!RawPageText(path).contains("<script>alert("));
}

void tst_HostileMarkdown::pagesAreValidHtml() {
  const Checker checker = FindChecker(kCheckerDir);
  REQUIRE_CHECKER(checker);
  const RunResult result = ValidateHtml(checker, pMarkedPages + pPlainPages);
  QVERIFY2(result.exitCode == 0, qPrintable(result.output));
}

// No dialog, script error or stray request in either build, as the page
// checker's browser sees them; shots of the converted class page.
void tst_HostileMarkdown::noScriptRunsInTheBrowser() {
  const Checker checker = FindChecker(kCheckerDir);
  REQUIRE_CHECKER(checker);
  const QStringList shots{"--screenshots", QStringLiteral(ZOBRIN_SCREENSHOTS_DIR), "--shot",
                          "hostile-markdown-class=" + Page(pMarked, "Gadget.html")};
  const RunResult marked = RenderInChromium(checker, shots, pMarkedPages);
  QVERIFY2(marked.exitCode == 0, qPrintable(marked.output));
  const RunResult plain = RenderInChromium(checker, {}, pPlainPages);
  QVERIFY2(plain.exitCode == 0, qPrintable(plain.output));
}

ZOB_REGISTER_TEST(tst_HostileMarkdown)
#include "tst_HostileMarkdown.moc"
