// Pages of members whose names a file system cannot take as they are
// (tests/fixtures/LongNames): two methods with names of 300 characters that
// differ only after their 280th, one of them overloaded, a structure with a
// name of 300 characters that a parameter takes as its type, and a property
// whose name holds a NUL. Built through the real build thread with the
// built-in template set, which gives every member a page and links members,
// types and breadcrumbs.
#include "support/DocBuildFixture.h"
#include "support/PageChecker.h"
#include "support/TestRegistry.h"
#include "WrittenPages.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <memory>

namespace {

// The start both long method names share, as the fixture spells it.
QString SharedStart() {
  return QStringLiteral("ReconcileEveryPostedEntryOfTheLedgerAgainstTheBankStatementForTheClosingPeriod")
      .repeated(5)
      .left(280);
}

// The pages of the long names: the first 178 bytes of the base name, "~"
// and the start of the SHA-1 of the whole base name.
QString MethodPage(const QString& hash) { return "Ledger." + SharedStart().left(171) + '~' + hash + ".html"; }
QString StructurePage() {
  return "Ledger." + QStringLiteral("PostedEntryAwaitingReconciliation").repeated(10).left(171) + "~c06e0ffe.html";
}

// The files the page's links and resources open, relative to its folder,
// without their anchors; links that leave the folder are left out.
QStringList FilesLinkedFrom(const QString& page) {
  static const QRegularExpression reference(R"re((?:href|src)="([^"]*)")re");
  QStringList files;
  for (auto match = reference.globalMatch(DecodedPageText(page)); match.hasNext();) {
    const QString file = match.next().captured(1).section('#', 0, 0);
    if (!file.isEmpty() && !file.contains("://")) files << QUrl::fromPercentEncoding(file.toUtf8());
  }
  return files;
}

}  // namespace

class tst_LongItemNames : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();

  void theSourceIsWrittenWhole();
  void pagesHaveNamesTheFileSystemTakes();
  void linksLeadToThePages_data();
  void linksLeadToThePages();
  void everyLinkOpensAPageAndEveryPageIsLinked();
  void theSearchIndexLeadsToThePages();
  void anotherBuildGivesTheSameNames();
  void pagesAreValidHtml();

 private:
  // The set built into the folder: the names of the pages of its source,
  // sorted; none when the build failed.
  QStringList BuildInto(const QString& folder);
  QString Page(const QString& name) const { return pSource + '/' + name; }

  std::unique_ptr<QTemporaryDir> pOut;
  std::unique_ptr<DocBuildFixture> pFixture;
  qint64 pDocSet = 0;
  QString pSource;     // the source's folder
  QStringList pPages;  // file names in it
};

QStringList tst_LongItemNames::BuildInto(const QString& folder) {
  const QString built = BuildDocSetInto(pFixture->db(), pDocSet, folder);
  if (built.isEmpty()) return {};
  QStringList pages = QDir(built + "/ledger").entryList({"*.html"}, QDir::Files);
  pages.sort();
  return pages;
}

void tst_LongItemNames::initTestCase() {
  UseBundledTemplatesAndTypes();
  pOut = NewPagesFolder();
  QVERIFY(pOut->isValid());
  pFixture = std::make_unique<DocBuildFixture>(QStringLiteral("Default Template"), QStringLiteral("Default"), false);
  zobDatabase& store = pFixture->database.db();
  const qint64 source = SelectionTestSupport::storeFixtureProject(store, "LongNames");
  pDocSet = SelectionTestSupport::addDocSet(store, "Ledger");
  SelectionTestSupport::selectWholeSource(store, source, pDocSet);
  pFixture->AddSource(pDocSet, source, "ledger", "Ledger");
  pFixture->SetOptions(pDocSet, {});
  pSource = pOut->filePath("first/ledger");
  pPages = BuildInto(pOut->filePath("first"));
  QVERIFY(!pPages.isEmpty());
}

void tst_LongItemNames::cleanupTestCase() {
  pFixture.reset();
  ForgetBundledTemplates();
}

// A page for each member: the ordinary names as they are, each long name
// cut with a suffix of its own (the two methods keep the same part), the
// NUL as "_". The built-in template documents both overloads on one page.
void tst_LongItemNames::theSourceIsWrittenWhole() {
  QCOMPARE(pPages, QStringList({"Ledger.Post.html", StructurePage(), MethodPage("d41c0044"), MethodPage("dc642133"),
                                "Ledger.Total_Cents.html", "Ledger.html", "Zobrin_coverage.html",
                                "Zobrin_hierarchy.html", "Zobrin_members.html", "index.html"}));
  for (const QString& page : pPages)
    QVERIFY2(QFileInfo(Page(page)).size() > 0 && RawPageText(Page(page)).endsWith("</html>\n"), qPrintable(page));
  QVERIFY(DecodedPageText(Page("Ledger.Total_Cents.html")).contains("Integer"));
}

void tst_LongItemNames::pagesHaveNamesTheFileSystemTakes() {
  for (const QString& file : QDir(pSource).entryList(QDir::Files)) {
    const QByteArray name = file.toUtf8();
    QVERIFY2(name.size() <= 200, name.constData());
    QVERIFY2(!name.contains('\0'), name.constData());
  }
}

// Links to the long names' pages and links on them: the element's member
// table, type links and breadcrumbs.
void tst_LongItemNames::linksLeadToThePages_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("target");
  QTest::newRow("member table to a long name") << "Ledger.html" << MethodPage("d41c0044");
  QTest::newRow("member table to the overloads") << "Ledger.html" << MethodPage("dc642133");
  QTest::newRow("member table to the structure") << "Ledger.html" << StructurePage();
  QTest::newRow("member table to the NUL name") << "Ledger.html" << "Ledger.Total_Cents.html";
  QTest::newRow("parameter type to the structure") << "Ledger.Post.html" << StructurePage();
  QTest::newRow("return type on a long name's page") << MethodPage("d41c0044") << "Ledger.html";
  QTest::newRow("breadcrumb on the structure's page") << StructurePage() << "Ledger.html";
  QTest::newRow("breadcrumb on the NUL name's page") << "Ledger.Total_Cents.html" << "Ledger.html";
}

void tst_LongItemNames::linksLeadToThePages() {
  QFETCH(QString, page);
  QFETCH(QString, target);
  const QStringList linked = FilesLinkedFrom(Page(page));
  QVERIFY2(linked.contains(target), qPrintable(page + " has no link to " + target + " among " + linked.join(' ')));
}

// No link or resource of a page names a file or an anchor that is not
// there, and no page is left without a link to it.
void tst_LongItemNames::everyLinkOpensAPageAndEveryPageIsLinked() {
  QStringList pages;
  QSet<QString> linked;
  for (const QString& page : pPages) {
    pages << Page(page);
    for (const QString& file : FilesLinkedFrom(Page(page))) linked << QFileInfo(file).fileName();
  }
  const QStringList broken = BrokenLocalLinks(pages);
  QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
  for (const QString& page : pPages) QVERIFY2(linked.contains(page), qPrintable(page + " has no link to it"));
}

// The search index links each item to its page as the pages do.
void tst_LongItemNames::theSearchIndexLeadsToThePages() {
  // The link, then the summary and the marks when the item has them.
  static const QRegularExpression item(QStringLiteral(R"re(,"([^"]*\.html)"(?:,"(?:[^"\\]|\\.)*")?(?:,\d+)?\])re"));
  QStringList reached;
  for (auto it = item.globalMatch(RawPageText(Page("Zobrin_search_index.js"))); it.hasNext();) {
    const QString file = QUrl::fromPercentEncoding(it.next().captured(1).toUtf8());
    QVERIFY2(QFileInfo(Page(file)).isFile(), qPrintable("the search index links to " + file));
    reached << file;
  }
  reached.sort();
  // Every page but those about the whole source: the main page and the
  // overview pages.
  QStringList pages = pPages.filter(QRegularExpression("^(?!index\\.html$|Zobrin_)"));
  QCOMPARE(reached, pages);
}

// Links from other sets and bookmarks rely on a page keeping its name.
void tst_LongItemNames::anotherBuildGivesTheSameNames() { QCOMPARE(BuildInto(pOut->filePath("again")), pPages); }

void tst_LongItemNames::pagesAreValidHtml() {
  const Checker checker = FindChecker(QStringLiteral(ZOBRIN_HTMLCHECK_DIR));
  REQUIRE_CHECKER(checker);
  QStringList pages;
  for (const QString& page : pPages) pages << Page(page);
  const RunResult valid = ValidateHtml(checker, pages);
  QVERIFY2(valid.exitCode == 0, qPrintable(valid.output));
}

ZOB_REGISTER_TEST(tst_LongItemNames)

#include "tst_LongItemNames.moc"
